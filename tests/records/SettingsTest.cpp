/*
 * Compares the whole settings load with literal tables: what a first start writes to the files,
 * what it leaves in the record, and how texts stored by hand change both. The tests store texts
 * through the fixture, call load(), and then look at the record with settings() and at the files
 * with stored() or readBytes(). A load also writes the keys it misses, so later loads in the same
 * test find those texts instead of the defaults. Expected names and values are typed out here,
 * apart from the key table, so that a changed row there shows up as a failure.
 */
#include "core/SettingKeys.h"
#include "records/SettingsTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace vardelto {
namespace {

// The main sequence, the passport one and that of the first person all start with this text, so it
// is kept once and used in several rows.
const char* const kKeySequence =
    "{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}[PASS_UYRUK]{TAB}[BELGETIPI]{TAB}[PASS_NO]{TAB}[TCNO]{TAB}"
    "[SERINO]{TAB}{TAB}{TAB}{TAB}[PASS_CINSIYET]{TAB}[DOGUMTARIHI]{TAB}[DOGUMYERI]{TAB}[BABAADI]"
    "{TAB}[ANAADI]{TAB}[PASS_UYRUK]{TAB}[NKO_IL]{TAB}[NKO_ILCE]{TAB}[NKO_MAHALLEKOY]";

// One expected entry of an ini file. Blanks inside the names and at their ends count, so they must
// not be tidied.
struct StoredKey {
    const char* section;
    const char* key;
    const char* value; // "<home>" stands for the data folder
};

// Typed from the settings documentation, odd blanks and legends included.
const StoredKey kFirstStartKeys[] = {
    {"Kimlik Veritabani", "Connection String", "Provider=SQLite;Data Source=DB/KIMLIK.db"},
    {"Konaklama", "Konaklama Liste Sql", ""},
    {"Genel", "Ziyaretçi Sistemi Modu", "0"},
    {"Kamera", "Kamera Zoom", "100"},
    {"KKarti", "Kart No", "1,16"},
    {"KKarti", "Kart Son Kullanma Tarihi", "17,4"},
    {"Genel", "Acilista Hizli ModAktif", "1"},
    {"Genel", "Taninmayan Kimlikleri Sectir", "1"},
    {"Scanner", "Scanner Kontrol Sure dk Aralıgı", "200"},
    {"Rezervasyon", "Misafir Adres Bilgilerine Nufus Kayıt IL ve ILCE yi aktar", "1"},
    {"Aktarim", "Aktarırken TusDizinineGore Gonder", "0"},
    {"Mail", "Konu", "Ziyaret Sistemi"},
    {"Mail", "Mail Sunucusu Portu", "25"},
    {"Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)", "4"},
    {"Resim", "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)", "1"},
    {"Resim", "Kac Dakika Sonrasinda Gorulemez", "999999999"},
    {"Cinsiyet", "Erkek İsimleri", ""},
    {"Aktarim", "SendKeys den  Once Gonder", "^A{DEL}"},
    {"Aktarim", "SendKeys den Sonra Gonder", "~"},
    {"Aktarim", "Tus Dizini", kKeySequence},
    {"Aktarim", "Tus Dizini Pasaport", kKeySequence},
    {"Tus Diziniyle Aktarim", "1.Kisi Icin Tus Dizini", kKeySequence},
    {"Tus Diziniyle Aktarim", "2.Kisi Icin Tus Dizini", ""},
    {"Aktarim Kisi Secimi Basligi Label ", "LutfenAktarimYapilacakKisiyiSeciniz",
     "Lutfen Aktarim Yapilacak Kisiyi Seciniz"},
    {"Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi3", "&3. Kişi"},
    {"Tus Diziniyle Aktarim", "Nufus Cuzdani Secilen Kisi", "1"},
    {"Tus Diziniyle Aktarim", "PasaportSecilenKisi", "3"},
    {"Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", "-1"},
    {"Aktarim", "Aktarmadan Önce CAPSLOCK Tusunu Basılı Yap", "1"},
    {"Aktarim", "SendKeys den Sonra Bekleme Suresi", "20"},
    {"Mail List Veritabani", "ConnectionStr", ""},
    {"Sistem", "Resmin Uzerine Yazilacak Metin", "KOPYADIR"},
    {"Sistem", "Resmin Uzerine Yazilacak Metinin Y Koordinati ", ""},
    {"Otel Veritabani", "Misafir Update Stored Procedure", "Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID"},
    {"OCR", "VarsayilanDil", "Turkish"},
    {"Aktarim", "Nufus Cuzdani Arka  Ref Alani", "MAHALLE"},
    {"Scanner", "Default Resolution", "300"},
    {"Aktarim", "Nufus Cuzdani ArkaRef Alani YMAX", "160"},
    {"Aktarim", "ÜÇÖİŞĞ ile UCOSIG ile degistir", "0"},
    {"Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", "0"},
    {"Tarama Sonrası", "Otomatik Forma Gonder", "0"},
    {"Common", "EkKartPath", "EkKart/"},
    {"ButtonData", "ButtonData Path", "Button_Data/JPEG"},
    {"Common", "Tarih Ayiraci", "."},
    {"Common", "Otomatik aktarilacak kimlikturleri", "PASAPORT"},
    {"Aktarim", "Dogum Tarihinde . veya / gönderme", "1"},
    {"OCR", "Hassas Profile", "DocumentArchiving_Accuracy"},
    {"OCR", "Kimlik Tipi Secimi İçin Min Skor %", "65"},
    {"Sistem", "Acilista Sifre Sor (V4 Icin)", "0"},
    {"Reserved", "Veritabani Guncellemeleri Yapildi 2", "0"},
    {"Reserved", "Veritabani Guncellemeleri Yapildi 4", "0"},
    {"AutoUpgrade", "Otomatik guncelleme dosyasi", ""},
    {"Aktarim", "Aktarimdan Sonra Kopyadir Muhru 1 Sorulsun 2 Vurulsun", "0"},
    // Read on the way by the archive folder and the built-in definitions.
    {"Common", "ArchivePath", "Archive/"},
    {"Common", "Archive\\YYYY\\MM\\DD\\ klasorunu kullan", "0"},
    {"Kimlik Ref Alanlari", "Ehliyet", "DRIVING"},
    {"Kimlik Ref Alanlari", "ehliyet Arka", "TIBBEN"},
    {"Ehliyet KIMLIK DEFAULTS", "BELGE TIPI", "Sürücü Belgesi"},
    {"Ehliyet KIMLIK DEFAULTS", "UYRUK", "TUR"},
    {"ehliyet ARKA KIMLIK DEFAULTS", "BELGE TIPI", ""},
    {"ehliyet ARKA KIMLIK DEFAULTS", "UYRUK", "TUR"},
};

// Entries the load adds to the definitions file, not to the main one. The four numbers of a region
// are stored and compared as one text.
const StoredKey kBuiltInRegions[] = {
    {"Ehliyet", "ERef", "183,56,253,72"},
    {"Ehliyet", "EDIT_ADI", "199,91,461,114"},
    {"Ehliyet", "EDIT_SOYADI", "196,126,464,147"},
    {"Ehliyet Arka", "ERef", "147,33,179,39"},
    {"Ehliyet Arka", "EDIT_NKO_IL", "188,95,436,116"},
    {"Ehliyet Arka", "EDIT_NKO_MAHALLEKOY", "130,116,436,143"},
    {"Ehliyet Arka", "EDIT_NKO_CILTNO", "78,141,179,165"},
    {"Ehliyet Arka", "EDIT_NKO_AILESIRANO", "227,145,290,168"},
    {"Ehliyet Arka", "EDIT_NKO_SIRANO", "333,145,440,166"},
    {"Ehliyet Arka", "EDIT_BABAADI", "103,166,242,186"},
    {"Ehliyet Arka", "EDIT_ANAADI", "299,167,445,189"},
    {"Ehliyet Arka", "EDIT_DOGUMYERI", "154,194,327,220"},
};

using SettingsLoadTest = SettingsFixture;

TEST_F(SettingsLoadTest, FirstStartWritesEveryKeyWithItsDefaultAndMakesTheFolders) {
    load();
    // The defaults have to pass the load's own checks on strict numbers and limited choices;
    // otherwise the very first start would greet the user with messages.
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join('\n').toStdString();

    for (const StoredKey& expected : kFirstStartKeys) {
        SCOPED_TRACE(std::string(expected.section) + " / " + expected.key);
        QString value = u(expected.value);
        value.replace(QLatin1String("<home>"), home());
        EXPECT_EQ(stored(expected.section, expected.key), std::optional<QString>(value));
    }
    // Secrets are written into the private file instead.
    for (const SettingKey& key : loadStepKeys()) {
        // Each row names its own file. Only the presence of the key is asked here, which covers
        // every row of the load step, while the literal table above also fixes the texts.
        const QString file = key.file == SettingFile::Private ? privatePath() : iniPath();
        EXPECT_TRUE(stored(file, key.sectionName(), key.keyName()).has_value())
            << key.section << " / " << key.key;
    }
    for (const StoredKey& expected : kBuiltInRegions) {
        EXPECT_EQ(stored(definitionsPath(), u(expected.section), u(expected.key)),
                  std::optional<QString>(u(expected.value)))
            << expected.section << " / " << expected.key;
    }
    for (const char* folder : {"Config", "temp", "Archive"})
        EXPECT_TRUE(QFileInfo(home() + u(folder)).isDir()) << folder;
}

TEST_F(SettingsLoadTest, FirstStartFillsTheRecordWithTheDefaults) {
    load();
    const Settings& s = settings();
    EXPECT_FALSE(s.UseSQLServer);
    EXPECT_EQ(s.AktarimMetodu, u("4"));
    EXPECT_EQ(s.TusDizini, u(kKeySequence));
    // No passport sequence is stored yet, so it takes the main one.
    EXPECT_EQ(s.TusDizini2, s.TusDizini);
    // The list has five entries, one per person; only the first gets a sequence and the other four
    // stay empty.
    EXPECT_EQ(s.KisiyeGoreTusDizinleri, QStringList({s.TusDizini, "", "", "", ""}));
    EXPECT_EQ(s.Kisi1Str, u("&1. Kişi"));
    EXPECT_EQ(s.MailSmtpPort, 25);
    EXPECT_EQ(s.TaramaRenkModu, -1);
    EXPECT_EQ(s.EskiResimleriGostermeSuresi, 999999999);
    // This is the default written to the new file. The fallback for text that is not a number is
    // 10.
    EXPECT_EQ(s.SendKeysBeklemeSuresi, 20);
    EXPECT_DOUBLE_EQ(s.KameraZoom, 100);
    EXPECT_DOUBLE_EQ(s.dpi, 300);
    // The file holds a percentage and the record a fraction: 65 becomes 65 / 100 = 0.65.
    EXPECT_DOUBLE_EQ(s.MinScore, 0.65);
    EXPECT_TRUE(s.AcilistaHizliModAktif);
    EXPECT_FALSE(s.ZiyaretciModu);
    EXPECT_FALSE(s.GiristeKullaniciSor);
    // The literal is exactly 40 characters long, so a change to it needs a matching change to the
    // count.
    EXPECT_EQ(s.ResSQL.left(40), u("SELECT ODANO,SIRA,REZKISI.AD,REZKISI.SOY"));
    EXPECT_TRUE(s.CINSQL.contains(QLatin1String("RES.DURUM='I'")));
    EXPECT_EQ(s.tempFolder, home() + "temp/");
    EXPECT_EQ(s.OCRImageFile, home() + "temp/LastOCRImage");
    EXPECT_EQ(s.configFolder, home() + "Config/");
    const QString config = home() + "Config/";
    // Both lists must keep the same order, because each path is compared with the one at the same
    // place. The first six lie in the Config folder; VardeltoIni lies directly in the data folder.
    EXPECT_EQ(QStringList({s.KimlikAktarIni, s.KimlikAktar2Ini, s.KimlikTanimIni, s.WebAktarimIni,
                           s.BarkodluKimlikTanimIni, s.UserConfigIni, s.VardeltoIni}),
              QStringList({config + "KimlikAktar1.cfg", config + "KimlikAktar2.cfg",
                           config + "KimlikTanim.cfg", config + "WebAktarim.cfg",
                           config + "BarkodluKimlikTanim.cfg", config + "UserConfig.Ini",
                           home() + "Vardelto.Ini"}));
}

// The old flags switched on in the file before the load, and the method number they must lead to.
struct MethodCase {
    std::vector<const char*> flagsOn; // keys of section "Aktarim" set to 1
    const char* method;
};

TEST_F(SettingsLoadTest, TransferMethodOfAnOlderFileFollowsItsOldFlags) {
    // The old flags have a rank: web beats key sequence, and key sequence beats SendKeys. So
    // SendKeys with key sequence gives 5, and key sequence with web gives 1. KeyStroke alone gives
    // 4, the same as no flag at all.
    const std::vector<MethodCase> cases = {
        {{}, "4"},
        {{"Web Sayfasina Aktarim Yapilacak"}, "1"},
        {{"Aktarırken TusDizinineGore Gonder"}, "5"},
        {{"Aktarırken KeyStroke Gonder"}, "4"},
        {{"Aktarırken SendKeys Ile Gonder"}, "3"},
        {{"Aktarırken SendKeys Ile Gonder", "Aktarırken TusDizinineGore Gonder"}, "5"},
        {{"Aktarırken TusDizinineGore Gonder", "Web Sayfasina Aktarim Yapilacak"}, "1"},
    };
    const char* methodKey = "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)";
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.method);
        // The load of the case before has written a method, and a stored method wins over the
        // flags, so each case must start without the file.
        QFile::remove(iniPath());
        for (const char* flag : c.flagsOn)
            store("Aktarim", flag, "1");
        load();
        EXPECT_EQ(settings().AktarimMetodu, u(c.method));
        EXPECT_EQ(stored("Aktarim", methodKey), std::optional<QString>(u(c.method)));
    }
    // A method already in the file stays, whatever the old flags say.
    store("Aktarim", methodKey, "2");
    load();
    EXPECT_EQ(settings().AktarimMetodu, u("2"));
}

