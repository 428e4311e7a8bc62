#pragma once

#include "core/SettingKeys.h"

#include <QString>

#include <vector>

namespace vardelto {

struct Settings;

// The texts the load step has read, by key, and their conversions by the key's kind.
class SettingTexts {
public:
    SettingTexts();

    void set(SettingId id, const QString& text);
    const QString& text(SettingId id) const;
    bool flag(SettingId id) const;
    int integer(SettingId id) const; // a non-number gives the key's fallback
    double real(SettingId id) const;

private:
    std::vector<QString> m_texts;
};

// Every settings variable of the keys up to the register upgrades, from the texts read.
void fillSettings(Settings& s, const SettingTexts& t);
// The two keys read after the register upgrades.
void fillLateSettings(Settings& s, const SettingTexts& t);

} // namespace vardelto
