// The evidence of a record as the register keeps it: one text that gives every field back its
// source, read fault and fault; and what the window and the status line make of the evidence.
#include "fields/FieldEvidence.h"
#include "fields/FieldChecks.h"
#include "fields/FieldSet.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

// The source here is the one the record should report afterwards, not always the one it is written
// with.
struct EvidenceCase {
    QString field;
    QString text;
    FieldSource source;
    std::optional<ReadFault> fault; // a read fault with this reason (the source is ZoneFailed)
};

// A record as the readers and a person leave it: every kind of source, and each read fault.
const QList<EvidenceCase> kCases = {
    {u"EDIT_SOYADI"_s, u"ERIKSSON"_s, FieldSource::Zone, {}},
    {u"EDIT_ADI"_s, u"ANNA MARIA"_s, FieldSource::Zone, {}},
    {u"EDIT_PASS_NO"_s, u"L898902C3"_s, FieldSource::ZoneFailed, ReadFault::CheckDigit},
    {u"EDIT_DOGUMTARIHI"_s, u"12.08.1974"_s, FieldSource::ZoneFailed, ReadFault::MalformedLine},
    {u"EDIT_PASS_UYRUK"_s, QString(), FieldSource::ZoneFailed, ReadFault::Unreadable},
    {u"EDIT_DOGUMYERI"_s, u"STOCKHOLM"_s, FieldSource::Page, {}},
    {u"EDIT_TEL"_s, u"0532 111 22 33"_s, FieldSource::Typed, {}},
    {u"EDIT_CITARIHI"_s, u"01.06.2030"_s, FieldSource::None, {}},
};

// Writes each row under its own writer, which ends with the loop turn, so no source leaks into the
// next row. The fault goes on after the text, and EDIT_PASS_UYRUK shows that a fault can stand on
// an empty box.
void fill(FieldSet& fields) {
    for (const EvidenceCase& c : kCases) {
        // ZoneFailed is not written directly: it is what a Zone text reports once a read fault is
        // set on it.
        const FieldSet::Writer writer(
            fields, c.source == FieldSource::ZoneFailed ? FieldSource::Zone : c.source);
        fields.setText(c.field, c.text);
        if (c.fault)
            fields.setReadFault(c.field, *c.fault);
    }
}

} // namespace

TEST(FieldEvidence, EverySourceAndReadFaultComesBackFromTheStoredText) {
    FieldSet read;
    fill(read);
    // Given in another order than the stored text has, to show that the order of this list does
    // not matter.
    const QStringList faulty = {u"EDIT_PASS_NO"_s, u"EDIT_DOGUMTARIHI"_s, u"EDIT_PASS_UYRUK"_s};
    const QString stored = encodeEvidence(read, faulty);
    // Entries are name=source, parted by semicolons, in screen order and not in the order of
    // kCases. A slash adds the reason, line for MalformedLine and value for Unreadable, while
    // CheckDigit goes without one. The closing ! marks a field from the faulty list. EDIT_CITARIHI
    // has a text but no source, so it gets no entry.
    EXPECT_EQ(stored, u"EDIT_PASS_UYRUK=zone-failed/value!;EDIT_DOGUMTARIHI=zone-failed/line!;"
                      "EDIT_SOYADI=zone;EDIT_ADI=zone;EDIT_PASS_NO=zone-failed!;"
                      "EDIT_DOGUMYERI=page;EDIT_TEL=typed"_s);

    const StoredEvidence decoded = decodeEvidence(stored);
    EXPECT_EQ(decoded.faulty,
              (QStringList{u"EDIT_PASS_UYRUK"_s, u"EDIT_DOGUMTARIHI"_s, u"EDIT_PASS_NO"_s}));

    // The texts as the register gives them back, written by the program; then the evidence.
    FieldSet shown;
    for (const EvidenceCase& c : kCases)
        shown.setText(c.field, c.text);
    // Has to follow the texts, since a box that is still empty would not get its plain source
    // back, and a later change of text would replace the source.
    restoreEvidence(shown, stored);
    for (const EvidenceCase& c : kCases) {
        SCOPED_TRACE(c.field.toStdString());
        const FieldSource expected = c.fault ? FieldSource::ZoneFailed : c.source;
        // The only empty text, EDIT_PASS_UYRUK, has a read fault, so it still expects ZoneFailed
        // and not None.
        EXPECT_EQ(shown.source(c.field),
                  c.text.isEmpty() && !c.fault ? FieldSource::None : expected);
        EXPECT_EQ(shown.readFault(c.field), c.fault);
        EXPECT_EQ(shown.mark(c.field), c.fault ? FieldMark::Faulty : FieldMark::Normal);
    }
}

