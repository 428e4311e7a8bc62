// What the readers make of a zone they cannot fully trust: every field holds what the zone's
// verified characters say, or is empty, or is marked faulty, and says where it came from. The
// pages go through the engine step, so the page's text is a source of the zone too.
#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"
#include "recognition/DocumentDecision.h"
#include "recognition/Ocr.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ZoneReaderFixture.h"
#include "recognition/zone/ZoneInPageText.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// A line of the page as the engine hands it back, and how far down the page it lies.
struct EngineLine {
    QString text;
    int y = 0;
};

// The engine's page: one paragraph per line in the order given, a box per character, and the
// text top to bottom, as the engine writes it.
OcrPage enginePage(const QList<EngineLine>& lines, const FoundZone& zone) {
    OcrPage page;
    OcrBlock block;
    // Only the page text is sorted. The paragraphs keep the order given, so a case can have zone
    // lines adjacent in the text yet apart or reversed in the word list.
    QList<EngineLine> topToBottom = lines;
    std::stable_sort(topToBottom.begin(), topToBottom.end(),
                     [](const EngineLine& a, const EngineLine& b) { return a.y < b.y; });
    for (const EngineLine& line : topToBottom)
        page.plainText += line.text + '\n';
    for (const EngineLine& line : lines) {
        OcrParagraph paragraph;
        int x = 40;
        // A blank inside a zone line splits it into several engine words, while plainText keeps
        // the line with its blanks.
        for (const QString& word : line.text.split(' ', Qt::SkipEmptyParts)) {
            OcrWord w{word, {}};
            for (qsizetype i = 0; i < word.size(); ++i, x += 24)
                w.chars.append(OcrCharBox{x, line.y, x + 20, line.y + 30, true});
            paragraph.words.append(w);
            // With the step after the last character this leaves 28 pixels between words, under
            // the 30 at which WordExtractionTest stops joining on the 150 dpi grid.
            x += 24;
        }
        block.paragraphs.append(paragraph);
    }
    page.blocks.append(block);
    // What the zone reader is supposed to have found, set independently of the lines so that the
    // two can disagree.
    page.zone = zone;
    return page;
}

// Public specimen-like zones with their check digits as printed.
const QString kPassport1 = "P<GBRGADDARIN<<FATIMA<<<<<<<<<<<<<<<<<<<<<<<";
// Number, check digit, state, birth date, check digit, sex, expiry date, check digit, fillers, and
// the composite digit last. Weighted 7, 3, 1 in turn, 007007007 sums to 21, so its check digit is
// 1.
const QString kPassport2 = "0070070071GBR8501019F3101012<<<<<<<<<<<<<<<0";
// The number is XI85935F8 and the 6 after it is its check digit.
const QString kDutch1 = "I<NLDXI85935F86<<<<<<<<<<<<<<<";
const QString kDutch2 = "7203110F2808266NLD<<<<<<<<<<<2";
// The names fill 28 of the 30 places, leaving two fillers at the end. No check digit covers this
// line.
const QString kDutch3 = "DE<BRUIJN<<WILLEKE<LISELOTTE<<";

using Fields = QMap<QString, QString>;

// One page and what must come of it. The expected texts and sources are checked only for the
// fields listed, but the faulty list must match completely.
struct Case {
    const char* what;
    QList<EngineLine> lines;
    FoundZone zoneReaderFound; // what the zone reader found; empty: it missed the zone
    QString kind;
    Fields expected;    // fields and their texts
    QStringList faulty; // exactly the faulty fields
    Fields sources;     // fields and their sources
    // True when the zone reader missed the zone and the page's text must supply one that passes
    // its checks. When it is false and zoneReaderFound is empty, the page must end without a zone,
    // though its fields may still be read from the lines.
    bool zoneFromText = false;
};

// Zone dates are year, month, day: 850101 becomes 01.01.1985 and 310101 becomes 01.01.2031, the
// century being chosen by the reader.
const Fields kPassportFields = {
    {"EDIT_SOYADI", "GADDARIN"},        {"EDIT_ADI", "FATIMA"},
    {"EDIT_PASS_NO", "007007007"},      {"EDIT_PASS_UYRUK", "GBR"},
    {"EDIT_DOGUMTARIHI", "01.01.1985"}, {"EDIT_PASS_EXPIRE", "01.01.2031"},
    {"EDIT_PASS_CINSIYET", "F"},
};
// The source "zone" means the characters were accepted; "zone-failed" goes with a field marked
// faulty.
const Fields kPassportSources = {
    {"EDIT_SOYADI", "zone"},        {"EDIT_ADI", "zone"},         {"EDIT_PASS_NO", "zone"},
    {"EDIT_PASS_UYRUK", "zone"},    {"EDIT_DOGUMTARIHI", "zone"}, {"EDIT_PASS_EXPIRE", "zone"},
    {"EDIT_PASS_CINSIYET", "zone"},
};

