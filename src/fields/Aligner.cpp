/*
 * Aligns text to a pattern by dynamic programming. Each matrix cell carries both aligned strings
 * along with the weight, so the last cell holds the answer and no path has to be traced back.
 * Match decides the score of each diagonal step.
 */
#include "fields/Aligner.h"

#include <QVector>

namespace vardelto::Aligner {

bool Match(QChar pCODE, QChar c) {
    // "F" (0x46) has low bits 6, so it takes a letter or a digit.
    const char16_t classes = pCODE.unicode() & 7;
    const char16_t u = c.unicode();
    return ((classes & 4) && u >= u'A' && u <= u'Z') || ((classes & 2) && u >= u'0' && u <= u'9') ||
           ((classes & 1) && u == u'<');
}

QString AlignToPattern(QStringView pattern, QStringView text) {
    const qsizetype rows = pattern.size();
    const qsizetype columns = text.size();
    const QString gap = QStringLiteral("_");
    QVector<QVector<MyData>> M(rows + 1, QVector<MyData>(columns + 1));

    // Border weights stay 0: gaps before either side starts are free.
    for (qsizetype i = 1; i <= rows; ++i)
        M[i][0] = {pattern.first(i).toString(), gap.repeated(i), 0};
    for (qsizetype j = 1; j <= columns; ++j)
        M[0][j] = {gap.repeated(j), text.first(j).toString(), 0};

    for (qsizetype j = 1; j <= columns; ++j) {
        for (qsizetype i = 1; i <= rows; ++i) {
            const QChar p = pattern[i - 1];
            const QChar t = text[j - 1];
            const qint32 diag = M[i - 1][j - 1].weight + (Match(p, t) ? W_MATCH : W_MISMATCH);
            const qint32 left = M[i][j - 1].weight + W_IR;
            const qint32 up = M[i - 1][j].weight + W_IR;
            // On a tie, pairing two characters wins over a gap.
            if (diag >= left && diag >= up)
                M[i][j] = {M[i - 1][j - 1].a + p, M[i - 1][j - 1].b + t, diag};
            else if (up >= left)
                M[i][j] = {M[i - 1][j].a + p, M[i - 1][j].b + gap, up};
            else
                M[i][j] = {M[i][j - 1].a + gap, M[i][j - 1].b + t, left};
        }
    }

    const MyData& last = M[rows][columns];
    QString aligned;
    aligned.reserve(rows);
    for (qsizetype k = 0; k < last.a.size(); ++k) {
        // Text characters facing a pattern gap are dropped: "DB" against "xA7" aligns as "_DB" and
        // gives "A7". A "_" in the pattern itself would be dropped too.
        if (last.a[k] != u'_')
            aligned += last.b[k];
    }
    return aligned;
}

} // namespace vardelto::Aligner
