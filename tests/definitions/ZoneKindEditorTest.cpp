// The structured editor's edits of the zone kinds' file: new, copy and paste, duplicate, delete,
// rows and reference texts, each checked in the file as it is on disk afterwards.
#include "definitions/ZoneKindEditor.h"

#include "core/IniDocument.h"
#include "definitions/DefinitionStore.h"
#include "support/ImmutableFile.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

using Rows = QList<QPair<QString, QString>>;

// The tables a kind has besides its line in the reference section; loops over this list check them
// all.
constexpr ZoneKindSection kAll[] = {ZoneKindSection::Fields, ZoneKindSection::Defaults,
                                    ZoneKindSection::Patterns};

class ZoneKindEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.valid());
        // Without the file, bytes() would be empty before and after an edit, and the "nothing
        // changed" comparisons would prove nothing.
        ASSERT_TRUE(QFile::exists(path()));
    }
    QString path() { return m_app->settings.BarkodluKimlikTanimIni; }
    QByteArray bytes() {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file read again from disk, apart from the editor and the store's kept copy.
    IniDocument reread() { return IniDocument::fromBytes(bytes()); }
    // The section's name is made from the kind and the table, as in "HOLLANDA DEFAULTS"; rows keep
    // the order of the file.
    Rows onDisk(const QString& kind, ZoneKindSection which) {
        return reread().sectionLines(zoneKindSectionName(kind, which));
    }
    // A kind exists by its line in the reference section: the key is the kind's name and the value
    // its reference text. Only the keys are needed here.
    QStringList kindsOnDisk() {
        QStringList kinds;
        for (const auto& [key, value] : reread().sectionLines(kReferenceSection))
            kinds.append(key);
        return kinds;
    }
    // The answer is set first because YeniEkle asks for the name during the call. An empty
    // optional comes back when nothing was added.
    std::optional<QString> add(const QString& name) {
        m_app.dialogs.answerInput(name);
        return m_editor.YeniEkle();
    }

    LoadedApp m_app;
    // Declared after m_app, which it is built from, so it is also destroyed first.
    ZoneKindEditor m_editor{*m_app, m_app->settings.BarkodluKimlikTanimIni};
};

} // namespace

TEST_F(ZoneKindEditorTest, ListsTheKindsOfTheFileInOrder) {
    const QStringList kinds = m_editor.kinds();
    ASSERT_GE(kinds.size(), 8);
    // File order, not alphabetical: PASAPORT stands first and ALMAN KIMLIK2 before ALMAN KIMLIK.
    EXPECT_EQ(kinds.mid(0, 3), QStringList({"PASAPORT", "ALMAN KIMLIK2", "ALMAN KIMLIK"}));
    EXPECT_EQ(kinds, kindsOnDisk());
    EXPECT_EQ(m_editor.referenceText("ALMAN KIMLIK2"), "IDD<<L");
    EXPECT_EQ(m_editor.rows("ALMAN KIMLIK", ZoneKindSection::Fields),
              onDisk("ALMAN KIMLIK", ZoneKindSection::Fields));
}

TEST_F(ZoneKindEditorTest, YeniEkleWritesTheNewKindWithEveryKeyChoiceEmpty) {
    EXPECT_EQ(add("LETONYA KIMLIK"), "LETONYA KIMLIK");
    EXPECT_EQ(m_app.dialogs.prompts().last(), "Ekle|Lütfen yeni kimlik türü için bir isim girin.|");
    EXPECT_EQ(kindsOnDisk().last(), "LETONYA KIMLIK");
    // The key must be there with an empty value; a missing key would give an empty optional and
    // fail this comparison.
    EXPECT_EQ(reread().value(kReferenceSection, "LETONYA KIMLIK"), "");
    for (const ZoneKindSection which : kAll) {
        Rows expected;
        for (const QString& key : zoneKindKeyChoices(which))
            expected.append({key, QString()});
        // Compared as a whole list, so the order of the key choices counts and no extra row may
        // appear.
        EXPECT_EQ(onDisk("LETONYA KIMLIK", which), expected);
    }
    EXPECT_TRUE(m_app.dialogs.messages().isEmpty());
}

