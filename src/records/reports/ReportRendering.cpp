/*
 * Turns a template and its values into a text document and prints such a document as PDF.
 * reportDocument fills the template, registers the images the result names and calls setHtml last,
 * so the images are there when the text refers to them. writeReportPdf prints through a QSaveFile,
 * which puts the new file in place at commit.
 */
#include "records/reports/ReportRendering.h"

#include "core/Errors.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace vardelto {

std::unique_ptr<QTextDocument> reportDocument(const QString& html, const ReportValues& values) {
    auto document = std::make_unique<QTextDocument>();
    // Every image the template names gets a resource, so a row without one leaves a blank.
    static const QRegularExpression source(QStringLiteral(R"re(src\s*=\s*"image:([^"]*)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString filled = fillTemplate(html, values);
    // The filled text is searched, so an image name that came from a placeholder is found too.
    for (auto it = source.globalMatch(filled); it.hasNext();) {
        const QString name = it.next().captured(1);
        QImage image = values.images.value(name.toUpper());
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        // The image is looked up in capitals but registered as the template spells it:
        // "image:onyuz" shows ONYUZ.
        document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("image:") + name),
                              image);
    }
    document->setHtml(filled);
    return document;
}

void writeReportPdf(QTextDocument& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Durdur(QStringLiteral("PDF dosyası yazılamadı : ") + path + QStringLiteral(" ") +
               file.errorString());
    {
        // The writer must be gone before commit closes the file.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        document.print(&writer);
    }
    if (!file.commit())
        Durdur(QStringLiteral("PDF dosyası yazılamadı : ") + path + QStringLiteral(" ") +
               file.errorString());
}

} // namespace vardelto
