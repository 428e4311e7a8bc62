#pragma once

#include "fields/FoundZone.h"

#include <QString>

namespace vardelto {

// The page's text as a second source of the zone, for a page whose zone the zone reader did not
// find: consecutive lines of the text that make a whole zone of one format, blanks removed and
// each position read in its field's type (an "O" in a date is a "0", a "5" in a name an "S"),
// every check digit holding. Such a zone is told apart from chance by its checks alone, so one
// whose checks do not all hold is not taken. Its lines count as taken from the words. Nothing
// when the text holds no such zone.
FoundZone zoneInPageText(const QString& plainText);

} // namespace vardelto