TEST_F(SettingsLoadTest, KeySequencesFollowTheMainOneAndTheMailListKeepsItsConnection) {
    // The passport sequence is left out of the file on purpose. It must then take this text, not
    // the built-in sequence.
    store("Aktarim", "Tus Dizini", "[ADI]{TAB}[SOYADI]");
    store("Tus Diziniyle Aktarim", "1.Kisi Icin Tus Dizini", "[TCNO]");
    // Set in the record and not in the file: the load uses the connection already held there as
    // the default for the missing key and writes it out. With an empty record, as on a first
    // start, it writes an empty text.
    m_ctx.settings.MailCStr = u("Provider=QPSQL;Host=liste");
    load();
    EXPECT_EQ(settings().TusDizini2, u("[ADI]{TAB}[SOYADI]"));
    EXPECT_EQ(stored("Aktarim", "Tus Dizini Pasaport"),
              std::optional<QString>(u("[ADI]{TAB}[SOYADI]")));
    // The first person has a stored sequence, which wins over the main one.
    EXPECT_EQ(settings().KisiyeGoreTusDizinleri.value(0), u("[TCNO]"));
    EXPECT_EQ(settings().MailCStr, u("Provider=QPSQL;Host=liste"));
    EXPECT_EQ(stored("Mail List Veritabani", "ConnectionStr"),
              std::optional<QString>(u("Provider=QPSQL;Host=liste")));
}

