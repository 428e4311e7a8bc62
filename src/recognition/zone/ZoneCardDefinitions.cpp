#include "recognition/zone/ZoneCardDefinitions.h"

#include "core/IniStore.h"

namespace vardelto {

namespace {

// One built-in card kind: its reference text, where each field sits in the zone
// ("line,first,last"; empty where the kind has no such field), and its defaults.
struct BuiltInKind {
    const char* name;
    const char* reference;
    const char* fields[8]; // in the order of kFieldCodes
    const char* defaultsSection;
    const char* documentType;
    const char* nationality; // nullptr: not written
};

const char* const kFieldCodes[8] = {"SOYADAD", "ADI",         "SOYADI",   "NO",
                                    "UYRUK",   "DOGUMTARIHI", "CINSIYET", "SONGECERLILIK"};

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
};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

void BarkodluKimlikTanimOku(IniStore& ini, const QString& definitionsFile) {
    for (const BuiltInKind& kind : kBuiltInKinds)
        ini.ReadIniFile(definitionsFile, QStringLiteral("Kimlik Ref Alanlari"), text(kind.name),
                        text(kind.reference));
    for (const BuiltInKind& kind : kBuiltInKinds) {
        const QString section = text(kind.name) + QStringLiteral(" Alan Tanimlari");
        for (int i = 0; i < 8; ++i) {
            if (*kind.fields[i])
                ini.ReadIniFile(definitionsFile, section,
                                text(kFieldCodes[i]) + QStringLiteral(" SatirNo,Baslangic,Bitis"),
                                text(kind.fields[i]));
        }
    }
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
