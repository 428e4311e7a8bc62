/*
 * Checks the table of setting keys, the text converters and the single-key readers. The first
 * tests walk the two key lists and compare ids, names, kinds and defaults with literals; the next
 * feed texts straight to converters such as flagValue, wholeNumber and realValue. The fixture
 * tests go through an ini file: they store a text, read it by SettingId through m_ctx, then look
 * at the returned value, the text in the file and the messages caught by m_dialogs. Reading a
 * missing key also writes its default, so a later read in the same test sees what an earlier one
 * left behind.
 */
#include "core/SettingKeys.h"
#include "core/SettingReader.h"
#include "core/SettingValues.h"
#include "records/ArchiveFolder.h"
#include "records/SettingsTestSupport.h"
#include "records/archive/ImageArchive.h"

#include <QFileInfo>

#include <set>

namespace vardelto {
namespace {

TEST(SettingKeyTable, HoldsBothListsInOrderWithNamesThatNeverClash) {
    // Asserted, not just expected, because the fixed indexes 34 and 97 below are valid only in a
    // list that is long enough.
    ASSERT_EQ(loadStepKeys().size(), 135u);
    EXPECT_EQ(onDemandKeys().size(), 33u);
    EXPECT_EQ(loadStepKeys().front().id, SettingId::ConnectionString);
    // Checks between the two ends pin the order: a row added before index 34 and another removed
    // after it would keep the size but move this entry.
    EXPECT_EQ(loadStepKeys()[34].id, SettingId::MailSmtpPort);
    EXPECT_EQ(loadStepKeys()[97].id, SettingId::dpi);
    EXPECT_EQ(loadStepKeys().back().id, SettingId::KopyadirEtiketi);
    EXPECT_EQ(onDemandKeys().front().id, SettingId::AcilistaOtomatikYedekleme);

    std::vector<const SettingKey*> all;
    for (const SettingKey& key : loadStepKeys())
        all.push_back(&key);
    for (const SettingKey& key : onDemandKeys())
        all.push_back(&key);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Addresses are compared, so the lookup must return the table's own row. A duplicate id
        // would fail here too, because one lookup cannot give back two different rows.
        EXPECT_EQ(&settingKey(all[i]->id), all[i]);
        // Starting at i + 1 compares each pair once: 135 + 33 = 168 rows make 14028 pairs.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Section and key must both match for a clash. The same key under two sections is
            // fine, as with ConnectionStr in "Mail List Veritabani" and "Otel Veritabani".
            const bool same = IniDocument::sameName(all[i]->sectionName(), all[j]->sectionName()) &&
                              IniDocument::sameName(all[i]->keyName(), all[j]->keyName());
            EXPECT_FALSE(same) << all[i]->section << " / " << all[i]->key;
        }
    }
}

