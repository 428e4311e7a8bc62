#pragma once

#include "ocr/mrz/OcrbGlyphs.h"
#include "ocr/mrz/ZoneCorrector.h"

#include <QStringList>
#include <map>

// Zones read cell by cell as a reader would report them, for the logic that chooses the
// characters.
namespace vardelto::mrz::testing {

// Specimen zones whose check digits all hold.
inline const QStringList kPassport = {"P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                                      "L898902C36UTO7408122F1204159ZE184226B<<<<<10"};
inline const QStringList kCardTd1 = {"I<UTOD231458907<<<<<<<<<<<<<<<",
                                     "7408122F1204159UTO<<<<<<<<<<<6",
                                     "ERIKSSON<<ANNA<MARIA<<<<<<<<<<"};
inline const QStringList kCardTd2 = {"I<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<",
                                     "D231458907UTO7408122F1204159<<<<<<<6"};
inline const QStringList kVisaA = {"V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                                   "L8988901C4XXX4009078F96121096ZE184226B<<<<<<"};
inline const QStringList kVisaB = {"V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<",
                                   "L8988901C4XXX4009078F9612109<<<<<<<<"};
inline const QStringList kFrenchCard = {"IDFRADOUEL<<<<<<<<<<<<<<<<<<<<932013",
                                        "0506932020438CHRISTIANE<<NI2906209F3"};

inline constexpr double kBest = 0.90;
inline constexpr double kFar = 0.40;

// A cell read as `best` with every other character far behind.
inline CellCandidates clearly(QChar best) {
    CellCandidates cell{{best, kBest}};
    for (QChar c : QString(kZoneAlphabet))
        if (c != best)
            cell.push_back({c, kFar});
    return cell;
}

// A cell read as `best`, with `second` at `secondScore` and the rest far behind.
inline CellCandidates closely(QChar best, QChar second, double secondScore) {
    CellCandidates cell{{best, kBest}, {second, secondScore}};
    for (QChar c : QString(kZoneAlphabet))
        if (c != best && c != second)
            cell.push_back({c, kFar});
    return cell;
}

// Position (1-based line, 1-based position) → the candidates of that cell.
using Overrides = std::map<std::pair<int, int>, CellCandidates>;

inline LineCandidates lineReadAs(const QString& text, int lineNumber = 1,
                                 const Overrides& overrides = {}) {
    LineCandidates line;
    for (int p = 0; p < text.size(); ++p) {
        const auto found = overrides.find({lineNumber, p + 1});
        line.push_back(found != overrides.end() ? found->second : clearly(text[p]));
    }
    return line;
}

inline std::vector<LineCandidates> zoneReadAs(const QStringList& lines,
                                              const Overrides& overrides = {}) {
    std::vector<LineCandidates> zone;
    for (int l = 0; l < lines.size(); ++l)
        zone.push_back(lineReadAs(lines[l], l + 1, overrides));
    return zone;
}

inline QStringList texts(const ChosenZone& zone) {
    QStringList lines;
    for (const ChosenLine& line : zone.lines)
        lines << line.text;
    return lines;
}

inline QStringList withCharacter(QStringList lines, int line, int position, QChar c) {
    lines[line - 1][position - 1] = c;
    return lines;
}

} // namespace vardelto::mrz::testing