TEST_F(ZoneKindEditorTest, YeniEkleRefusesANameAlreadyListedAndChangesNothing) {
    const QByteArray before = bytes();
    // The second name differs from a listed one only in case, and the third only by the blanks
    // around it; both count as the same name.
    for (const char* name : {"PASAPORT", "alman kimlik", " HOLLANDA "}) {
        EXPECT_FALSE(add(QString::fromUtf8(name))) << name;
        EXPECT_EQ(m_app.dialogs.messages().last(), "Zaten var olan bir ismi tekrar veremezsiniz!");
    }
    // The baseline for the quiet cases: the count must still be 3 after the empty and the
    // cancelled answers.
    EXPECT_EQ(m_app.dialogs.messages().size(), 3);
    // An empty answer or a cancelled question does nothing, quietly.
    EXPECT_FALSE(add(""));
    m_app.dialogs.answerInput(std::nullopt);
    EXPECT_FALSE(m_editor.YeniEkle());
    EXPECT_EQ(m_app.dialogs.messages().size(), 3);
    EXPECT_EQ(bytes(), before);

    // A name that cannot be a section and a key of the file is refused as well.
    for (const char* name : {"A=B", "[KART]", "KART]"}) {
        // A kind's name is both a key and part of section headers. "A=B" as a key would read back
        // as key A with a value, and a bracket would break the header.
        EXPECT_FALSE(add(QString::fromUtf8(name))) << name;
        EXPECT_EQ(m_app.dialogs.messages().last(),
                  "Kimlik türü adı \"=\", \"[\" veya \"]\" içeremez.");
    }
    EXPECT_EQ(bytes(), before);
}

// The steps build on each other: the kinds, rows and copy source set up by one are what the next
// ones work on, so their order matters.
TEST_F(ZoneKindEditorTest, CopyPasteDuplicateAndDeleteRoundTrip) {
    const QString source = QStringLiteral("FRANSIZ KIMLIK");
    // Gives the source a pattern row with a known value, so the paste and the duplicate have
    // something to carry in that table.
    ASSERT_TRUE(m_editor.postRow(source, ZoneKindSection::Patterns, "Line1", "IDFRA<<<"));
    ASSERT_TRUE(add("YENI KART"));
    // A row and a reference text of the target's own, set before the paste to show that it
    // overwrites neither.
    ASSERT_TRUE(m_editor.postRow("YENI KART", ZoneKindSection::Defaults, "EK ANAHTAR", "kalir"));
    ASSERT_TRUE(m_editor.setReferenceText("YENI KART", "IDYEN"));

    // "Yapıştır" before any "Kopyala" has nothing to paste.
    EXPECT_TRUE(m_editor.copySource().isEmpty());
    EXPECT_FALSE(m_editor.Yapistir("YENI KART"));

    m_editor.Kopyala(source);
    EXPECT_EQ(m_editor.copySource(), source);
    // Pasting asks first; after "no" it returns false and the file keeps the same bytes.
    m_app.dialogs.answerConfirm(false);
    const QByteArray beforeNo = bytes();
    EXPECT_FALSE(m_editor.Yapistir("YENI KART"));
    EXPECT_EQ(bytes(), beforeNo);
    m_app.dialogs.answerConfirm(true);
    EXPECT_TRUE(m_editor.Yapistir("YENI KART"));
    EXPECT_EQ(m_app.dialogs.questions().last(),
              "FRANSIZ KIMLIK isimli tanım bilgilerini YENI KART isimli tanıma yapıştırmak "
              "istiyor musunuz ?");
    const IniDocument pasted = reread();
    for (const ZoneKindSection which : kAll) {
        // Looks only for the source's rows in the target, since the target may hold more. The
        // duplicate further down is a new kind, so there the lists must be equal.
        for (const auto& [key, value] : onDisk(source, which))
            EXPECT_EQ(pasted.value(zoneKindSectionName("YENI KART", which), key), value)
                << key.toStdString();
    }
    EXPECT_EQ(pasted.value("YENI KART DEFAULTS", "EK ANAHTAR"), "kalir") << "its own keys stay";
    EXPECT_EQ(pasted.value(kReferenceSection, "YENI KART"), "IDYEN") << "no reference copied";

    // "Çoğalt": a new kind with the selected kind's values and an empty reference text.
    m_app.dialogs.answerInput(QStringLiteral("FRANSIZ KIMLIK 2"));
    EXPECT_EQ(m_editor.Cogalt(source), "FRANSIZ KIMLIK 2");
    EXPECT_EQ(m_app.dialogs.prompts().last(),
              "Çoğalt|Lütfen yeni kimlik türü için bir isim girin.|");
    for (const ZoneKindSection which : kAll)
        EXPECT_EQ(onDisk("FRANSIZ KIMLIK 2", which), onDisk(source, which));
    EXPECT_EQ(reread().value(kReferenceSection, "FRANSIZ KIMLIK 2"), "");
    // "Çoğalt" takes its source as an argument, whatever the copy source is, and refuses a listed
    // name just as YeniEkle does.
    m_app.dialogs.answerInput(source);
    EXPECT_FALSE(m_editor.Cogalt("YENI KART"));
    EXPECT_EQ(m_app.dialogs.messages().last(), "Zaten var olan bir ismi tekrar veremezsiniz!");

    // "Sil": the reference line, defaults and patterns go; the field table stays.
    const Rows fields = onDisk("FRANSIZ KIMLIK 2", ZoneKindSection::Fields);
    // An empty table would make the check that the fields survive the deletion meaningless.
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_TRUE(m_editor.Sil("FRANSIZ KIMLIK 2"));
    EXPECT_FALSE(kindsOnDisk().contains("FRANSIZ KIMLIK 2"));
    EXPECT_FALSE(m_editor.kinds().contains("FRANSIZ KIMLIK 2"));
    EXPECT_EQ(onDisk("FRANSIZ KIMLIK 2", ZoneKindSection::Fields), fields);
    // The section itself has to be gone, not just its rows.
    EXPECT_FALSE(reread().sections().contains("FRANSIZ KIMLIK 2 DEFAULTS"));
    EXPECT_FALSE(reread().sections().contains("FRANSIZ KIMLIK 2 Patterns"));
    EXPECT_EQ(m_editor.copySource(), source) << "the copy source follows the list";

    // The same name again: the fields left behind are overwritten with empty values.
    ASSERT_TRUE(add("FRANSIZ KIMLIK 2"));
    for (const auto& [key, value] : onDisk("FRANSIZ KIMLIK 2", ZoneKindSection::Fields)) {
        // Adding a kind writes only the key choices, so rows with other keys, left over from the
        // deleted kind, are not judged here.
        if (zoneKindKeyChoices(ZoneKindSection::Fields).contains(key)) {
            EXPECT_EQ(value, "") << key.toStdString();
        }
    }

    // Deleting the copy source forgets it.
    EXPECT_TRUE(m_editor.Sil(source));
    // An empty copy source is also the state before any "Kopyala", in which a paste does nothing.
    EXPECT_TRUE(m_editor.copySource().isEmpty());
}

