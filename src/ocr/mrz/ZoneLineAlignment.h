#pragma once

#include <QString>
#include <QStringView>

namespace vardelto::mrz {

// Another reader's text of a zone line laid on the line's cells: the line as the cells read it
// (one character a cell) and the other text are aligned by the fewest edits, so a character the
// other reader dropped or read twice moves nothing after it. Per cell the other reader's
// character standing there, a blank where it has none. Empty when the texts differ in length by
// more than a couple of characters: then the other reader saw another line, or a part of it.
QString alignedToCells(QStringView otherReading, QStringView cells);

} // namespace vardelto::mrz
