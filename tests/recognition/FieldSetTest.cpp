/*
 * Checks a field set as the shared store of a record's texts, marks and sources, all reached by
 * field name. A changed text sets off a fixed chain: the mirrored partner is written and signals
 * first, then the field's own reactions run, and its textChanged goes out last. A write that
 * changes nothing starts none of this. SignalLog turns the signals into a list, so that tests can
 * compare whole sequences and not just end states. The last test follows the sources, which depend
 * on the writer in scope when a text changes.
 */
#include "fields/FieldSet.h"
#include "core/Errors.h"
#include "fields/ColumnRule.h"
#include "support/QtPrinters.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

// Records every signal of a field set, in order.
struct SignalLog {
    // Both lambdas keep the address of this log, and the connections have no receiver that would
    // end them with it. The log must therefore stay in place, and no signal may arrive after it is
    // gone. Changes made before the log is created are not in it.
    explicit SignalLog(FieldSet& fields) {
        QObject::connect(&fields, &FieldSet::textChanged,
                         [this](const QString& name, const QString& text) {
                             events.append(u"text "_s + name + u'=' + text);
                         });
        // The entry leaves out the new mark, so a test that cares about its value must ask the
        // field set.
        QObject::connect(&fields, &FieldSet::markChanged, [this](const QString& name, FieldMark) {
            events.append(u"mark "_s + name);
        });
    }
    // Reactions in the tests append here too, which puts them in one sequence with the signals.
    QStringList events;
};

// Either name of a pair can be the one written; the test below runs both directions.
const std::pair<QString, QString> kMirrorPairs[] = {
    {u"E_CIN"_s, u"EDIT_CITARIHI"_s},
    {u"E_COUT"_s, u"EDIT_COUTTARIHI"_s},
    {u"E_ODANO"_s, u"EDIT_ODANO"_s},
};

TEST(FieldSet, StartsAtTheInitialTexts) {
    FieldSet fields;
    EXPECT_EQ(fields.text(u"EDIT_NULL"), u"Silmeyin!"_s);
    EXPECT_EQ(fields.text(u"EDIT_ADI"), QString());
    EXPECT_EQ(fields.mark(u"EDIT_ADI"), FieldMark::Normal);
}

TEST(FieldSet, MirrorsCopyBothWaysWithoutEcho) {
    for (const auto& [first, second] : kMirrorPairs) {
        // Turns each pair round, so the three pairs give six runs, each on a fresh field set with
        // its own counters.
        for (const auto& [typed, partner] : {std::pair{first, second}, std::pair{second, first}}) {
            SCOPED_TRACE(typed.toStdString());
            FieldSet fields;
            SignalLog log(fields);
            int typedReactions = 0;
            int partnerReactions = 0;
            fields.onChanged(typed, [&](FieldSet&) { ++typedReactions; });
            fields.onChanged(partner, [&](FieldSet&) { ++partnerReactions; });

            fields.setText(typed, u"05.09.2021"_s);
            EXPECT_EQ(fields.text(partner), u"05.09.2021"_s);
            // The partner's signal comes first, because the copy is made before the written field
            // announces itself. A listener that hears about the typed box can already rely on the
            // other one.
            EXPECT_EQ(log.events, (QStringList{u"text "_s + partner + u"=05.09.2021"_s,
                                               u"text "_s + typed + u"=05.09.2021"_s}));
            // One reaction on each side: the copy counts as a real change for the partner, but it
            // does not come back and fire the typed field again.
            EXPECT_EQ(typedReactions, 1);
            EXPECT_EQ(partnerReactions, 1);

            // The partner already holds the text, so typing it there again is silent.
            fields.setText(partner, u"05.09.2021"_s);
            // Still the 2 events of the first write, one for each box.
            EXPECT_EQ(log.events.size(), 2);
            EXPECT_EQ(typedReactions + partnerReactions, 2);
        }
    }
}

TEST(FieldSet, UnchangedTextFiresNothing) {
    FieldSet fields;
    SignalLog log(fields);
    int reactions = 0;
    fields.onChanged(u"EDIT_ADI", [&](FieldSet&) { ++reactions; });

    // A null and an empty QString both equal the initial empty text, so neither counts as a
    // change. EDIT_NULL is given the text it starts with.
    fields.setText(u"EDIT_ADI", QString());
    fields.setText(u"EDIT_ADI", u""_s);
    fields.setText(u"EDIT_NULL", u"Silmeyin!"_s);
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(reactions, 0);

    fields.setText(u"EDIT_ADI", u"AYŞE"_s);
    fields.setText(u"EDIT_ADI", u"AYŞE"_s);
    EXPECT_EQ(log.events, QStringList{u"text EDIT_ADI=AYŞE"_s});
    EXPECT_EQ(reactions, 1);
}

