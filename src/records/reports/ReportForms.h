#pragma once

#include <QString>

namespace vardelto {

class DataFolder;

// The printouts whose layouts live as HTML templates in "Forms/" of the data folder, where the
// person can change them in an editor.
enum class ReportForm {
    RegCard, // the registration card of one record: "RegCard.html"
    RegList, // the listed rows: "RegList.html"
};

QString reportFormPath(const DataFolder& home, ReportForm form);

// The layout the program brings along.
QString builtInReportForm(ReportForm form);

// Creates "Forms/" and writes the built-in layout when the template is missing; true when it was
// written just now. An existing template is never touched. VardeltoError when it cannot be
// written.
bool ensureReportForm(const DataFolder& home, ReportForm form);

// The template's text; VardeltoError when it cannot be read.
QString readReportForm(const DataFolder& home, ReportForm form);

} // namespace vardelto
