#pragma once

namespace vardelto {

struct AppContext;
struct RecognitionContext;
struct TCLayouts;
class ShownRecord;

// Reads the front of the Turkish identity card from the page's word list by the front layout:
// identity number, names, place and date of birth, series and serial number, mended where OCR
// confuses letters and digits (the series also where its letter and digits are mistaken for
// each other); the nationality is "TC" and the sex is guessed from the names or
// the series. The front is shown and its image placed first (which may empty the screen).
void NufusOnYerlestir(AppContext& app, RecognitionContext& page, const TCLayouts& layouts,
                      ShownRecord& record);

// Reads the back of the card by the back layout: the place of registration and its numbers
// (mended like the front's), marital status and blood group (its plus sign and zero mended). The
// front's fields stay, so both sides make one record.
void NufusArkaYerlestir(AppContext& app, RecognitionContext& page, const TCLayouts& layouts,
                        ShownRecord& record);

} // namespace vardelto