TEST(SettingKeyTable, DefaultsSuitTheirKinds) {
    const DataFolder home(QStringLiteral("/srv/vardelto"));
    std::set<SettingId> strict;
    for (const SettingKey& key : loadStepKeys()) {
        const QString text = key.defaultFor(home);
        SCOPED_TRACE(key.key);
        EXPECT_FALSE(text.contains(QLatin1Char('\\')));
        switch (key.kind) {
        // A flag's default has to be exactly 0 or 1, since flagValue reads texts such as "true" or
        // "01" as off.
        case SettingKind::Flag:
            EXPECT_TRUE(text == "0" || text == "1");
            break;
        case SettingKind::StrictInteger:
            // Collected here and compared as a whole after the loop, so a row that becomes strict,
            // or stops being strict, fails even when its default is a good number.
            strict.insert(key.id);
            EXPECT_TRUE(wholeNumber(text).has_value());
            break;
        case SettingKind::Integer:
            EXPECT_TRUE(wholeNumber(text).has_value());
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(strict,
              (std::set<SettingId>{SettingId::MailSmtpPort, SettingId::NufusCuzdaniSecilenKisi,
                                   SettingId::PasaportSecilenKisi, SettingId::TaramaRenkModu}));
    // The fallback for unreadable text is separate from the default written to a new file: this
    // key starts out as 20, but a stored "abc" is read as 10.
    EXPECT_EQ(settingKey(SettingId::SendKeysBeklemeSuresi).fallback, 10);
    // Folders are relative to the data folder, so that they move with it.
    EXPECT_EQ(settingKey(SettingId::OtomatikYedeklemeDizini).defaultFor(home), u("Yedek/"));
    EXPECT_EQ(settingKey(SettingId::ArchivePath).defaultFor(home), u("Archive/"));
    for (const SettingId folder : {SettingId::OtomatikYedeklemeDizini, SettingId::ArchivePath,
                                   SettingId::EkKartPath, SettingId::ButtonDataPath})
        EXPECT_EQ(settingKey(folder).kind, SettingKind::Folder);
    // The three blanks in the middle and the one at the end all belong to the name.
    EXPECT_EQ(settingKey(SettingId::DogumYeriXKoordinati).keyName(),
              u("Dogum Yeri   X Koordinatı "));
}

// Stored files spell these names with a closing blank; a name written without it is another
// line in the file for every program that compares names exactly.
TEST(SettingKeyTable, NamesEndingInABlankKeepIt) {
    struct Row {
        SettingId id;
        const char* section;
        const char* key;
    };
    const Row rows[] = {
        {SettingId::LutfenAktarimYapilacakKisiyiSecinizStr, "Aktarim Kisi Secimi Basligi Label ",
         "LutfenAktarimYapilacakKisiyiSeciniz"},
        {SettingId::KopyadirYukseklik, "Sistem", "Resmin Uzerine Yazilacak Metinin Y Koordinati "},
        {SettingId::DogumYeriXKoordinati, "Nufus Cuzdani", "Dogum Yeri   X Koordinatı "},
        {SettingId::DogumTarihiXKoordinati, "Nufus Cuzdani", "Dogum Tarihi X Koordinatı "},
        {SettingId::DogumYeriVeTarihiYKoordinatlari, "Nufus Cuzdani",
         "Dogum Yeri ve Tarihi Y Koordinatlari "},
    };
    // Gathered from the rows, so that the second half can demand that these five are the only
    // padded names in both lists.
    std::set<SettingId> expected;
    for (const Row& row : rows) {
        expected.insert(row.id);
        EXPECT_EQ(settingKey(row.id).sectionName(), u(row.section)) << row.key;
        EXPECT_EQ(settingKey(row.id).keyName(), u(row.key)) << row.key;
    }
    // No other row ends (or starts) in a blank.
    std::set<SettingId> found;
    // trimmed() strips white space at both ends, so a name differs from its trimmed form only if
    // it starts or ends with some.
    auto padded = [](const QString& name) { return name != name.trimmed(); };
    for (auto keys : {loadStepKeys(), onDemandKeys()})
        for (const SettingKey& key : keys)
            if (padded(key.sectionName()) || padded(key.keyName()))
                found.insert(key.id);
    EXPECT_EQ(found, expected);
}

TEST(SettingValues, FlagsIntegersAndReals) {
    for (const char* on : {"1"})
        EXPECT_TRUE(flagValue(u(on)));
    // A word, a leading zero or a leading blank leaves a flag off, and so does a number other than
    // 1.
    for (const char* off : {"0", "", "true", "yes", "01", " 1", "2"})
        EXPECT_FALSE(flagValue(u(off))) << off;

    // The whole text must be a number that fits an int. A sign is accepted; a leading blank, a
    // fraction or trailing letters give no value, and so does 99999999999, which is above
    // 2147483647.
    const std::vector<std::pair<const char*, std::optional<int>>> numbers = {
        {"0", 0},
        {"-80", -80},
        {"+7", 7},
        {"999999999", 999999999},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"2.5", std::nullopt},
        {" 5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(wholeNumber(u(text)), expected) << text;
    EXPECT_EQ(integerValue(u("x"), 10), 10);

    EXPECT_DOUBLE_EQ(realValue(u("150"), 100), 150);
    EXPECT_DOUBLE_EQ(realValue(u("12.5"), 100), 12.5);
    EXPECT_DOUBLE_EQ(realValue(u("yüz"), 100), 100);
    EXPECT_DOUBLE_EQ(realValue(u(""), 100), 100);
}

// SQLite and Jet count as file databases whatever the letter case, the blanks around the name or
// its place in the string. The other providers here, and a string that names none, count as a
// server.
TEST(SettingValues, ServerBackEndIsNamedByTheProvider) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Provider=SQLite;Data Source=/srv/DB/KIMLIK.db", false},
        {"provider = sqlite ;Data Source=x.db", false},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\P\\DB\\KIMLIK.mdb;", false},
        {"Data Source=x;Provider=MICROSOFT.JET.OLEDB.4.0", false},
        {"Provider=QPSQL;Host=sunucu;Database=kimlik", true},
        {"Provider=SQLOLEDB.1;Data Source=SUNUCU;Initial Catalog=KIMLIK", true},
        {"Data Source=SUNUCU", true},
    };
    for (const auto& [text, server] : cases)
        EXPECT_EQ(namesServerBackEnd(u(text)), server) << text;
}

using SettingReaderTest = SettingsFixture;

// The first reads find no stored key, so each returns the table's default and leaves it in the
// file, where stored() then finds it.
TEST_F(SettingReaderTest, ReadsWithTheTableDefaultAndConvertsByKind) {
    EXPECT_TRUE(readSettingFlag(m_ctx, SettingId::NufusCuzdaniniOtomatikTani));
    EXPECT_EQ(stored("Common", "Nufus Cuzdanini Otomatik Tani"), std::optional<QString>(u("1")));
    EXPECT_EQ(readSettingText(m_ctx, SettingId::MailListSqlStr), u("SELECT * FROM EMAIL_LIST"));
    // The table holds only "Yedek/"; the reader puts the data folder in front of it.
    EXPECT_EQ(readSettingText(m_ctx, SettingId::OtomatikYedeklemeDizini), home() + "Yedek/");
    EXPECT_EQ(readSettingInteger(m_ctx, SettingId::DogumYeriXKoordinati), -80);
    EXPECT_EQ(stored("Nufus Cuzdani", "Dogum Yeri   X Koordinatı "),
              std::optional<QString>(u("-80")));

    // This key is not a strict integer, so "sol" gives 112 without a message, which the empty
    // message list at the end depends on.
    store("Nufus Cuzdani", "Dogum Tarihi X Koordinatı ", "sol");
    EXPECT_EQ(readSettingInteger(m_ctx, SettingId::DogumTarihiXKoordinati), 112);
    store("Kamera", "Kamera Zoom", "80");
    EXPECT_DOUBLE_EQ(readSettingReal(m_ctx, SettingId::KameraZoom), 80);
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(SettingReaderTest, RuntimeDefaultsAndStrictIntegers) {
    EXPECT_EQ(readSettingInteger(m_ctx, SettingId::FormWidth, 1024), 1024);
    // The default passed by the caller is also the text written for the missing key.
    EXPECT_EQ(stored("Gorunum", "FormWidth"), std::optional<QString>(u("1024")));
    store("Gorunum", "FormHeight", "geniş");
    EXPECT_EQ(readSettingInteger(m_ctx, SettingId::FormHeight, 700), 700);
    // The first read finds no Tema and stores "Koyu"; the second finds that text and ignores its
    // own default. Swapping the two lines would reverse the result.
    EXPECT_EQ(readSettingText(m_ctx, SettingId::Tema, u("Koyu")), u("Koyu"));
    EXPECT_EQ(readSettingText(m_ctx, SettingId::Tema, u("Açık")), u("Koyu"));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());

    // A strict key reports the bad text, so this part must come after the check for an empty
    // message list.
    store("Mail", "Mail Sunucusu Portu", "abc");
    EXPECT_EQ(readSettingInteger(m_ctx, SettingId::MailSmtpPort), 25);
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{u("Ayar değeri sayı değil: [Mail] Mail Sunucusu Portu = abc. Varsayılan "
                            "değer (25) kullanılıyor.")});
}