TEST(FieldEvidence, ARowWithoutEvidenceOrWithDamagedEvidenceClaimsNothing) {
    // The damaged texts cover a word without =, an unknown source, an unknown field, an empty
    // name, empty entries and a name with no source. None of them may throw or yield a faulty
    // field.
    for (const QString& text :
         {QString(), u"garbage"_s, u"EDIT_ADI=moon;NO_SUCH=zone;=page"_s, u";;EDIT_ADI;"_s}) {
        SCOPED_TRACE(text.toStdString());
        FieldSet fields;
        {
            // The box starts out as read from the zone, so finding None below proves that
            // restoring wipes an earlier source even when the stored text gives nothing to put in
            // its place.
            const FieldSet::Writer zone(fields, FieldSource::Zone);
            fields.setText(u"EDIT_ADI", u"ANNA"_s);
        }
        restoreEvidence(fields, text);
        EXPECT_EQ(fields.source(u"EDIT_ADI"), FieldSource::None);
        EXPECT_TRUE(decodeEvidence(text).faulty.isEmpty());
    }
    // Names compare without regard to case, and a source is restored only where there is text.
    FieldSet fields;
    fields.setText(u"EDIT_ADI", u"ANNA"_s);
    // The lower-case name still reaches EDIT_ADI, while EDIT_SOYADI holds no text and so its zone
    // entry is dropped.
    restoreEvidence(fields, u"edit_adi=typed;EDIT_SOYADI=zone"_s);
    EXPECT_EQ(fields.source(u"EDIT_ADI"), FieldSource::Typed);
    EXPECT_EQ(fields.source(u"EDIT_SOYADI"), FieldSource::None);
}