TEST(FieldSet, ReactionsRunAfterTheMirrorAndBeforeTheSignal) {
    FieldSet fields;
    SignalLog log(fields);
    // Reads the partner and not the field itself: seeing 101 proves that the mirror was written
    // before the reaction ran.
    fields.onChanged(u"E_ODANO", [&](FieldSet& set) {
        log.events.append(u"reaction sees "_s + set.text(u"EDIT_ODANO"));
    });
    // A second reaction on the same field adds to the first one and runs after it, in the order of
    // registration.
    fields.onChanged(u"E_ODANO", [&](FieldSet&) { log.events.append(u"second reaction"_s); });

    fields.setText(u"E_ODANO", u"101"_s);
    EXPECT_EQ(log.events, (QStringList{u"text EDIT_ODANO=101"_s, u"reaction sees 101"_s,
                                       u"second reaction"_s, u"text E_ODANO=101"_s}));
}

TEST(FieldSet, ReactionsMayMarkFields) {
    // The shape of the validity colouring: a reaction judges the text and sets the mark.
    FieldSet fields;
    SignalLog log(fields);
    // Setting a mark inside a reaction is allowed and does not start the reactions again, as they
    // follow texts only. The reaction works on the set it is handed and captures nothing.
    fields.onChanged(u"EDIT_SERINO", [](FieldSet& set) {
        bool numeric = false;
        // The whole text must be a number: for "12a" the conversion fails and leaves numeric
        // false, which gives the Faulty mark.
        set.text(u"EDIT_SERINO").toLongLong(&numeric);
        set.setMark(u"EDIT_SERINO", numeric ? FieldMark::Normal : FieldMark::Faulty);
    });

    fields.setText(u"EDIT_SERINO", u"12a"_s);
    EXPECT_EQ(fields.mark(u"EDIT_SERINO"), FieldMark::Faulty);
    fields.setText(u"EDIT_SERINO", u"123"_s);
    EXPECT_EQ(fields.mark(u"EDIT_SERINO"), FieldMark::Normal);
    // The mark's signal goes out from within the reaction, so it stands before the text's own
    // signal. A listener to textChanged thus finds the mark already up to date.
    EXPECT_EQ(log.events, (QStringList{u"mark EDIT_SERINO"_s, u"text EDIT_SERINO=12a"_s,
                                       u"mark EDIT_SERINO"_s, u"text EDIT_SERINO=123"_s}));
}

TEST(FieldSet, MarksChangeAndSignalOnlyWhenDifferent) {
    FieldSet fields;
    SignalLog log(fields);
    // The box starts as Normal, so Normal comes last, where it is a change. Every mark is set
    // twice, which makes 8 calls but only 4 signals.
    for (FieldMark mark :
         {FieldMark::Checked, FieldMark::Faulty, FieldMark::FaultyTyping, FieldMark::Normal}) {
        fields.setMark(u"EDIT_TCNO", mark);
        fields.setMark(u"EDIT_TCNO", mark);
        EXPECT_EQ(fields.mark(u"EDIT_TCNO"), mark);
    }
    EXPECT_EQ(log.events.size(), 4);
    EXPECT_EQ(fields.mark(u"EDIT_ADI"), FieldMark::Normal);
}