TEST_F(SettingReaderTest, NamesWithAClosingBlankAreWrittenWithIt) {
    readSettingText(m_ctx, SettingId::KopyadirYukseklik);
    readSettingText(m_ctx, SettingId::LutfenAktarimYapilacakKisiyiSecinizStr);
    // Comparing raw bytes shows the blank itself, before the equals sign and before the closing
    // bracket. The sections stand in the order of the two reads.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[Sistem]\nResmin Uzerine Yazilacak Metinin Y Koordinati =\n\n"
                         "[Aktarim Kisi Secimi Basligi Label ]\n"
                         "LutfenAktarimYapilacakKisiyiSeciniz=Lutfen Aktarim Yapilacak Kisiyi "
                         "Seciniz\n"));
}

TEST_F(SettingReaderTest, ASaveModeOutsideOneTwoThreeIsReportedAndTheDefaultUsed) {
    const char* key = "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)";
    // Each pair is the stored text and the value used. "12" starts with a valid digit and is still
    // refused, so the whole text has to match a choice.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1", "1"}, {"2", "2"}, {"3", "3"},  {"4", "1"},
        {"0", "1"}, {"", "1"},  {"12", "1"}, {"Normal", "1"},
    };
    // The loop variable hides the fixture's stored() method, hence this->stored at the end of the
    // loop.
    for (const auto& [stored, used] : cases) {
        SCOPED_TRACE(stored);
        // Messages pile up over the loop, so only those past this count belong to the current
        // case.
        const qsizetype before = m_dialogs.messages().size();
        store("Resim", key, stored);
        EXPECT_EQ(readSettingText(m_ctx, SettingId::ResimKaydetmeMetodu), u(used));
        if (u(stored) == u(used)) {
            EXPECT_TRUE(m_dialogs.messages().mid(before).isEmpty());
        } else {
            EXPECT_EQ(m_dialogs.messages().mid(before),
                      QStringList{u("Ayar değeri geçersiz: [Resim] ") + u(key) + " = " + u(stored) +
                                  u(". Geçerli değerler: 1, 2, 3. Varsayılan değer (1) "
                                    "kullanılıyor.")});
        }
        // The file keeps the text for the person to mend.
        EXPECT_EQ(this->stored("Resim", key), std::optional<QString>(u(stored)));
    }
}