TEST_F(ZoneKindEditorTest, RowsAndReferenceTextsAreWrittenAndDeleted) {
    const QString kind = QStringLiteral("HOLLANDA");
    EXPECT_TRUE(m_editor.postRow(kind, ZoneKindSection::Defaults, "CIFT YON", "1"));
    EXPECT_EQ(reread().value("HOLLANDA DEFAULTS", "CIFT YON"), "1");
    // Posting a key that already exists replaces its value.
    EXPECT_TRUE(m_editor.postRow(kind, ZoneKindSection::Defaults, "CIFT YON", "0"));
    EXPECT_EQ(reread().value("HOLLANDA DEFAULTS", "CIFT YON"), "0");
    EXPECT_TRUE(m_editor.deleteRow(kind, ZoneKindSection::Defaults, "CIFT YON"));
    // The key is gone, not just emptied; deleting it a second time therefore finds nothing and
    // returns false.
    EXPECT_FALSE(reread().value("HOLLANDA DEFAULTS", "CIFT YON"));
    EXPECT_FALSE(m_editor.deleteRow(kind, ZoneKindSection::Defaults, "CIFT YON"));
    EXPECT_TRUE(m_editor.setReferenceText(kind, "<NLD"));
    EXPECT_EQ(reread().value(kReferenceSection, kind), "<NLD");
    // Rewriting a reference text must not move its line, because the order of those lines is the
    // order of the kinds.
    EXPECT_EQ(m_editor.kinds().indexOf(kind), kindsOnDisk().indexOf(kind)) << "place kept";
}

TEST_F(ZoneKindEditorTest, AnEditThatCannotBeWrittenLeavesTheFileAsItWas) {
    const QByteArray before = bytes();
    // Locked only after the bytes were taken. The file can still be read, so the comparison below
    // works while writes fail.
    ImmutableFile locked(path());
    if (!locked.isSet())
        GTEST_SKIP() << "this file system or user cannot mark a file immutable";
    // Adding, changing a row and deleting each have to report the failed write through their
    // return value.
    EXPECT_FALSE(add("LETONYA KIMLIK"));
    EXPECT_FALSE(m_editor.postRow("HOLLANDA", ZoneKindSection::Defaults, "UYRUK", "XXX"));
    EXPECT_FALSE(m_editor.Sil("HOLLANDA"));
    EXPECT_EQ(bytes(), before);
    // The editor's own list must match the unchanged file too: the kind that could not be added is
    // not shown, and the one that could not be deleted still is.
    EXPECT_FALSE(m_editor.kinds().contains("LETONYA KIMLIK"));
    EXPECT_TRUE(m_editor.kinds().contains("HOLLANDA"));
}