struct KindCase {
    const char* section;
    const char* key;
    const char* text;
    // Holds the assertion itself instead of an expected value, because the members differ in type.
    std::function<void(const Settings&)> check;
};

TEST_F(SettingsLoadTest, EachKindConvertsTheStoredText) {
    // A flag is on only for "1". For the key choice, 7 falls back to 0 while -1 and 3 are kept,
    // and a resolution of 0 is refused just like "abc". The score "80" becomes 0.8, but "%80" is
    // not a number and gives the default 0.65. The flag for asking a password at the start stays
    // off although it is stored as "1", because no hotel database is set.
    const std::vector<KindCase> cases = {
        {"Genel", "Acilista Hizli ModAktif", "1",
         [](auto& s) { EXPECT_TRUE(s.AcilistaHizliModAktif); }},
        {"Genel", "Acilista Hizli ModAktif", "true",
         [](auto& s) { EXPECT_FALSE(s.AcilistaHizliModAktif); }},
        {"Genel", "Acilista Hizli ModAktif", "yes",
         [](auto& s) { EXPECT_FALSE(s.AcilistaHizliModAktif); }},
        {"Genel", "Acilista Hizli ModAktif", "01",
         [](auto& s) { EXPECT_FALSE(s.AcilistaHizliModAktif); }},
        {"Genel", "Acilista Hizli ModAktif", "",
         [](auto& s) { EXPECT_FALSE(s.AcilistaHizliModAktif); }},
        {"Mail", "Konu", "", [](auto& s) { EXPECT_EQ(s.MailSubject, QString()); }},
        {"KKarti", "Kart No", "xyz123", [](auto& s) { EXPECT_EQ(s.KKartNo, u("1,16")); }},
        {"Scanner", "Default Resolution", "0", [](auto& s) { EXPECT_DOUBLE_EQ(s.dpi, 300); }},
        {"Scanner", "Default Resolution", "abc", [](auto& s) { EXPECT_DOUBLE_EQ(s.dpi, 300); }},
        {"Scanner", "Default Resolution", "600", [](auto& s) { EXPECT_DOUBLE_EQ(s.dpi, 600); }},
        {"Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", "7",
         [](auto& s) { EXPECT_EQ(s.AktarimTusuSecimi, 0); }},
        {"Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", "-1",
         [](auto& s) { EXPECT_EQ(s.AktarimTusuSecimi, -1); }},
        {"Common", "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)", "3",
         [](auto& s) { EXPECT_EQ(s.AktarimTusuSecimi, 3); }},
        {"OCR", "Kimlik Tipi Secimi İçin Min Skor %", "80",
         [](auto& s) { EXPECT_DOUBLE_EQ(s.MinScore, 0.8); }},
        {"OCR", "Kimlik Tipi Secimi İçin Min Skor %", "%80",
         [](auto& s) { EXPECT_DOUBLE_EQ(s.MinScore, 0.65); }},
        {"Aktarim", "SendKeys den Sonra Bekleme Suresi", "abc",
         [](auto& s) { EXPECT_EQ(s.SendKeysBeklemeSuresi, 10); }},
        {"Aktarim", "SendKeys den Sonra Bekleme Suresi", "35",
         [](auto& s) { EXPECT_EQ(s.SendKeysBeklemeSuresi, 35); }},
        {"Kamera", "Kamera Zoom", "abc", [](auto& s) { EXPECT_DOUBLE_EQ(s.KameraZoom, 100); }},
        {"Kamera", "Kamera Zoom", "12.5", [](auto& s) { EXPECT_DOUBLE_EQ(s.KameraZoom, 12.5); }},
        {"Sistem", "Acilista Sifre Sor (V4 Icin)", "1",
         [](auto& s) { EXPECT_FALSE(s.GiristeKullaniciSor); }},
        {"Kimlik Veritabani", "Connection String", "Provider=QPSQL;Host=sunucu;Database=kimlik",
         [](auto& s) { EXPECT_TRUE(s.UseSQLServer); }},
        {"Kimlik Veritabani", "Connection String",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb",
         [](auto& s) { EXPECT_FALSE(s.UseSQLServer); }},
    };
    // A complete file made once, so that each case loads without writing every key anew.
    load();
    // Written back before each case, so that one key at a time differs from the complete file and
    // the text of the case before does not linger.
    const QByteArray complete = readBytes(iniPath());
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(complete);
        // QFile buffers its writes, so the file is closed before store() and load() open it by
        // name.
        file.close();
        store(c.section, c.key, c.text);
        load();
        c.check(settings());
    }
    // None of these keys is a strict integer, so unusable texts are replaced without a message.
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

