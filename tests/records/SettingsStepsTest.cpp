/*
 * Runs the settings load and checks what it does besides filling the record: reporting numbers it
 * cannot read, copying an old mapping file, making folders, adding built-in definitions and
 * running the register upgrades. The tests with a case table call InidenAyarlariOku on a new
 * folder, dialogs object and context for each case, so no file or message reaches the next one.
 * The others share one fixture context per test through store(), load() and stored(). In both, the
 * files must be prepared before the load, which reads them and writes what is missing.
 */
#include "core/Clock.h"
#include "records/SettingsTestSupport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace vardelto {
namespace {

// Makes the parent folder first, because QFile creates a file but no folders. A failed ASSERT
// returns from this helper only; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

using SettingsStepsTest = SettingsFixture;

struct StrictCase {
    const char* section;
    const char* key;
    const char* text;
    const char* message;
    // Picks the member to compare, since each case looks at a different one.
    std::function<int(const Settings&)> value;
    int expected;
};

TEST_F(SettingsStepsTest, NonNumberInAStrictIntegerIsReportedAndTheLoadGoesOn) {
    // The texts cover letters, a word, an empty text and a fraction. An empty text is not taken
    // for a missing key: it is reported as well, with nothing after the equals sign.
    const std::vector<StrictCase> cases = {
        {"Mail", "Mail Sunucusu Portu", "abc",
         "Ayar değeri sayı değil: [Mail] Mail Sunucusu Portu = abc. Varsayılan değer (25) "
         "kullanılıyor.",
         [](const Settings& s) { return s.MailSmtpPort; }, 25},
        {"Tus Diziniyle Aktarim", "Nufus Cuzdani Secilen Kisi", "bir",
         "Ayar değeri sayı değil: [Tus Diziniyle Aktarim] Nufus Cuzdani Secilen Kisi = bir. "
         "Varsayılan değer (1) kullanılıyor.",
         [](const Settings& s) { return s.NufusCuzdaniSecilenKisi; }, 1},
        {"Tus Diziniyle Aktarim", "PasaportSecilenKisi", "",
         "Ayar değeri sayı değil: [Tus Diziniyle Aktarim] PasaportSecilenKisi = . Varsayılan "
         "değer (3) kullanılıyor.",
         [](const Settings& s) { return s.PasaportSecilenKisi; }, 3},
        {"Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", "2.5",
         "Ayar değeri sayı değil: [Tarama] Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB = 2.5. "
         "Varsayılan değer (-1) kullanılıyor.",
         [](const Settings& s) { return s.TaramaRenkModu; }, -1},
    };
    for (const StrictCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The context is built from the dialogs and the folder, so both are declared before it and
        // outlive it.
        RecordingDialogs dialogs;
        QTemporaryDir dir;
        AppContext ctx(DataFolder(dir.path()), dialogs, m_status);
        ctx.ini.WriteIniFile(QStringLiteral("Vardelto"), u(c.section), u(c.key), u(c.text));
        // Differs from the default "KOPYADIR", so the check on KOPYADIRStr proves that the text
        // came from the file.
        ctx.ini.WriteIniFile(QStringLiteral("Vardelto"), QStringLiteral("Sistem"),
                             QStringLiteral("Resmin Uzerine Yazilacak Metin"),
                             QStringLiteral("SURET"));

        // No upgrade hooks are passed, so the bad number is the only thing that may raise a
        // message; the list compared next must hold exactly one.
        InidenAyarlariOku(ctx, {});

        EXPECT_EQ(dialogs.messages(), QStringList{u(c.message)});
        EXPECT_EQ(c.value(ctx.settings), c.expected);
        // Every key after it is still loaded and every folder made.
        EXPECT_EQ(ctx.settings.AktarimMetodu, u("4"));
        EXPECT_EQ(ctx.settings.KOPYADIRStr, u("SURET"));
        EXPECT_EQ(ctx.settings.VarsayilanDil, u("Turkish"));
        EXPECT_TRUE(ctx.settings.HataliOlanlariGoster);
        EXPECT_EQ(ctx.settings.KopyadirEtiketi, u("0"));
        for (const char* folder : {"Config", "temp", "Archive"})
            EXPECT_TRUE(QFileInfo(dir.filePath(u(folder))).isDir()) << folder;
        // The person's text is left in the file for them to mend.
        EXPECT_EQ(IniDocument::fromBytes(readBytes(dir.filePath("Vardelto.Ini")))
                      .value(u(c.section), u(c.key)),
                  std::optional<QString>(u(c.text)));
    }
}

// Three loads meet three states: only the old file exists and is copied, both exist and neither
// changes, or both are gone and none is made.
TEST_F(SettingsStepsTest, OldMappingFileIsCopiedOnlyWhenTheNewOneIsMissing) {
    const QString oldMapping = home() + "Config/PostInfo2.cfg";
    const QString mapping = home() + "Config/KimlikAktar1.cfg";
    writeBytes(oldMapping, "[EDIT_ADI]\nClass=Edit 1;2\n");
    load();
    EXPECT_EQ(readBytes(mapping), QByteArray("[EDIT_ADI]\nClass=Edit 1;2\n"));

    // The two files now differ from each other and from the first copy, so a copy in either
    // direction would show.
    writeBytes(oldMapping, "[EDIT_ADI]\nClass=Edit 9\n");
    writeBytes(mapping, "[EDIT_SOYADI]\nClass=Edit 3\n");
    load();
    EXPECT_EQ(readBytes(mapping), QByteArray("[EDIT_SOYADI]\nClass=Edit 3\n"));
    EXPECT_EQ(readBytes(oldMapping), QByteArray("[EDIT_ADI]\nClass=Edit 9\n"));

    QFile::remove(oldMapping);
    QFile::remove(mapping);
    load();
    EXPECT_FALSE(QFile::exists(mapping));
}

TEST_F(SettingsStepsTest, DatedArchiveFolderAndAnArchiveElsewhereAreCreated) {
    const QString elsewhere = home() + "disk/resimler/";
    // Stored before the load, which takes the place of the archive folder from this key.
    store("Common", "ArchivePath", elsewhere.toUtf8().constData());
    store("Common", "Archive\\YYYY\\MM\\DD\\ klasorunu kullan", "1");
    const QDate today = Clock::today();
    load();
    const QString dated =
        elsewhere +
        QStringLiteral("%1/%2/%3/").arg(today.year()).arg(today.month()).arg(today.day());
    EXPECT_TRUE(QFileInfo(dated).isDir()) << dated.toStdString();
    // With the archive elsewhere, the default Archive folder must not appear in the data folder as
    // well.
    EXPECT_FALSE(QFileInfo(home() + "Archive").exists());
}

TEST_F(SettingsStepsTest, BuiltInDefinitionsKeepWhatTheUserChanged) {
    // One value is set in the main file and one in the definitions file; the load may only add the
    // names missing beside them.
    store("Kimlik Ref Alanlari", "Ehliyet", "SURUCU");
    m_ctx.ini.WriteIniFile(definitionsPath(), "Ehliyet", "EDIT_ADI", "1,2,3,4");
    load();
    EXPECT_EQ(stored("Kimlik Ref Alanlari", "Ehliyet"), std::optional<QString>(u("SURUCU")));
    // Asked for in capitals although it is written as "ehliyet Arka": the lookup ignores letter
    // case.
    EXPECT_EQ(stored("KIMLIK REF ALANLARI", "EHLIYET ARKA"), std::optional<QString>(u("TIBBEN")));
    EXPECT_EQ(stored(definitionsPath(), "Ehliyet", "EDIT_ADI"),
              std::optional<QString>(u("1,2,3,4")));
    // This key is filled in although its section already existed, so missing definitions are added
    // key by key and not by whole sections.
    EXPECT_EQ(stored(definitionsPath(), "Ehliyet", "EDIT_SOYADI"),
              std::optional<QString>(u("196,126,464,147")));
}

// Each hook records its call and answers as told: no value for success, else an error text.
struct UpgradeScript {
    std::vector<int> calls;
    // Indexed by upgrade number minus 2, so upgrade 4 answers with answers[2].
    std::optional<QString> answers[3];

