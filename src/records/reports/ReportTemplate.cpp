/*
 * Fills a template in one pass from left to right. fillTemplate cuts the text into parts outside
 * and inside the ROWS blocks, and fillFields replaces the placeholders of each part. Inserted
 * values are not searched again, so a value reading "{{ADI}}" prints as just that.
 */
#include "records/reports/ReportTemplate.h"

#include <QRegularExpression>

namespace vardelto {

namespace {

const QString kRowsStart = QStringLiteral("{{#ROWS}}");
const QString kRowsEnd = QStringLiteral("{{/ROWS}}");

QString fillFields(const QString& html, const QHash<QString, QString>& fields) {
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{\s*([A-Za-z0-9_]+)\s*\}\})"));
    QString result;
    result.reserve(html.size());
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The text between two placeholders is copied as it is: in "A {{ADI}} B" the match spans 2
        // to 9, so "A " is copied and done becomes 9.
        result += QStringView(html).mid(done, match.capturedStart() - done);
        // Apostrophes too, so a value stays text inside an attribute in single quotes.
        result += fields.value(match.captured(1).toUpper())
                      .toHtmlEscaped()
                      .replace(QLatin1Char('\''), QLatin1String("&#39;"));
        done = match.capturedEnd();
    }
    result += QStringView(html).mid(done);
    return result;
}

QHash<QString, QString> upperKeys(const QHash<QString, QString>& fields) {
    QHash<QString, QString> upper;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    return upper;
}

} // namespace

QString fillTemplate(const QString& html, const ReportValues& values) {
    QString result;
    qsizetype done = 0;
    const QHash<QString, QString> fields = upperKeys(values.fields);
    while (true) {
        const qsizetype start = html.indexOf(kRowsStart, done, Qt::CaseInsensitive);
        const qsizetype end = start < 0 ? -1 : html.indexOf(kRowsEnd, start, Qt::CaseInsensitive);
        // A start marker without an end stays in the output, since "#" is no part of a
        // placeholder's name.
        if (end < 0)
            break;
        result += fillFields(html.mid(done, start - done), fields);
        // Without rows the whole block vanishes.
        const QString block = html.mid(start + kRowsStart.size(), end - start - kRowsStart.size());
        for (const QHash<QString, QString>& row : values.rows)
            result += fillFields(block, upperKeys(row));
        done = end + kRowsEnd.size();
    }
    result += fillFields(html.mid(done), fields);
    return result;
}

} // namespace vardelto