TEST(FieldSet, GroupsListTheirFieldsInScreenOrder) {
    FieldSet fields;
    // The space at the end belongs to the caption; without it the lookup throws, as the next test
    // shows.
    EXPECT_EQ(
        fields.fieldsOfGroup(u"Kimlik Belgesinin "_s),
        (QStringList{u"EDIT_TCNO"_s, u"EDIT_PASS_UYRUK"_s, u"EDIT_PASS_CINSIYET"_s,
                     u"EDIT_DOGUMTARIHI"_s, u"EDIT_SOYADI"_s, u"EDIT_ADI"_s, u"EDIT_PASS_NO"_s,
                     u"EDIT_SERI"_s, u"EDIT_SERINO"_s, u"EDIT_BABAADI"_s, u"EDIT_ANAADI"_s,
                     u"EDIT_DOGUMYERI"_s, u"EDIT_BELGETIPI"_s, u"EDIT_KIMLIKID"_s,
                     u"EDIT_PASS_EXPIRE"_s, u"ERef"_s, u"EDIT_ODANO"_s, u"Edit_ACIKLAMA"_s}));
    EXPECT_EQ(fields.fieldsOfGroup(u"Nüfusa Kayıtlı Olduğu"_s),
              (QStringList{u"EDIT_NKO_CILTNO"_s, u"EDIT_NKO_IL"_s, u"EDIT_NKO_ILCE"_s,
                           u"EDIT_NKO_MAHALLEKOY"_s, u"EDIT_NKO_AILESIRANO"_s, u"EDIT_NKO_SIRANO"_s,
                           u"EDIT_C_VERILISTARIHI"_s, u"EDIT_MEDENIHALI"_s, u"EDIT_KANGRUBU"_s}));
    EXPECT_EQ(fields.fieldsOfGroup(u"Konaklama Bilgileri"_s),
              (QStringList{u"EDIT_REZNO"_s, u"E_CIN"_s, u"E_COUT"_s, u"E_ODANO"_s, u"EDIT_ACENTA"_s,
                           u"EDIT_VOUCHER"_s}));
    // A group can also be asked for by its enum value, which needs no caption.
    EXPECT_EQ(fields.fieldsOfGroup(FieldGroup::FrontImage), QStringList{u"EDIT_ONYUZ"_s});
    EXPECT_EQ(fields.fieldsOfGroup(FieldGroup::Sink), QStringList{u"EDIT_NULL"_s});

    // The groups in their order make up all fields in screen order.
    QStringList joined;
    // A field in two groups or in none would break this equality. The five groups listed above
    // hold 18 + 9 + 6 + 1 + 1 = 35 fields, and the other groups make up the rest of the 50.
    for (const FieldGroupInfo& group : fieldGroups())
        joined += fields.fieldsOfGroup(group.group);
    EXPECT_EQ(joined, fields.allFields());
    EXPECT_EQ(fields.allFields().size(), 50);
}

TEST(FieldSet, GroupCaptionsMustMatchExactly) {
    FieldSet fields;
    // Near misses and strangers: the space at the end missing, the wrong case, an empty caption
    // and one that no group has. Each must throw and name the caption as it was given, not return
    // an empty list.
    for (const QString& caption :
         {u"Kimlik Belgesinin"_s, u"kimlik belgesinin "_s, QString(), u"Ek Bilgi"_s}) {
        SCOPED_TRACE(caption.toStdString());
        try {
            fields.fieldsOfGroup(caption);
            ADD_FAILURE() << "no error";
        } catch (const VardeltoError& error) {
            EXPECT_EQ(error.text(), u"Bilinmeyen alan grubu: "_s + caption);
        }
    }
}

TEST(FieldSet, ClearRestoresInitialTextsAndNormalMarks) {
    FieldSet fields;
    fields.setText(u"EDIT_ADI", u"AHMET"_s);
    // Fills EDIT_CITARIHI as well through the mirror, which is why clearing reports two texts for
    // this one write.
    fields.setText(u"E_CIN", u"05.09.2021"_s);
    fields.setText(u"EDIT_NULL", u"çöp"_s);
    fields.setMark(u"EDIT_TCNO", FieldMark::Faulty);
    fields.setMark(u"EDIT_SOYADI", FieldMark::Checked);
    int tcnoReactions = 0;
    // Only the mark of EDIT_TCNO was changed, so clearing finds its text as it should be and this
    // reaction must stay at 0.
    fields.onChanged(u"EDIT_TCNO", [&](FieldSet&) { ++tcnoReactions; });
    // Created after the set-up writes, so that it holds nothing but the signals of clear().
    SignalLog log(fields);

    fields.clear();
    // Compares with the catalogue and not with an empty text, because EDIT_NULL goes back to a
    // text of its own.
    for (const FieldInfo& field : fieldCatalogue()) {
        SCOPED_TRACE(field.name.toStdString());
        EXPECT_EQ(fields.text(field.name), field.initialText);
        EXPECT_EQ(fields.mark(field.name), FieldMark::Normal);
    }
    // Only what changed is announced: the texts first, then the marks.
    EXPECT_EQ(log.events, (QStringList{u"text EDIT_ADI="_s, u"text EDIT_CITARIHI="_s,
                                       u"text E_CIN="_s, u"text EDIT_NULL=Silmeyin!"_s,
                                       u"mark EDIT_TCNO"_s, u"mark EDIT_SOYADI"_s}));
    EXPECT_EQ(tcnoReactions, 0);
}

