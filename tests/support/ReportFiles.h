#pragma once

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace vardelto::test {

// What a tool prints for a file; a test failure when it does not finish within a minute.
inline QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF as poppler reads it, lines kept in their places.
inline QString pdfText(const QString& path) {
    return toolOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                       path, QStringLiteral("-")});
}

// One file of a zip archive (an .xlsx workbook's parts).
inline QString zipEntry(const QString& path, const QString& entry) {
    return toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
}

// The texts of a workbook's first sheet by cell ("A1", "B2" …), read from its shared strings.
inline QMap<QString, QString> xlsxCells(const QString& path) {
    const auto unescape = [](QString text) {
        return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    };
    QStringList strings;
    static const QRegularExpression item(QStringLiteral("<si>(.*?)</si>"));
    static const QRegularExpression text(QStringLiteral("<t[^>]*>(.*?)</t>"));
    for (auto it = item.globalMatch(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
         it.hasNext();) {
        const QRegularExpressionMatch t = text.match(it.next().captured(1));
        strings.append(t.hasMatch() ? unescape(t.captured(1)) : QString());
    }
    QMap<QString, QString> cells;
    static const QRegularExpression cell(
        QStringLiteral(R"re(<c r="([A-Z]+[0-9]+)"[^>]*t="s"[^>]*><v>([0-9]+)</v></c>)re"));
    for (auto it = cell.globalMatch(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
         it.hasNext();) {
        const QRegularExpressionMatch c = it.next();
        cells.insert(c.captured(1), strings.value(c.captured(2).toInt()));
    }
    return cells;
}

} // namespace vardelto::test
