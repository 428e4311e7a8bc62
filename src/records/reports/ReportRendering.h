#pragma once

#include "records/reports/ReportTemplate.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace vardelto {

// The printout: the filled template as a document, with the images as its resources (a missing
// image prints as an empty spot).
std::unique_ptr<QTextDocument> reportDocument(const QString& html, const ReportValues& values);

// Writes the document as an A4 PDF; the file is replaced whole or left as it was.
// VardeltoError when it cannot be written.
void writeReportPdf(QTextDocument& document, const QString& path);

} // namespace vardelto