TEST(FieldSet, NamesMatchWithoutRegardToCase) {
    FieldSet fields;
    SignalLog log(fields);
    // Three spellings that differ from the catalogue, among them one whose own name is in mixed
    // case, Edit_GIRISTARIHI.
    fields.setText(u"Edit_adi", u"AHMET"_s);
    fields.setText(u"edit_giristarihi", u"05.09.2021"_s);
    fields.setMark(u"edit_tcno", FieldMark::Faulty);
    EXPECT_EQ(fields.text(u"EDIT_ADI"), u"AHMET"_s);
    EXPECT_EQ(fields.text(u"Edit_GIRISTARIHI"), u"05.09.2021"_s);
    EXPECT_EQ(fields.mark(u"EDIT_TCNO"), FieldMark::Faulty);
    // Signals always carry the catalogue's spelling, which is the edit box's name.
    EXPECT_EQ(log.events,
              (QStringList{u"text EDIT_ADI=AHMET"_s, u"text Edit_GIRISTARIHI=05.09.2021"_s,
                           u"mark EDIT_TCNO"_s}));
}

TEST(FieldSet, UnknownNamesReadEmptyAndRefuseWrites) {
    FieldSet fields;
    EXPECT_EQ(fields.text(u"EDIT_YOK"), QString());
    EXPECT_EQ(fields.mark(u"EDIT_YOK"), FieldMark::Normal);

    // Reading an unknown name is harmless and gives an empty text or a Normal mark, but each way
    // of changing or watching one throws, so a misspelt name cannot lose data unnoticed.
    const std::function<void()> writes[] = {
        [&] { fields.setText(u"EDIT_YOK", u"x"_s); },
        [&] { fields.setMark(u"EDIT_YOK", FieldMark::Faulty); },
        [&] { fields.onChanged(u"EDIT_YOK", [](FieldSet&) {}); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const VardeltoError& error) {
            EXPECT_EQ(error.text(), u"Bilinmeyen alan: EDIT_YOK"_s);
        }
    }
}

TEST(FieldSet, ShowingARowKeepsFieldsWithoutColumnAndMirrorsFollow) {
    FieldSet fields;
    // Old texts that tell the outcomes apart: the stay dates and names must give way to the row,
    // while ERef has no column in it and must keep REF.
    fields.setText(u"E_CIN", u"01.01.2020"_s);
    fields.setText(u"E_COUT", u"02.01.2020"_s);
    fields.setText(u"ERef", u"REF"_s);
    fields.setText(u"EDIT_ADI", u"ESKİ"_s);
    fields.setText(u"EDIT_SOYADI", u"ESKİ"_s);

    // A stored row; SOYADI is null, which shows as an empty box.
    const QHash<QString, QString> row = {
        {u"KIMLIKID"_s, u"42"_s},     {u"ADI"_s, u"AHMET"_s},
        {u"SOYADI"_s, QString()},     {u"CITARIHI"_s, u"05.09.2021"_s},
        {u"COUTTARIHI"_s, QString()}, {u"ODANO"_s, u"101"_s},
        {u"PASS_UYRUK"_s, u"TC"_s},   {u"GIRISTARIHI"_s, u"05.09.2021"_s},
    };
    // The rule asks whether a column exists, not whether it has a value. SOYADI is there but null,
    // so its box is emptied and the old name does not remain beside the new one. The lambda refers
    // to the row, which must outlive the rule.
    const ColumnRule rule([&row](const QString& column) { return row.contains(column); });
    for (const QString& name : fields.allFields()) {
        // An empty column name means that the row has nothing for this field, and its text is then
        // left alone. For the others the prefix goes: EDIT_ADI shows ADI and EDIT_PASS_UYRUK shows
        // PASS_UYRUK.
        const QString column = rule.showingColumn(name);
        if (!column.isEmpty())
            fields.setText(name, row.value(column));
    }

    EXPECT_EQ(fields.text(u"EDIT_KIMLIKID"), u"42"_s);
    EXPECT_EQ(fields.text(u"EDIT_ADI"), u"AHMET"_s);
    EXPECT_EQ(fields.text(u"EDIT_SOYADI"), QString());
    EXPECT_EQ(fields.text(u"EDIT_PASS_UYRUK"), u"TC"_s);
    EXPECT_EQ(fields.text(u"Edit_GIRISTARIHI"), u"05.09.2021"_s);
    EXPECT_EQ(fields.text(u"ERef"), u"REF"_s);
    EXPECT_EQ(fields.text(u"EDIT_NULL"), u"Silmeyin!"_s);
    // CITARIHI fills EDIT_CITARIHI, whose mirror is this box, so 01.01.2020 gives way to
    // 05.09.2021. In the same way the null COUTTARIHI empties E_COUT.
    EXPECT_EQ(fields.text(u"E_CIN"), u"05.09.2021"_s);
    EXPECT_EQ(fields.text(u"E_COUT"), QString());
    EXPECT_EQ(fields.text(u"E_ODANO"), u"101"_s);
}

} // namespace