// Takes the fields by value, so the shared constants stay as they are; a change replaces a field's
// entry or adds one.
Fields with(Fields fields, const Fields& changes) {
    for (auto it = changes.begin(); it != changes.end(); ++it)
        fields[it.key()] = it.value();
    return fields;
}

class ZoneEvidence : public vardelto::testing::ZoneReaderFixture {
protected:
    // Runs one case through the engine step and then the decision, leaving the results in m_page
    // and m_record for the test to examine.
    void read(const Case& c) {
        m_engine.page = enginePage(c.lines, c.zoneReaderFound);
        // The fixture's page serves every case of a test, so a zone or kind left from the previous
        // case must go before the engine step.
        m_page = {};
        // The image is only a placeholder, since the fake engine hands back the page set above.
        OCR(m_engine, QImage(8, 8, QImage::Format_RGB32), m_page, OcrOptions{});
        m_record.fields().clear();
        // It needs a name to live until the reading below is done; an unnamed temporary would be
        // gone at the end of this statement.
        const FieldSet::Writer fromPage(m_record.fields(), FieldSource::Page);
        const DecisionOptions zoneRulesOnly{false, false, {}};
        decideAndReadDocument(*m_app, {m_page, m_layouts, m_record, m_engine}, zoneRulesOnly);
    }

    QStringList faulty() {
        return faultyFields(m_record.fields(), fieldRuleSettings(m_app->settings));
    }
};

} // namespace

