#pragma once

#include "records/reports/ReportTemplate.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace vardelto {

class DataFolder;

// The message template: an HTML page in the data folder that the person may redesign, filled as
// the printouts are (records/reports/ReportTemplate.h). The visitor's record is there by register
// column ({{ADI}}), the chosen staff row with "MAILLIST_" before its column
// ({{MAILLIST_ISIM}}), and the document's pictures as <img src="image:ONYUZ"> and
// <img src="image:ARKAYUZ">.
inline const QString kMailTemplateFile = QStringLiteral("Mail.html");

// "<data folder>Mail.html".
QString mailTemplatePath(const DataFolder& home);

// Writes the built-in template when the file is missing; true when it wrote it. An existing
// file is the person's own and is never overwritten. Raises VardeltoError when it cannot write.
bool writeMailTemplateIfMissing(const DataFolder& home);

// The built-in template's text.
QString builtInMailTemplate();

// The page for the message: the filled template with each picture it shows and has turned into
// "cid:<NAME>.jpg", the picture carried as that file; a picture the values lack shows nothing.
struct MailPage {
    QString html;
    QList<QPair<QString, QImage>> pictures; // file name, image; in the order first shown
};
MailPage mailPage(const QString& templateHtml, const ReportValues& values);

// The filled template drawn as A4 pages at 96 dpi with its pictures: the attachment mode sends
// these.
QList<QImage> renderMailPages(const QString& templateHtml, const ReportValues& values);

} // namespace vardelto
