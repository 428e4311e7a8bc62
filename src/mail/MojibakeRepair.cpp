#include "mail/MojibakeRepair.h"

#include <algorithm>
#include <iterator>

namespace vardelto {

namespace {

struct Repair {
    char16_t from[3];
    char16_t to;
};

// In this order: "ŞŸ" only appears once "Åž" has become "Ş", and the lone "Å" and "Ä" last.
constexpr Repair kRepairs[] = {
    {{0xC5, 0x178}, 0x15F}, {{0xC5, 0x17E}, 0x15E}, {{0x15E, 0x178}, 0x15F}, {{0xC4, 0xB0}, 0x130},
    {{0xC4, 0xB1}, 0x131},  {{0xC3, 0x2013}, 0xD6}, {{0xC3, 0xB6}, 0xF6},    {{0xC3, 0x153}, 0xDC},
    {{0xC3, 0xBC}, 0xFC},   {{0xC3, 0x2021}, 0xC7}, {{0xC3, 0xA7}, 0xE7},    {{0xC4, 0x178}, 0x11F},
    {{0xC4, 0x17E}, 0x11E}, {{0xC5}, 0x15E},        {{0xC4}, 0x11E},
};

// A text is garbled only when it holds a whole two-character sequence: a lone "Å" or "Ä" is as
// likely a Swedish or German name's own letter as a garbled one.
bool garbled(const QString& text) {
    return std::any_of(std::begin(kRepairs), std::end(kRepairs), [&](const Repair& repair) {
        return repair.from[1] != 0 && text.contains(QString::fromUtf16(repair.from));
    });
}

} // namespace

QString repairTurkishLetters(QString text) {
    if (!garbled(text))
        return text;
    for (const Repair& repair : kRepairs) {
        const QString from = QString::fromUtf16(repair.from);
        text.replace(from, QString(QChar(repair.to)));
    }
    return text;
}

} // namespace vardelto