TEST_F(ZoneEvidence, EveryZoneFieldIsTrueEmptyOrMarked) {
    // In the misread number, 107007007 sums to 28 and calls for check digit 8, not the printed 1,
    // so the number is shown but marked. Dropping one character shifts all that follows it, so no
    // field of that line can be relied on. In the date case both check digits hold, 8 for 8501<<
    // and 6 for 313401, yet a day of fillers and a month 34 are no dates. The doubtful positions,
    // 6 and 29, fall on a letter of GADDARIN and on a filler after LISELOTTE.
    const Case cases[] = {
        {"a passport zone the zone reader missed, held by the engine's text with blanks and an "
         "O for a 0, its lines apart in the word list",
         {{kPassport2.left(20) + " " + kPassport2.mid(20).replace(3, 1, 'O'), 900},
          {"PASAPORT PASSPORT", 100},
          {kPassport1.left(5) + " " + kPassport1.mid(5, 16) + " " + kPassport1.mid(21), 860}},
         {},
         "PASAPORT",
         kPassportFields,
         {},
         kPassportSources,
         true},
        {"a card of a kind of the definitions file whose zone only the engine's text holds, "
         "its lines bottom first",
         {{kDutch3, 900}, {kDutch1, 820}, {QString(kDutch2).replace(10, 1, 'O'), 860}},
         {},
         "HOLLANDA",
         {{"EDIT_SOYADI", "DE BRUIJN"},
          {"EDIT_ADI", "WILLEKE LISELOTTE"},
          {"EDIT_PASS_NO", "XI85935F8"},
          {"EDIT_DOGUMTARIHI", "11.03.1972"},
          {"EDIT_PASS_EXPIRE", "26.08.2028"},
          {"EDIT_PASS_CINSIYET", "F"}},
         {},
         {{"EDIT_SOYADI", "zone"},
          {"EDIT_ADI", "zone"},
          {"EDIT_PASS_NO", "zone"},
          {"EDIT_DOGUMTARIHI", "zone"},
          {"EDIT_PASS_EXPIRE", "zone"},
          {"EDIT_PASS_UYRUK", "page"}},
         true},
        {"a digit misread in the passport number: its check fails, so the text is no zone and "
         "the number is marked",
         {{kPassport1, 860}, {"1" + kPassport2.mid(1), 900}},
         {},
         "PASAPORT",
         with(kPassportFields, {{"EDIT_PASS_NO", "107007007"}}),
         {"EDIT_PASS_NO"},
         with(kPassportSources, {{"EDIT_PASS_NO", "zone-failed"}})},
        {"the same misread digit in a zone the zone reader found",
         {{kPassport1, 860}, {"1" + kPassport2.mid(1), 900}},
         {"TD3", {kPassport1, "1" + kPassport2.mid(1)}},
         "PASAPORT",
         with(kPassportFields, {{"EDIT_PASS_NO", "107007007"}}),
         {"EDIT_PASS_NO"},
         with(kPassportSources, {{"EDIT_PASS_NO", "zone-failed"}})},
        {"a character dropped from the data line: every field of that line is marked",
         {{kPassport1, 860}, {kPassport2.left(5) + kPassport2.mid(6), 900}},
         {},
         "PASAPORT",
         {{"EDIT_SOYADI", "GADDARIN"}, {"EDIT_ADI", "FATIMA"}},
         {"EDIT_PASS_NO", "EDIT_PASS_UYRUK", "EDIT_DOGUMTARIHI", "EDIT_PASS_CINSIYET",
          "EDIT_PASS_EXPIRE", "EDIT_PASS_IDNO"},
         {{"EDIT_SOYADI", "zone"},
          {"EDIT_ADI", "zone"},
          {"EDIT_PASS_NO", "zone-failed"},
          {"EDIT_PASS_EXPIRE", "zone-failed"}}},
        {"a card's name line with digits in it never becomes a name",
         {{kDutch1, 820}, {kDutch2, 860}, {"DE<8RUIJN<<W1LLEKE<LISELOTTE<", 900}},
         {"TD1", {kDutch1, kDutch2, "DE<8RUIJN<<W1LLEKE<LISELOTTE<<"}},
         "HOLLANDA",
         {{"EDIT_SOYADI", ""}, {"EDIT_ADI", ""}, {"EDIT_PASS_NO", "XI85935F8"}},
         {"EDIT_SOYADI", "EDIT_ADI"},
         {{"EDIT_SOYADI", "zone-failed"}, {"EDIT_ADI", "zone-failed"}, {"EDIT_PASS_NO", "zone"}}},
        {"a date with fillers or an impossible month is never written, even where its check "
         "digit holds",
         {{kPassport1, 860}, {kPassport2, 900}},
         {"TD3", {kPassport1, "0070070071GBR8501<<8F3134016<<<<<<<<<<<<<<<6"}},
         "PASAPORT",
         with(kPassportFields, {{"EDIT_DOGUMTARIHI", ""}, {"EDIT_PASS_EXPIRE", ""}}),
         {"EDIT_DOGUMTARIHI", "EDIT_PASS_EXPIRE"},
         with(kPassportSources,
              {{"EDIT_DOGUMTARIHI", "zone-failed"}, {"EDIT_PASS_EXPIRE", "zone-failed"}})},
        {"a letter of the surname the zone reader read in doubt, with no check digit over it: "
         "the surname is marked, the given names stay",
         {{kPassport1, 860}, {kPassport2, 900}},
         {"TD3", {kPassport1, kPassport2}, {}, {{6}, {}}},
         "PASAPORT",
         kPassportFields,
         {"EDIT_SOYADI"},
         with(kPassportSources, {{"EDIT_SOYADI", "zone-failed"}})},
        {"a card's filler after the given names read in doubt: a letter may hide there, so the "
         "given names are marked and the surname stays",
         {{kDutch1, 820}, {kDutch2, 860}, {kDutch3, 900}},
         {"TD1", {kDutch1, kDutch2, kDutch3}, {}, {{}, {}, {29}}},
         "HOLLANDA",
         {{"EDIT_SOYADI", "DE BRUIJN"},
          {"EDIT_ADI", "WILLEKE LISELOTTE"},
          {"EDIT_PASS_NO", "XI85935F8"}},
         {"EDIT_ADI"},
         {{"EDIT_SOYADI", "zone"}, {"EDIT_ADI", "zone-failed"}, {"EDIT_PASS_NO", "zone"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read(c);
        // Either route may supply the zone. A text whose checks fail must not, even though fields
        // are still read from its lines.
        EXPECT_EQ(m_page.zone.found(), c.zoneFromText || c.zoneReaderFound.found());
        EXPECT_EQ(m_page.KimlikAdi, c.kind);
        const FieldSet& fields = m_record.fields();
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(fields.text(it.key()), it.value()) << it.key().toStdString();
        QStringList found = faulty();
        QStringList expected = c.faulty;
        // Both lists are sorted because only which fields are faulty matters, not the order in
        // which they are reported.
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
        // Checked apart from the texts, since a right text may still come from a doubted place: in
        // the case of the doubtful surname letter, GADDARIN is kept with the source "zone-failed".
        for (auto it = c.sources.begin(); it != c.sources.end(); ++it)
            EXPECT_EQ(QString(fieldSourceKey(fields.source(it.key()))), it.value())
                << it.key().toStdString();
    }
}

// Tests the search in the page's text alone. It is strict because a line taken here counts as part
// of a found zone: the lines must follow one another directly, have the format's full length and
// pass every check, or nothing is returned.
TEST(ZoneInPageText, TakesOnlyAWholeZoneWhoseChecksAllHold) {
    const struct {
        const char* what;
        QString text;
        QString format; // empty: no zone
        // The lines expected are the repaired ones: blanks removed, capitals and fillers restored,
        // and look-alikes settled by the field's type, so 72O311O gives 7203110 and BRU1JN gives
        // BRUIJN. They stay empty where no zone is expected.
        QStringList lines = {};
    } cases[] = {
        {"a passport among other lines, with blanks",
         "PASSPORT\nP<GBR GADDARIN<<FATIMA<<<<<<<<<<<<<<<<<<<<<<<\n" + kPassport2 + "\nend",
         "TD3",
         {kPassport1, kPassport2}},
        {"a card's three lines, letters and digits confused by their fields' types",
         "I<NLDXI85935F86<<<<<<<<<<<<<<<\n72O311OF28O8266NLD<<<<<<<<<<<2\nDE<BRU1JN<<WILLEKE<"
         "LISELOTTE<<",
         "TD1",
         {kDutch1, kDutch2, kDutch3}},
        {"small letters and a guillemet for a filler",
         kPassport1.toLower() + "\n" + QString(kPassport2).replace(30, 1, u'«'),
         "TD3",
         {kPassport1, kPassport2}},
        {"one failing check", kPassport1 + "\n" + QString(kPassport2).replace(0, 1, '1'), ""},
        {"a line of another length", kPassport1 + "\n" + kPassport2.left(43), ""},
        {"the lines apart", kPassport1 + "\nNOTE\n" + kPassport2, ""},
        {"fillers only pass every check but hold no data",
         QString(44, '<') + "\n" + QString(44, '<'), ""},
        {"no zone at all", "TÜRKİYE CUMHURİYETİ\nNÜFUS CÜZDANI", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FoundZone zone = zoneInPageText(c.text);
        EXPECT_EQ(zone.format, c.format);
        EXPECT_EQ(zone.lines, c.lines);
        if (zone.found()) {
            // The distinction matters later: ZoneLayoutsTest expects digits in a nationality to be
            // faulted on a line of the zone reader, but left unfaulted on a line taken from the
            // words, where they may be misread letters.
            EXPECT_FALSE(zone.readByZoneReader(1)) << "the text's lines are not the zone reader's";
        }
    }
}

// After a read the status line names what the person must look at: the faulty fields by their
// captions and an expired document.
TEST_F(ZoneEvidence, TheStatusLineNamesTheFaultyFieldsAndAnExpiredDocument) {
    const QString specimen1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
    // The expiry date is 120415, followed by its check digit 9, which the status line shows as
    // 15.04.2012.
    const QString specimen2 = "L898902C36UTO7408122F1204159ZE184226B<<<<<10"; // expired in 2012
    const struct {
        const char* what;
        QStringList zone;
        // Compared with the end of the status, including the three blanks that set it off from
        // what comes before.
        QString says; // empty: nothing beyond the reading's time and score
    } cases[] = {
        {"a clean passport, still valid", {kPassport1, kPassport2}, ""},
        {"a misread number",
         {kPassport1, "1" + kPassport2.mid(1)},
         "   1 alan hatalı: Pass No/Tarih"},
        {"an expired passport", {specimen1, specimen2}, "   Belgenin süresi dolmuş: 15.04.2012"},
    };
    // Unlike read(), which calls the engine step and the decision itself, this goes through the
    // whole pass, whose reading carries the status line.
    RecognitionPass pass(*m_app, m_record, m_engine, m_layouts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same lines are given as the engine's and as the zone reader's, so the misread number
        // is doubted for its check digit and not for a disagreement between the two.
        m_engine.page = enginePage({{c.zone[0], 860}, {c.zone[1], 900}}, FoundZone{"TD3", c.zone});
        const PageReading reading = pass.readImage(QImage(8, 8, QImage::Format_RGB32), {});
        ASSERT_EQ(reading.KimlikAdi, "PASAPORT");
        EXPECT_TRUE(reading.status.startsWith("Okuma tamamlandı.")) << reading.status.toStdString();
        // The time and score vary, so a clean status cannot be compared whole; instead the words
        // that would announce a fault or an expiry must be absent.
        if (c.says.isEmpty()) {
            EXPECT_FALSE(reading.status.contains("hatalı")) << reading.status.toStdString();
            EXPECT_FALSE(reading.status.contains("süresi")) << reading.status.toStdString();
        } else {
            EXPECT_TRUE(reading.status.endsWith(c.says)) << reading.status.toStdString();
        }
    }
}
