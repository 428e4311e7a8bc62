#include "mail/MailTemplate.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/Errors.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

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
                          "<p><br></p>\n<p>[Kimlik.\"ADI\"] [Kimlik.\"SOYADI\"] isimli "
                          "misafiriniz gelmiştir.</p>\n</body>\n</html>\n");
}

bool writeMailTemplateIfMissing(const DataFolder& home) {
    const QString path = mailTemplatePath(home);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    QString reason;
    if (!writeFileAtomically(path, builtInMailTemplate().toUtf8(), &reason))
        Durdur(QStringLiteral("Mail şablonu yazılamadı: %1 (%2)").arg(path, reason));
    return true;
}

QString fillMailTemplate(const QString& html, const MailValue& value,
                         const QList<MailPicture>& pictures, QList<MailPicture>* usedPictures) {
    static const QRegularExpression placeholder(
        QStringLiteral(R"re(\[\s*(Kimlik|MailList|Resim)\s*\.\s*"([^"\]]+)"\s*\])re"),
        QRegularExpression::CaseInsensitiveOption);
    QString filled;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += html.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString source = match.captured(1);
        const QString column = match.captured(2).trimmed();
        if (source.compare(QLatin1String("Resim"), Qt::CaseInsensitive) != 0) {
            filled += value(source, column).toHtmlEscaped();
            continue;
        }
        const QString fileName = column.toUpper() + QStringLiteral(".jpg");
        for (const MailPicture& picture : pictures) {
            if (picture.fileName.compare(fileName, Qt::CaseInsensitive) != 0 ||
                picture.image.isNull())
                continue;
            filled += QStringLiteral("cid:") + picture.fileName;
            if (usedPictures) {
                const bool listed = std::any_of(
                    usedPictures->cbegin(), usedPictures->cend(),
                    [&](const MailPicture& used) { return used.fileName == picture.fileName; });
                if (!listed)
                    usedPictures->append(picture);
            }
            break;
        }
    }
    filled += html.mid(from);
    return filled;
}

QList<QImage> renderMailPages(const QString& filledHtml, const QList<MailPicture>& pictures) {
    QTextDocument document;
    for (const MailPicture& picture : pictures)
        document.addResource(QTextDocument::ImageResource,
                             QUrl(QStringLiteral("cid:") + picture.fileName), picture.image);
    document.setHtml(filledHtml);
    const QSizeF pageSize(kPageWidth - 2 * kPageMargin, kPageHeight - 2 * kPageMargin);
    document.setPageSize(pageSize);
    QList<QImage> pages;
    const int count = std::max(1, document.pageCount());
    for (int page = 0; page < count; ++page) {
        QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(kPageMargin, kPageMargin - page * pageSize.height());
        const QRectF visible(0, page * pageSize.height(), pageSize.width(), pageSize.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = visible;
        painter.setClipRect(visible);
        document.documentLayout()->draw(&painter, context);
        painter.end();
        pages.append(image);
    }
    return pages;
}

} // namespace vardelto
