#include "mail/MojibakeRepair.h"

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
    {{0xC5}, 0x15E},        {{0xC4}, 0x11E},
};

} // namespace

QString repairTurkishLetters(QString text) {
    for (const Repair& repair : kRepairs) {
        const QString from = QString::fromUtf16(repair.from);
        text.replace(from, QString(QChar(repair.to)));
    }
    return text;
}

} // namespace vardelto
