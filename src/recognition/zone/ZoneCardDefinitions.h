#pragma once

#include <QString>
#include <optional>

namespace vardelto {

class IniStore;
struct FoundZone;

// A page whose zone no kind of the file takes is read by the kind of its ICAO layout: a card
// (document code I, A or C) in TD1 or TD2 as "MRZ KIMLIK", a visa (V) in MRV-A or MRV-B as
// "VIZE". Field positions differ by layout while a kind has one defaults section, so each of
// these kinds has one field-definition section per layout, named kind, layout and
// " Alan Tanimlari" ("MRZ KIMLIK TD1 Alan Tanimlari").
struct IcaoLayout {
    QString kind;   // "MRZ KIMLIK" or "VIZE"
    QString format; // "TD1", "TD2", "MRVA" or "MRVB"
};

// The ICAO kind and layout of a found zone; nothing for no zone, a passport or the French card.
std::optional<IcaoLayout> icaoLayoutOf(const FoundZone& zone);

// The field-definition section of a layout: "MRZ KIMLIK TD1 Alan Tanimlari".
QString icaoFieldSection(const IcaoLayout& layout);

// Writes the built-in card kinds into the file where they are missing, in a fixed order; values
// already in the file stay as the operator left them.
void BarkodluKimlikTanimOku(IniStore& ini, const QString& definitionsFile);

} // namespace vardelto
