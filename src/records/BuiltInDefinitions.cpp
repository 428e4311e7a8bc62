/*
 * Seeds the settings file and a definition file with built-in entries. Each entry is read with its
 * default, and the read itself writes a key that is absent. The values read are ignored, because
 * only that side effect is wanted, and repeating the call leaves existing entries alone.
 */
#include "records/BuiltInDefinitions.h"

#include "core/AppContext.h"
#include "core/SettingKeys.h"

namespace vardelto {

namespace {

struct BuiltInEntry {
    const char* section;
    const char* key;
    const char* defaultText;
};

// Section and key spellings differ in letter case on purpose: names match without regard to it.
constexpr BuiltInEntry kSettingsEntries[] = {
    {"Kimlik Ref Alanlari", "Ehliyet", "DRIVING"},
    {"Kimlik Ref Alanlari", "ehliyet Arka", "TIBBEN"},
    {"Ehliyet KIMLIK DEFAULTS", "BELGE TIPI", "Sürücü Belgesi"},
    {"Ehliyet KIMLIK DEFAULTS", "UYRUK", "TUR"},
    {"ehliyet ARKA KIMLIK DEFAULTS", "BELGE TIPI", ""},
    {"ehliyet ARKA KIMLIK DEFAULTS", "UYRUK", "TUR"},
};

// Each section name here also appears, letter case aside, as a key in the first section of the
// settings table, so renaming a definition means changing both tables.
constexpr BuiltInEntry kDefinitionEntries[] = {
    {"Ehliyet", "ERef", "183,56,253,72"},
    {"Ehliyet", "EDIT_ADI", "199,91,461,114"},
    {"Ehliyet", "EDIT_SOYADI", "196,126,464,147"},
    {"Ehliyet Arka", "ERef", "147,33,179,39"},
    {"Ehliyet Arka", "EDIT_NKO_IL", "188,95,436,116"},
    {"Ehliyet Arka", "EDIT_NKO_MAHALLEKOY", "130,116,436,143"},
    {"Ehliyet Arka", "EDIT_NKO_CILTNO", "78,141,179,165"},
    {"Ehliyet Arka", "EDIT_NKO_AILESIRANO", "227,145,290,168"},
    {"Ehliyet Arka", "EDIT_NKO_SIRANO", "333,145,440,166"},
    {"Ehliyet Arka", "EDIT_BABAADI", "103,166,242,186"},
    {"Ehliyet Arka", "EDIT_ANAADI", "299,167,445,189"},
    {"Ehliyet Arka", "EDIT_DOGUMYERI", "154,194,327,220"},
};

// The array size is deduced, so a row can be added to either table without updating a count.
template <std::size_t N>
void ensureEntries(AppContext& ctx, const QString& file, const BuiltInEntry (&entries)[N]) {
    for (const BuiltInEntry& entry : entries) {
        // The table texts are UTF-8, and decoding them as such keeps letters like those in
        // "Sürücü" intact.
        ctx.ini.ReadIniFile(file, QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                            QString::fromUtf8(entry.defaultText));
    }
}

} // namespace

void ensureBuiltInDefinitions(AppContext& ctx, const QString& definitionFile) {
    ensureEntries(ctx, kSettingsFile, kSettingsEntries);
    ensureEntries(ctx, definitionFile, kDefinitionEntries);
}

} // namespace vardelto
