#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

// The machine-readable zone as the zone reader found it on the page, for the readers that take
// their lines from it instead of from the word list (where the lines may come in any order).
struct FoundZone {
    QString format;    // "TD1", "TD2", "TD3", "MRVA", "MRVB", "FRA"; empty when none was found
    QStringList lines; // every line of the format, top to bottom; empty where the page lacks it

    bool found() const { return !format.isEmpty() && !lines.isEmpty(); }
};

} // namespace vardelto
