#pragma once

#include <QString>
#include <QStringView>

namespace vardelto {

// The caption of a register column on the window: the one beside the field the column is shown
// in; for a column no field shows, as columnListCaption.
QString columnWindowCaption(QStringView column);

// The caption of a register column in the list: its heading; for a column without one, words of
// its own, else the caption of its field. Never the bare column name for a known column.
QString columnListCaption(QStringView column);

// Columns that hold the program's own bookkeeping or file paths and are never printed or
// exported as a guest's data.
bool isInternalColumn(QStringView column);

} // namespace vardelto
