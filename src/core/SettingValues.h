#pragma once

#include <QString>

#include <optional>

namespace vardelto {

// The conversions of the settings kinds, the same for the load step and every later read.
// Stored texts are never trimmed or checked beyond these.

// On exactly for the text "1": "true", "yes", "01" and an empty value are off.
bool flagValue(const QString& text);
// A decimal whole number with an optional sign; nothing else.
std::optional<int> wholeNumber(const QString& text);
int integerValue(const QString& text, int fallback);
// A decimal number in the system's number format; the C format is accepted as well, so that a
// file written on another machine keeps its values.
double realValue(const QString& text, double fallback);

// The register connection names a server back end: its provider is neither SQLite nor Jet.
// Texts that mention ".Jet." anywhere are the old local file, whatever else they say.
bool namesServerBackEnd(const QString& connectionText);

} // namespace vardelto