TEST_F(SettingReaderTest, AMistypedSaveModeStillKeepsTheImage) {
    store("Resim", "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)", "4");
    load();
    EXPECT_EQ(settings().ResimKaydetmeMetodu, u("1"));
    EXPECT_EQ(m_dialogs.messages().size(), 1);
    QImage page(64, 48, QImage::Format_RGB888);
    page.fill(Qt::white);
    const QString path = ResmiKaydet(m_ctx, page, QDateTime(QDate(2015, 3, 7), QTime(10, 30, 20)));
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(SettingReaderTest, ArchiveFolderOfADay) {
    // Month and day are not padded with zeros: 7 March 2015 gives 2015/3/7/.
    EXPECT_EQ(datePath(QDate(2015, 3, 7)), u("2015/3/7/"));
    EXPECT_EQ(datePath(QDate(2015, 12, 25)), u("2015/12/25/"));
    // The flag for dated folders is still at its default of 0, so only the base folder comes back.
    // Each store below changes one input, and the next call must already see it.
    EXPECT_EQ(archivePath(m_ctx, QDate(2015, 5, 9)), home() + "Archive/");
    store("Common", "Archive\\YYYY\\MM\\DD\\ klasorunu kullan", "1");
    EXPECT_EQ(archivePath(m_ctx, QDate(2015, 5, 9)), home() + "Archive/2015/5/9/");
    // An absolute path is used as it stands, without the data folder in front.
    store("Common", "ArchivePath", "/mnt/arsiv/");
    EXPECT_EQ(archivePath(m_ctx, QDate(2015, 5, 9)), u("/mnt/arsiv/2015/5/9/"));
}

} // namespace
} // namespace vardelto
