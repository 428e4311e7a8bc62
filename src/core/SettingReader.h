#pragma once

#include "core/SettingKeys.h"

#include <QString>

namespace vardelto {

struct AppContext;

// One key of the table read through ReadIniFile at the moment of use, with the table's default
// (so a missing key is written with it) and converted by the key's kind. Callers name the key
// by its id only. A strict integer that is not a whole number is reported, naming section, key
// and value, and its default is used; so is a text outside the values a key allows.
QString readSettingText(AppContext& ctx, SettingId id);
bool readSettingFlag(AppContext& ctx, SettingId id);
int readSettingInteger(AppContext& ctx, SettingId id);
double readSettingReal(AppContext& ctx, SettingId id);

// For keys whose default is known only at run time (the window's size, the skin, the camera):
// the given default replaces the table's, and for an integer it is also the fallback.
QString readSettingText(AppContext& ctx, SettingId id, const QString& runtimeDefault);
int readSettingInteger(AppContext& ctx, SettingId id, int runtimeDefault);

// Writes one key of the table at once (into the private file for private keys).
void writeSettingText(AppContext& ctx, SettingId id, const QString& text);

// The raw read behind all of the above, with an explicit default text. Private keys are read
// from their own owner-only file; folder keys come back as paths of this computer.
QString readSettingWithDefault(AppContext& ctx, SettingId id, const QString& defaultText);

// The text shown when a stored number is not one and a default takes its place.
QString notANumberMessage(const SettingKey& key, const QString& text, const QString& defaultText);
// The text shown when a key with a few allowed values holds another one.
QString notAChoiceMessage(const SettingKey& key, const QString& text, const QString& defaultText);

} // namespace vardelto