// A setting is one row of the key table: a value written by hand reaches the settings record
// through the row's destination alone, for every row of the load step that names one.
TEST_F(SettingsLoadTest, EveryRowWithADestinationFillsItsMember) {
    // The row and the text stored for it, kept so that a single load can be checked for all rows
    // afterwards.
    struct Written {
        const SettingKey* key;
        QString text;
    };
    std::vector<Written> written;
    // Goes into the numbers and free texts below, so that such rows get different values and a row
    // tied to the wrong member of the same type is noticed.
    int n = 0;
    for (const SettingKey& key : loadStepKeys()) {
        // A monostate destination means that the row fills no member by itself, so there is
        // nothing to compare.
        if (std::holds_alternative<std::monostate>(key.to))
            continue;
        ++n;
        QString text;
        switch (key.kind) {
        case SettingKind::Flag:
            // The opposite of the default, so that a flag which never reaches its member cannot
            // pass by chance.
            text = QString::fromUtf8(key.defaultText) == u"1" ? QStringLiteral("0")
                                                              : QStringLiteral("1");
            break;
        case SettingKind::StrictInteger:
        case SettingKind::Integer:
            // The third row with a destination would get 4703, for example.
            text = QString::number(4700 + n);
            break;
        case SettingKind::Real:
            // The half shows that the fraction survives the load: n = 3 gives 43.5.
            text = QString::number(40 + n) + QStringLiteral(".5");
            break;
        default:
            // A key that takes only some values gets the last of them.
            text = key.choices ? QString::fromUtf8(key.choices).section(u'|', -1)
                               : QStringLiteral("değer %1").arg(n);
        }
        store(key.section, key.key, text.toUtf8().constData());
        written.push_back({&key, text});
    }
    // Guards against a hollow success: if few rows named a destination, the loop below would check
    // next to nothing and still pass.
    ASSERT_GT(written.size(), 100u);
    load();
    for (const Written& w : written) {
        SCOPED_TRACE(w.key->key);
        // std::visit passes the row's member pointer in its own type, and if constexpr keeps only
        // the branch for that type, as the other comparisons would not compile. The expected value
        // is worked out with Qt's own conversions and not with the converters of the settings
        // code.
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                if constexpr (std::is_same_v<Member, bool Settings::*>) {
                    EXPECT_EQ(settings().*member, w.text == u"1");
                } else if constexpr (std::is_same_v<Member, int Settings::*>) {
                    EXPECT_EQ(settings().*member, w.text.toInt());
                } else if constexpr (std::is_same_v<Member, double Settings::*>) {
                    EXPECT_DOUBLE_EQ(settings().*member, w.text.toDouble());
                } else if constexpr (std::is_same_v<Member, QString Settings::*>) {
                    // A folder is read as a path of the data folder.
                    EXPECT_TRUE((settings().*member).endsWith(w.text))
                        << (settings().*member).toStdString();
                }
            },
            w.key->to);
    }
}

