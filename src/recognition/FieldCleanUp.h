#pragma once

namespace vardelto {

class FieldSet;
struct Settings;

// Letters OCR reads as digits or symbols in names, mended in the surname, given names, place of
// birth and nationality: "$" is Ş, "0" is O, "1" is I, "\/" is V, "/-\" is A.
void AdSoyadDuzelt(FieldSet& fields);

// What the word clean-up does, from the "Aktarim" settings.
struct WordCleanUpOptions {
    bool SacmaKarakterleriTemizle = false;        // "Anlamsiz Karakterleri Sil"
    bool OCRdanSonraBuyukHarfeDegistir = false;   // "OCR isleminden sonra Buyuk Harfe Cevir"
    bool OCRdanSonraCinsiyetTurkceYazsin = false; // "OCR isleminden sonra Cinsiyet Turkce"
};

WordCleanUpOptions wordCleanUpOptions(const Settings& settings);

// Every field of the identity box and of the registration box, in screen order, loses its junk
// characters and is upper-cased the Turkish way, as the options ask; then the sex "M"/"F"
// becomes "E"/"K" when asked.
void KelimeleriDuzenle(FieldSet& fields, const WordCleanUpOptions& options);

} // namespace vardelto
