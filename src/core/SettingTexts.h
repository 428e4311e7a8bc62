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
    bool wasRead(SettingId id) const;
    const QString& text(SettingId id) const;
    bool flag(SettingId id) const;
    int integer(SettingId id) const; // a non-number gives the key's fallback
    double real(SettingId id) const;

private:
    std::vector<QString> m_texts;
    std::vector<bool> m_read;
};

// The settings record from the texts read so far: every key's row names its destination, and
// the values worked out from several keys follow. Keys not read yet keep their values.
void fillSettings(Settings& s, const SettingTexts& t);

// "Seçili Tarayıcı : <scanner> Çözünürlük : <dpi>", the status after a load.
QString scannerStatusText(const Settings& s);

} // namespace vardelto