TEST_F(SettingsLoadTest, TheMailPasswordLivesInThePrivateFileAndAnOldOneIsCarriedThere) {
    // An older file has the password in the main ini. The quote inside it checks that the text is
    // carried over unchanged.
    store("Mail", "Hesap Parolasi", "eski-Parola'1");
    load();
    // The load that moves the password must also deliver it to the record, not only the one after.
    EXPECT_EQ(settings().MailPassword, u("eski-Parola'1"));
    EXPECT_EQ(stored(privatePath(), u("Mail"), u("Hesap Parolasi")),
              std::optional<QString>(u("eski-Parola'1")));
    // Searching the raw bytes makes sure that no copy is left in the main file under any name.
    EXPECT_FALSE(readBytes(iniPath()).contains("eski-Parola"));

    // From now on the private file is the one read, and it is changed there.
    m_ctx.ini.WriteIniFile(privatePath(), u("Mail"), u("Hesap Parolasi"), u("yeni"));
    load();
    EXPECT_EQ(settings().MailPassword, u("yeni"));
    // The new password must not be written back to the main file either.
    EXPECT_FALSE(readBytes(iniPath()).contains("yeni"));
}

TEST_F(SettingsLoadTest, AnOldMailPasswordStaysWhereItWasWhileThePrivateFileCannotTakeIt) {
    store("Mail", "Hesap Parolasi", "eski");
    // A folder in the private file's place: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(privatePath()));
    load();
    // The old line may go only once the private file has taken the text. If it were removed
    // regardless, this password would be lost, since no other file holds it.
    EXPECT_EQ(stored("Mail", "Hesap Parolasi"), std::optional<QString>(u("eski")));
}