TEST(FieldEvidence, EachStandingHasItsOwnReason) {
    FieldSet fields;
    fill(fields);
    const FieldRuleSettings rules;
    // The two Plain rows get there differently: EDIT_CITARIHI has a text that no reader or person
    // claims, and EDIT_ADRES was never written. The three read faults share one standing and
    // differ only in the reason.
    const struct {
        const char16_t* field;
        FieldStanding standing;
        QString reason;
    } cases[] = {
        {u"EDIT_SOYADI", FieldStanding::Sure, kSureReason.toString()},
        {u"EDIT_PASS_NO", FieldStanding::Faulty, u"kontrol hanesi tutmuyor"_s},
        {u"EDIT_DOGUMTARIHI", FieldStanding::Faulty, u"MRZ satırı bozuk"_s},
        {u"EDIT_PASS_UYRUK", FieldStanding::Faulty, u"MRZ'deki değer bu alana uymuyor"_s},
        {u"EDIT_DOGUMYERI", FieldStanding::Doubtful, u"sayfadan okundu, doğrulanmadı"_s},
        {u"EDIT_TEL", FieldStanding::Typed, u"elle yazıldı"_s},
        {u"EDIT_CITARIHI", FieldStanding::Plain, QString()},
        {u"EDIT_ADRES", FieldStanding::Plain, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.field).toStdString());
        const FieldJudgement judged = judgeField(fields, c.field, rules);
        EXPECT_EQ(judged.standing, c.standing);
        EXPECT_EQ(judged.reason, c.reason);
    }

    // The checks' own faults say what they found.
    fields.setText(u"EDIT_BELGETIPI", kNufusCuzdaniBelgeTipi.toString());
    // Each text breaks one rule. 10000000147 has the right length, but its first ten digits add up
    // to 1 + 1 + 4 = 6 and the last one is 7; 1000000014 is one digit short; 31.02.1990 has the
    // right shape but names no real day.
    const struct {
        const char16_t* field;
        QString text;
        QString reason;
    } checks[] = {
        {u"EDIT_TCNO", u"10000000147"_s, u"kontrol hanesi tutmuyor"_s},
        {u"EDIT_TCNO", u"1000000014"_s, u"11 haneli bir sayı değil"_s},
        {u"EDIT_ADI", QString(), u"boş"_s},
        {u"EDIT_ADI", u"AN#NA"_s, u"izin verilmeyen karakter var"_s},
        {u"EDIT_SERINO", u"12A"_s, u"sayı değil"_s},
        {u"EDIT_DOGUMTARIHI", u"31.02.1990"_s, u"GG.AA.YYYY biçiminde bir tarih değil"_s},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.text.toStdString());
        // The same record serves all rows, so a row replaces what fill or an earlier row left.
        // EDIT_DOGUMTARIHI had a malformed-line fault from fill, and after this write the reason
        // must come from the checks instead.
        fields.setText(c.field, c.text);
        HataKontrol(fields, rules);
        const FieldJudgement judged = judgeField(fields, c.field, rules);
        EXPECT_EQ(judged.standing, FieldStanding::Faulty);
        EXPECT_EQ(judged.reason, c.reason);
    }
}

TEST(FieldEvidence, TheSummarySaysHowManyFieldsAreFaultyAndHowManyDoubtful) {
    FieldSet fields;
    const FieldRuleSettings rules;
    {
        const FieldSet::Writer zone(fields, FieldSource::Zone);
        fields.setText(u"EDIT_SOYADI", u"ERIKSSON"_s);
        fields.setText(u"EDIT_ADI", u"ANNA"_s);
        fields.setText(u"EDIT_PASS_NO", u"L898902C3"_s);
        fields.setText(u"EDIT_PASS_UYRUK", u"UTO"_s);
        fields.setText(u"EDIT_PASS_CINSIYET", u"F"_s);
        fields.setText(u"EDIT_DOGUMTARIHI", u"12.08.1974"_s);
        // No reason is given, and the fault then counts as a check digit that does not match, as
        // the list at the end of the test shows.
        fields.setReadFault(u"EDIT_PASS_NO");
    }
    {
        const FieldSet::Writer page(fields, FieldSource::Page);
        fields.setText(u"EDIT_BELGETIPI", u"PASAPORT"_s); // the kind, not a reading
        fields.setText(u"EDIT_DOGUMYERI", u"STOCKHOLM"_s);
        fields.setText(u"EDIT_BABAADI", u"ERIK"_s);
    }
    // Three fields were written from the page, but the document type is left out, which makes 2
    // doubtful. Of the six zone fields only EDIT_PASS_NO has a fault, and it appears under its
    // screen label, not its field name.
    EXPECT_EQ(evidenceSummary(fields, rules), u"1 alan hatalı: Pass No/Tarih   2 alan şüpheli"_s);
    // Screen order again: EDIT_BABAADI comes first although EDIT_DOGUMYERI was written before it.
    EXPECT_EQ(doubtfulFields(fields, {}), (QStringList{u"EDIT_BABAADI"_s, u"EDIT_DOGUMYERI"_s}));
    EXPECT_EQ(faultyFieldList(fields, faultyFields(fields, rules), rules),
              u"Pass No/Tarih (kontrol hanesi tutmuyor)"_s);
}
