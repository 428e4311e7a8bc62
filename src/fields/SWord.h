#pragma once

#include <QString>
#include <QVector>

namespace vardelto {

// One phrase of the page: engine words on one line joined with single blanks, with its box in
// pixels of the page as if it had been scanned at 150 dpi.
struct SWord {
    QString text;
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;

    bool operator==(const SWord&) const = default;
};

using WordList = QVector<SWord>;

} // namespace vardelto