TEST_F(SettingsLoadTest, SentinelTextIsOverwrittenWithTheDefault) {
    // The whole text "xyz123" counts as no value and gives way to the default, in the record and
    // in the file. "xyz1234" only begins with it and is kept, so the comparison must not be
    // loosened to a prefix.
    store("KKarti", "Kart No", "xyz123");
    store("Genel", "Sube Adi", "xyz1234");
    load();
    EXPECT_EQ(settings().KKartNo, u("1,16"));
    EXPECT_EQ(stored("KKarti", "Kart No"), std::optional<QString>(u("1,16")));
    EXPECT_EQ(settings().SubeAdi, u("xyz1234"));
}

TEST_F(SettingsLoadTest, LoginAtStartNeedsTheHotelDatabase) {
    // The flag alone is not enough: the same "1" without a hotel connection leaves
    // GiristeKullaniciSor false in the conversion cases above. Both entries are needed here.
    store("Sistem", "Acilista Sifre Sor (V4 Icin)", "1");
    store("Otel Veritabani", "ConnectionStr", "Provider=QPSQL;Host=otel");
    load();
    EXPECT_TRUE(settings().GiristeKullaniciSor);
}

TEST_F(SettingsLoadTest, ASecondLoadSeesTheEditedFile) {
    load();
    // The first load has put the defaults into the file, so these stores replace existing texts,
    // and the second load must read the file again and not keep its earlier values.
    store("Genel", "Sube Adi", "Kuzey");
    store("Scanner", "Default Resolution", "200");
    store("Mail", "Mail Sunucusu Portu", "587");
    // Once the passport sequence has a text of its own, it no longer follows the main one.
    store("Aktarim", "Tus Dizini Pasaport", "[PASS_NO]");
    load();
    EXPECT_EQ(settings().SubeAdi, u("Kuzey"));
    EXPECT_DOUBLE_EQ(settings().dpi, 200);
    EXPECT_EQ(settings().MailSmtpPort, 587);
    EXPECT_EQ(settings().TusDizini2, u("[PASS_NO]"));
    // A built-in definition added by the first load must come through the second one unchanged.
    EXPECT_EQ(stored("Kimlik Ref Alanlari", "Ehliyet"), std::optional<QString>(u("DRIVING")));
}

} // namespace
} // namespace vardelto
