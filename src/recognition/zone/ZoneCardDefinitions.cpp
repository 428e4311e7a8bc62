#include "recognition/zone/ZoneCardDefinitions.h"

#include "core/IniStore.h"
#include "fields/FoundZone.h"

namespace vardelto {

namespace {

// One built-in card kind: its reference text, where each field sits in the zone
// ("line,first,last"; empty where the kind has no such field), and its defaults.
struct BuiltInKind {
    const char* name;
    const char* reference;
    const char* fields[9]; // in the order of kFieldCodes
    const char* defaultsSection;
    const char* documentType;
    const char* nationality; // nullptr: not written
};

const char* const kFieldCodes[9] = {"SOYADAD",     "ADI",      "SOYADI",        "NO",  "UYRUK",
                                    "DOGUMTARIHI", "CINSIYET", "SONGECERLILIK", "TCNO"};

// "ALMAN KIMLIK2" stands before "ALMAN KIMLIK": its reference text contains the other's.
const BuiltInKind kBuiltInKinds[] = {
    {"PASAPORT",
     "P<",
     {"1,6,44", "", "", "2,1,9", "2,11,13", "2,14,19", "2,21,21", "2,22,27"},
     "PASAPORT KIMLIK DEFAULTS",
     "PASAPORT",
     nullptr},
    {"ALMAN KIMLIK2",
     "IDD<<L",
     {"3,1,40", "", "", "1,6,14", "", "2,1,6", "2,21,21", "2,8,14"},
     "ALMAN KIMLIK2 DEFAULTS",
     "ALMAN KIMLIGI",
     "DEU"},
    {"ALMAN KIMLIK",
     "IDD<<",
     {"1,6,44", "", "", "2,1,9", "", "2,14,19", "2,21,21", "2,22,27"},
     "ALMAN KIMLIK DEFAULTS",
     "ALMAN KIMLIGI",
     "DEU"},
    {"BELCIKA KIMLIK",
     "IDB<<",
     {"3,1,40", "", "", "1,6,14", "", "2,1,6", "2,8,8", "2,9,14"},
     "BELCIKA KIMLIK DEFAULTS",
     "BELCIKA KIMLIGI",
     "BEL"},
    {"FRANSIZ KIMLIK",
     "IDFRA",
     {"", "2,14,27", "1,6,30", "2,1,12", "", "2,28,33", "2,35,35", ""},
     "FRANSIZ KIMLIK DEFAULTS",
     "FRANSIZ KIMLIGI",
     "FRA"},
    {"BELCIKA2 KIMLIK",
     "IDBEL",
     {"3,1,40", "", "", "1,6,14", "", "2,1,6", "2,8,8", "2,9,14"},
     "BELCIKA2 KIMLIK DEFAULTS",
     "BELCIKA KIMLIGI",
     "BEL"},
    {"HOLLANDA",
     "<NL",
     {"3,1,40", "", "", "1,6,14", "", "2,1,6", "2,8,8", "2,9,14"},
     "HOLLANDA DEFAULTS",
     "HOLLANDA KIMLIGI",
     "NL"},
    {"ISVICRE KIMLIK",
     "IDCHE",
     {"3,1,40", "", "", "1,6,13", "", "2,1,6", "2,8,8", "2,9,14"},
     "ISVICRE KIMLIK DEFAULTS",
     "PASAPORT",
     "CHE"},
    // The kinds of the ICAO layouts, for a page no kind above takes. They are told by the zone,
    // not by a text on the page, so their reference text is empty (never found in the page's
    // text); their field positions are per layout (kIcaoFieldSections), and an empty UYRUK
    // means the zone's nationality.
    {"MRZ KIMLIK", "", {}, "MRZ KIMLIK DEFAULTS", "KIMLIK KARTI", ""},
    {"VIZE", "", {}, "VIZE DEFAULTS", "VIZE", ""},
};

// The ICAO 9303 positions of each layout an ICAO kind takes. TCNO is the T.C. identity number
// of the Turkish card, in the TD1 optional data (11 digits from position 16, then fillers).
struct IcaoFieldSection {
    const char* kind;
    const char* format;
    const char* fields[9]; // in the order of kFieldCodes
};

const IcaoFieldSection kIcaoFieldSections[] = {
    {"MRZ KIMLIK",
     "TD1",
     {"3,1,30", "", "", "1,6,14", "2,16,18", "2,1,6", "2,8,8", "2,9,14", "1,16,30"}},
    {"MRZ KIMLIK",
     "TD2",
     {"1,6,36", "", "", "2,1,9", "2,11,13", "2,14,19", "2,21,21", "2,22,27", ""}},
    {"VIZE", "MRVA", {"1,6,44", "", "", "2,1,9", "2,11,13", "2,14,19", "2,21,21", "2,22,27", ""}},
    {"VIZE", "MRVB", {"1,6,36", "", "", "2,1,9", "2,11,13", "2,14,19", "2,21,21", "2,22,27", ""}},
};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void seedFieldSection(IniStore& ini, const QString& file, const QString& section,
                      const char* const (&fields)[9]) {
    for (int i = 0; i < 9; ++i) {
        if (fields[i] && *fields[i])
            ini.ReadIniFile(file, section,
                            text(kFieldCodes[i]) + QStringLiteral(" SatirNo,Baslangic,Bitis"),
                            text(fields[i]));
    }
}

} // namespace

std::optional<IcaoLayout> icaoLayoutOf(const FoundZone& zone) {
    // The French card has a layout of its own, read by its own kind.
    if (!zone.found() || zone.format == QLatin1String("FRA") || zone.lines[0].isEmpty())
        return std::nullopt;
    const QChar code = zone.lines[0][0];
    const qsizetype length = zone.lines[0].size();
    if (code == QLatin1Char('V') && zone.lines.size() == 2 && (length == 44 || length == 36))
        return IcaoLayout{QStringLiteral("VIZE"),
                          length == 44 ? QStringLiteral("MRVA") : QStringLiteral("MRVB")};
    if (code == QLatin1Char('I') || code == QLatin1Char('A') || code == QLatin1Char('C')) {
        if (zone.lines.size() == 3 && length == 30)
            return IcaoLayout{QStringLiteral("MRZ KIMLIK"), QStringLiteral("TD1")};
        if (zone.lines.size() == 2 && length == 36)
            return IcaoLayout{QStringLiteral("MRZ KIMLIK"), QStringLiteral("TD2")};
    }
    return std::nullopt;
}

QString icaoFieldSection(const IcaoLayout& layout) {
    return layout.kind + QLatin1Char(' ') + layout.format + QStringLiteral(" Alan Tanimlari");
}

void BarkodluKimlikTanimOku(IniStore& ini, const QString& definitionsFile) {
    for (const BuiltInKind& kind : kBuiltInKinds)
        ini.ReadIniFile(definitionsFile, QStringLiteral("Kimlik Ref Alanlari"), text(kind.name),
                        text(kind.reference));
    for (const BuiltInKind& kind : kBuiltInKinds)
        seedFieldSection(ini, definitionsFile, text(kind.name) + QStringLiteral(" Alan Tanimlari"),
                         kind.fields);
    for (const IcaoFieldSection& section : kIcaoFieldSections)
        seedFieldSection(ini, definitionsFile,
                         icaoFieldSection({text(section.kind), text(section.format)}),
                         section.fields);
    for (const BuiltInKind& kind : kBuiltInKinds) {
        const QString section = text(kind.defaultsSection);
        ini.ReadIniFile(definitionsFile, section, QStringLiteral("BELGE TIPI"),
                        text(kind.documentType));
        if (kind.nationality)
            ini.ReadIniFile(definitionsFile, section, QStringLiteral("UYRUK"),
                            text(kind.nationality));
    }
}

} // namespace vardelto