    // The hooks keep a pointer to this script and a reference to ctx, so both must live until the
    // load has called them.
    RegisterUpgrades hooks(const AppContext& ctx) {
        auto hook = [this, &ctx](int number) {
            return [this, &ctx, number]() {
                // The settings read before the upgrades are already in place.
                EXPECT_EQ(ctx.settings.VarsayilanDil, u("Turkish"));
                calls.push_back(number);
                return answers[number - 2];
            };
        };
        return {hook(2), hook(3), hook(4)};
    }
};

// In the three arrays, indexes 0, 1 and 2 stand for upgrades 2, 3 and 4.
struct UpgradeCase {
    const char* name;
    const char* flagsBefore[3]; // nullptr: missing
    std::optional<QString> answers[3];
    std::vector<int> calls;
    const char* flagsAfter[3];
    QStringList messages;
};

// An upgrade runs when its flag is "0" or missing. After a failure flag 2 stays "0", so that
// upgrade is tried again at the next load, while flags 3 and 4 become "1" even then. Other texts,
// such as an empty one or "evet", neither run the upgrade nor get changed.
TEST_F(SettingsStepsTest, RegisterUpgradesRunOnceAndMarkTheirFlags) {
    const QString fail = u("Geçersiz sütun adı 'CEP'.");
    const std::vector<UpgradeCase> cases = {
        {"first start, all succeed",
         {nullptr, nullptr, nullptr},
         {},
         {2, 3, 4},
         {"1", "1", "1"},
         {}},
        {"all fail",
         {"0", "0", "0"},
         {fail, fail, fail},
         {2, 3, 4},
         {"0", "1", "1"},
         {fail, fail, fail}},
        {"only the second fails",
         {"0", "0", "0"},
         {std::nullopt, fail, std::nullopt},
         {2, 3, 4},
         {"1", "1", "1"},
         {fail}},
        {"already done", {"1", "1", "1"}, {fail, fail, fail}, {}, {"1", "1", "1"}, {}},
        {"upgrade 2 retried", {"0", "1", "1"}, {}, {2}, {"1", "1", "1"}, {}},
        {"other flag texts do not run", {"", "evet", "1"}, {}, {}, {"", "evet", "1"}, {}},
    };
    const char* flagKeys[3] = {"Veritabani Guncellemeleri Yapildi 2",
                               "Veritabani Guncellemeleri Yapildi 3",
                               "Veritabani Guncellemeleri Yapildi 4"};
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        QTemporaryDir dir;
        AppContext ctx(DataFolder(dir.path()), dialogs, m_status);
        for (int i = 0; i < 3; ++i) {
            // A null entry must leave the key out altogether, because a missing flag runs its
            // upgrade and an empty one does not.
            if (c.flagsBefore[i])
                ctx.ini.WriteIniFile("Vardelto", "Reserved", u(flagKeys[i]), u(c.flagsBefore[i]));
        }
        UpgradeScript script;
        // Built-in arrays cannot be assigned, hence the copy. It has to come before the load, as
        // the hooks read the answers when they are called.
        std::copy(std::begin(c.answers), std::end(c.answers), std::begin(script.answers));

        InidenAyarlariOku(ctx, script.hooks(ctx));

        EXPECT_EQ(script.calls, c.calls);
        EXPECT_EQ(dialogs.messages(), c.messages);
        // Parsed afresh from the bytes on disk, so the flags must really have been written.
        const IniDocument file = IniDocument::fromBytes(readBytes(dir.filePath("Vardelto.Ini")));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(file.value("Reserved", u(flagKeys[i])),
                      std::optional<QString>(u(c.flagsAfter[i])))
                << flagKeys[i];
    }
}

// Without hooks the flags get their default "0" and are not marked as done, so a later load that
// has the hooks still runs the upgrades.
TEST_F(SettingsStepsTest, MissingUpgradeHooksLeaveTheirFlags) {
    load();
    for (const char* key :
         {"Veritabani Guncellemeleri Yapildi 2", "Veritabani Guncellemeleri Yapildi 3",
          "Veritabani Guncellemeleri Yapildi 4"})
        EXPECT_EQ(stored("Reserved", key), std::optional<QString>(u("0"))) << key;
}

} // namespace
} // namespace vardelto
