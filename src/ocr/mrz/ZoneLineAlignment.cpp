#include "ocr/mrz/ZoneLineAlignment.h"

#include <algorithm>
#include <vector>

namespace vardelto::mrz {

namespace {

constexpr qsizetype kMostLengthDifference = 2;

} // namespace

QString alignedToCells(QStringView otherReading, QStringView cells) {
    const qsizetype n = cells.size();
    const qsizetype m = otherReading.size();
    if (n == 0 || std::abs(n - m) > kMostLengthDifference)
        return {};
    // Edits to align the first i cells with the first j characters.
    std::vector<std::vector<int>> edits(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        edits[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        edits[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j)
            edits[i][j] = std::min({edits[i - 1][j - 1] + (cells[i - 1] != otherReading[j - 1]),
                                    edits[i - 1][j] + 1, edits[i][j - 1] + 1});
    // Back from the end, a character against a cell wherever that is as cheap as a gap.
    QString aligned(n, u' ');
    qsizetype i = n;
    qsizetype j = m;
    while (i > 0 && j > 0) {
        if (edits[i][j] == edits[i - 1][j - 1] + (cells[i - 1] != otherReading[j - 1])) {
            aligned[i - 1] = otherReading[j - 1];
            --i;
            --j;
        } else if (edits[i][j] == edits[i - 1][j] + 1) {
            --i;
        } else {
            --j;
        }
    }
    return aligned;
}

} // namespace vardelto::mrz