TEST(FieldSet, EveryChangedTextTakesTheSourceOfItsWriter) {
    FieldSet fields;
    fields.setText(u"EDIT_ADI", "PROGRAM");
    EXPECT_EQ(fields.source(u"EDIT_ADI"), FieldSource::None) << "outside a writer: the program";
    {
        const FieldSet::Writer page(fields, FieldSource::Page);
        fields.setText(u"EDIT_ADI", "SAYFA");
        {
            // Takes over from the page writer until the block ends; then the page writer is in
            // force again.
            const FieldSet::Writer zone(fields, FieldSource::Zone);
            fields.setText(u"EDIT_SOYADI", "ERIKSSON");
            fields.setText(u"EDIT_PASS_NO", "L898902C3");
            // Changes the source from Zone to ZoneFailed and leaves the text as it was read.
            fields.setReadFault(u"EDIT_PASS_NO");
            // The box was already empty, so nothing changes and it does not take Zone as its
            // source.
            fields.setText(u"EDIT_ADRES", "");
        }
        fields.setText(u"EDIT_DOGUMYERI", "UTO"); // the outer writer again
        // A writer without a source keeps what is known: EDIT_SOYADI stays Zone although its text
        // changes. EDIT_BABAADI had no source to keep and takes Page from the writer around this
        // one.
        const FieldSet::Writer tidying(fields, std::nullopt);
        fields.setText(u"EDIT_SOYADI", "Eriksson");
        fields.setText(u"EDIT_BABAADI", "NEW"); // tidying where nothing was read
    }
    // All writers have ended here, and the sources they gave remain. The last two rows look up a
    // name in lower case and one that does not exist, which gives None and no error.
    const struct {
        const char16_t* field;
        FieldSource source;
    } expected[] = {
        {u"EDIT_ADI", FieldSource::Page},           {u"EDIT_SOYADI", FieldSource::Zone},
        {u"EDIT_PASS_NO", FieldSource::ZoneFailed}, {u"EDIT_ADRES", FieldSource::None},
        {u"EDIT_DOGUMYERI", FieldSource::Page},     {u"EDIT_BABAADI", FieldSource::Page},
        {u"edit_soyadi", FieldSource::Zone},        {u"NO_SUCH_FIELD", FieldSource::None},
    };
    for (const auto& e : expected)
        EXPECT_EQ(fields.source(e.field), e.source)
            << QStringView(e.field).toString().toStdString();

    {
        // A person correcting the faulty number: typed, and no longer a fault of the reading.
        const FieldSet::Writer person(fields, FieldSource::Typed);
        // One digit differs from the text that was read, 3 against 4, and it is this change that
        // brings the new source and drops the fault.
        fields.setText(u"EDIT_PASS_NO", "L898902C4");
    }
    EXPECT_EQ(fields.source(u"EDIT_PASS_NO"), FieldSource::Typed);
    EXPECT_FALSE(fields.hasReadFault(u"EDIT_PASS_NO"));
    // The same text again changes nothing, the source neither.
    fields.setText(u"EDIT_PASS_NO", "L898902C4");
    // The repeated write came from outside any writer; had it counted as a change, the source
    // would now be None.
    EXPECT_EQ(fields.source(u"EDIT_PASS_NO"), FieldSource::Typed);

    // Clearing forgets the sources along with the texts, so a new record does not inherit where
    // the last one came from.
    fields.clear();
    for (const QString& name : fields.allFields())
        EXPECT_EQ(fields.source(name), FieldSource::None) << name.toStdString();
}
