#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vardelto {

// The machine-readable zone as the zone reader found it on the page, for the readers that take
// their lines from it instead of from the word list (where the lines may come in any order).
struct FoundZone {
    QString format;    // "TD1", "TD2", "TD3", "MRVA", "MRVB", "FRA"; empty when none was found
    QStringList lines; // every line of the format, top to bottom; empty where the page lacks it
    // Lines (1-based) the zone reader missed and the word list gave. The initialiser spares
    // FoundZone{format, lines} a missing-initialiser warning.
    QList<int> linesFromWords = {};
    // Per line, the characters (1-based) the zone reader read in doubt and no holding check
    // digit vouches for; a field holding one is not to be trusted.
    QList<QList<int>> unsureCells = {};

    bool found() const { return !format.isEmpty() && !lines.isEmpty(); }

    // Whether the zone reader itself read line `line` (1-based): its characters are what the
    // document prints, not the general engine's text.
    bool readByZoneReader(int line) const {
        return found() && line >= 1 && line <= lines.size() && !lines[line - 1].isEmpty() &&
               !linesFromWords.contains(line);
    }
};

} // namespace vardelto
