/*
 * Turns one HTML template and a set of values into a visitor message, in either of two forms.
 * mailPage keeps it as HTML and lists the pictures that its cid references need, while
 * renderMailPages lays it out and paints it as page images. The template text comes from the
 * caller; the path and writing functions only see to the file in the data folder.
 */
#include "mail/MailTemplate.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/Errors.h"
#include "records/reports/ReportRendering.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace vardelto {

namespace {

constexpr int kPageWidth = 794; // A4 at 96 dpi
constexpr int kPageHeight = 1123;
constexpr int kPageMargin = 48;

} // namespace

QString mailTemplatePath(const DataFolder& home) {
    return home.path(kMailTemplateFile);
}

QString builtInMailTemplate() {
    return QStringLiteral("<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n<p>Sayın</p>\n"
                          "<p><br></p>\n<p>{{ADI}} {{SOYADI}} isimli misafiriniz gelmiştir.</p>\n"
                          "</body>\n</html>\n");
}

bool writeMailTemplateIfMissing(const DataFolder& home) {
    const QString path = mailTemplatePath(home);
    // exists() follows links and is false for one whose target is gone, so the link itself is
    // tested too and is left in place.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    QString reason;
    if (!writeFileAtomically(path, builtInMailTemplate().toUtf8(), &reason))
        Durdur(QStringLiteral("Mail şablonu yazılamadı: %1 (%2)").arg(path, reason));
    return true;
}

MailPage mailPage(const QString& templateHtml, const ReportValues& values) {
    static const QRegularExpression source(QStringLiteral(R"re(src\s*=\s*"image:([^"]*)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString filled = fillTemplate(templateHtml, values);
    MailPage page;
    qsizetype from = 0;
    // Copies the text between matches unchanged and replaces each whole src attribute, closing
    // quote included; from marks where the uncopied text starts.
    for (auto it = source.globalMatch(filled); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        page.html += filled.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        // Upper case makes "image:onyuz" and "image:ONYUZ" one lookup key and one file name.
        const QString name = match.captured(1).trimmed().toUpper();
        const QImage image = values.images.value(name);
        if (image.isNull()) {
            page.html += QStringLiteral("src=\"\"");
            continue;
        }
        const QString fileName = name + QStringLiteral(".jpg");
        page.html += QStringLiteral("src=\"cid:%1\"").arg(fileName);
        // A picture shown twice is carried once, and both places refer to the same cid.
        const bool listed =
            std::any_of(page.pictures.cbegin(), page.pictures.cend(),
                        [&](const auto& picture) { return picture.first == fileName; });
        if (!listed)
            page.pictures.append({fileName, image});
    }
    page.html += filled.mid(from);
    return page;
}

QList<QImage> renderMailPages(const QString& templateHtml, const ReportValues& values) {
    const std::unique_ptr<QTextDocument> document = reportDocument(templateHtml, values);
    const QSizeF pageSize(kPageWidth - 2 * kPageMargin, kPageHeight - 2 * kPageMargin);
    document->setPageSize(pageSize);
    QList<QImage> pages;
    const int count = std::max(1, document->pageCount());
    for (int page = 0; page < count; ++page) {
        QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(kPageMargin, kPageMargin - page * pageSize.height());
        const QRectF visible(0, page * pageSize.height(), pageSize.width(), pageSize.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = visible;
        // Set after the translation, so the clip is in document coordinates; it keeps neighbouring
        // pages' content out of the margins.
        painter.setClipRect(visible);
        document->documentLayout()->draw(&painter, context);
        painter.end();
        pages.append(image);
    }
    return pages;
}

} // namespace vardelto
