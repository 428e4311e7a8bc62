#pragma once

#include "fields/FoundZone.h"
#include "fields/SWord.h"

namespace vardelto {

// The zone reader may find a zone yet miss one of its lines (a name line whose fillers it could
// not place). Such a line is taken from the word list: the phrase of the format's line length
// right above or below the line next to it. The format is then told again by the completed first
// line (a visa's "V" tells MRV-B from TD2), and the lines so taken are noted. A line the word
// list does not hold stays empty.
FoundZone completedZone(FoundZone zone, const WordList& words);

} // namespace vardelto
