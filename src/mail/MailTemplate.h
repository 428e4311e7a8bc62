#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace vardelto {

class DataFolder;

// The message template: an HTML page in the data folder that the person may redesign. Fields
// are written as [Kimlik."ADI"] (the visitor's record, by register column) and
// [MailList."ISIM"] (the chosen staff row); [Resim."ONYUZ"] and [Resim."ARKAYUZ"] stand for the
// document's front and back pictures (an <img> source).
inline const QString kMailTemplateFile = QStringLiteral("Mail.html");

// "<data folder>Mail.html".
QString mailTemplatePath(const DataFolder& home);

// Writes the built-in template when the file is missing; true when it wrote it. An existing
// file is the person's own and is never overwritten. Raises VardeltoError when it cannot write.
bool writeMailTemplateIfMissing(const DataFolder& home);

// The built-in template's text.
QString builtInMailTemplate();

// A picture the page shows: its file name is also its content id in the message.
struct MailPicture {
    QString fileName;
    QImage image;
};

// The value of [Source."COLUMN"]; empty when unknown.
using MailValue = std::function<QString(const QString& source, const QString& column)>;

// The template filled in: values HTML-escaped, each picture placeholder replaced by
// "cid:<file name>" of a present picture (the picture is then listed in usedPictures, once).
QString fillMailTemplate(const QString& html, const MailValue& value,
                         const QList<MailPicture>& pictures, QList<MailPicture>* usedPictures);

// The filled page drawn as A4 pages at 96 dpi, pictures in their places: the attachment mode
// sends these.
QList<QImage> renderMailPages(const QString& filledHtml, const QList<MailPicture>& pictures);

} // namespace vardelto
