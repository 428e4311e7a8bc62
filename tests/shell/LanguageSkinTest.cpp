// Languages and skins of the desk: the language folder seeded from the window's own captions, a
// language applied key by key, the English file, the skin of the day and the skin kept.
#include "shell/DeskFixture.h"

#include "core/Clock.h"
#include "core/IniDocument.h"
#include "core/SettingKeys.h"
#include "records/register/RegisterColumns.h"
#include "shell/LanguageFiles.h"
#include "shell/RegisterListPanel.h"
#include "shell/Skins.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

using Lines = QList<QPair<QString, QString>>;

// Lines come back in file order, so comparing two results compares the order of the keys as well
// as their values. A file that cannot be opened gives an empty list.
Lines dictionary(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniDocument::fromBytes(file.readAll()).sectionLines(u"Dictionary"_s);
}

// Keeps order and duplicates, so two files with equal keys can afterwards be walked side by side
// by index.
QStringList keysOf(const Lines& lines) {
    QStringList keys;
    for (const auto& line : lines)
        keys.append(line.first);
    return keys;
}

// A text that needs no translation: no letters at all, a web address, the product, or a
// component's own name.
bool isNameOrNumber(const QString& text) {
    // At least one underscore part is required: "NKO_IL" matches and counts as a name, while "ADI"
    // does not and must be translated.
    static const QRegularExpression identifier(u"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"_s);
    return !text.contains(QRegularExpression(u"\\p{L}"_s)) || text == u"Vardelto"_s ||
           text.startsWith(u"www."_s) || identifier.match(text).hasMatch();
}

} // namespace

// Shared helpers for the tests below. Captions are read from the live widgets and settings from
// the file on disk, so a test sees what the person sees and what the next start would read, not
// what the program holds in memory.
class LanguageSkinTest : public DeskFixture {
public:
    QString langFolder() const { return folder.path() + u"/Lang"_s; }
    QComboBox* choice(const char* name) { return window->commands().choice(QLatin1String(name)); }
    QAbstractItemModel* list() { return window->listPanel().grid()->model(); }
    // Goes from the column's name to its index in the register and then to the model's header, so
    // the tests do not depend on the order of the columns.
    QString heading(const char* column) {
        return list()
            ->headerData(registerColumnIndex(QString::fromLatin1(column)), Qt::Horizontal)
            .toString();
    }
    // Parses the file anew on every call, which proves that a value was really written. The two
    // bracketed texts keep a missing file and a missing key apart from a key with an empty value.
    QString setting(const char* key) {
        QFile file(folder.path() + u"/Vardelto.Ini"_s);
        if (!file.open(QIODevice::ReadOnly))
            return u"<no file>"_s;
        return IniDocument::fromBytes(file.readAll())
            .value(u"Gorunum"_s, QLatin1String(key))
            .value_or(u"<no key>"_s);
    }

    // Every caption of the window and every heading of the list, read straight from the widgets.
    QStringList everyCaption() {
        QStringList captions;
        // The order of the children stays the same as long as no widget is added or removed, which
        // lets two snapshots be compared index by index. Widget captions carry the object's name
        // and "=" in front; the list headings added at the end carry no prefix.
        for (QObject* object : window->findChildren<QObject*>()) {
            const QString who = object->objectName() + u"="_s;
            if (auto* action = qobject_cast<QAction*>(object))
                captions.append(who + action->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(object))
                captions.append(who + button->text());
            else if (auto* label = qobject_cast<QLabel*>(object))
                captions.append(who + label->text());
            else if (auto* box = qobject_cast<QGroupBox*>(object))
                captions.append(who + box->title());
            else if (auto* tabs = qobject_cast<QTabWidget*>(object))
                for (int i = 0; i < tabs->count(); ++i)
                    captions.append(who + tabs->tabText(i));
        }
        for (int column = 0; column < list()->columnCount(); ++column)
            captions.append(list()->headerData(column, Qt::Horizontal).toString());
        return captions;
    }

    // Selects by index as the person would, so the window's own handler applies the language. The
    // name must already be in the list. The assertion leaves only this helper, not the calling
    // test, and an empty name finds the empty entry at the top.
    void chooseLanguage(const QString& name) {
        const int index = choice("mnuLang")->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        choice("mnuLang")->setCurrentIndex(index);
    }
};

TEST_F(LanguageSkinTest, FirstStartSeedsFiveFilesWithTheCaptionedComponents) {
    const QStringList seeded = {u"Turkish.lng"_s, u"English.lng"_s, u"German.lng"_s,
                                u"Russian.lng"_s, u"Arabic.lng"_s};
    EXPECT_EQ(seededLanguageFiles(), seeded);
    QStringList files = QDir(langFolder()).entryList({u"*.lng"_s}, QDir::Files);
    // Both sides are sorted by the same rule, because seededLanguageFiles() has its own order and
    // only the set of files matters here.
    files.sort();
    QStringList expectedFiles = seeded;
    expectedFiles.sort();
    EXPECT_EQ(files, expectedFiles);

    // The list: an empty entry, then the five languages.
    QComboBox* languages = choice("mnuLang");
    ASSERT_EQ(languages->count(), 6);
    EXPECT_EQ(languages->itemText(0), QString());
    QStringList names;
    for (int i = 1; i < languages->count(); ++i)
        names.append(languages->itemText(i));
    names.sort();
    EXPECT_EQ(names,
              (QStringList{u"Arabic"_s, u"English"_s, u"German"_s, u"Russian"_s, u"Turkish"_s}));

    const Lines turkish = dictionary(langFolder() + u"/Turkish.lng"_s);
    // The German, Russian and Arabic files start as exact copies of the Turkish one, captions
    // included. English has the same keys in the same order but its own texts, so only its keys
    // are compared.
    for (const QString& other : {u"German.lng"_s, u"Russian.lng"_s, u"Arabic.lng"_s})
        EXPECT_EQ(dictionary(langFolder() + u"/"_s + other), turkish) << other.toStdString();
    EXPECT_EQ(keysOf(dictionary(langFolder() + u"/English.lng"_s)), keysOf(turkish));

    // Each kind of captioned component, with its caption (the file keeps no outer blanks).
    const QList<std::pair<QString, QString>> present = {
        {u"VardeltoRibbonTab1"_s, u"İşlemler"_s},
        {u"VardeltoRibbonTab2"_s, u"Tanımlamalar"_s},
        {u"VardeltoRibbonGroup1"_s, u"Tarama İşlemleri"_s},
        {u"SBTara"_s, u"&Tara"_s},
        {u"mnuKameradan"_s, u"Kameradan Tara"_s},
        {u"cbTema"_s, u"Her Gün Yeni Bir Tema"_s},
        {u"mnuSkins"_s, u"Tema"_s},
        {u"mnuLang"_s, u"Lang"_s},
        {u"ApplicationMenu"_s, u"Vardelto"_s},
        {u"TabOnyuz"_s, u"&1 Ön Yüz"_s},
        {u"TabArkayuz"_s, u"&2 Arka Yüz"_s},
        {u"TabKontrol"_s, u"Debug"_s},
        {u"TabOrj"_s, u"Orjinal"_s},
        {u"gbKonaklama"_s, u"Konaklama Bilgileri"_s},
        {u"btnOtelBilgi"_s, u"Bilgileri Güncelle"_s},
        {u"EDIT_ADI"_s, u"Adı"_s},
        {u"EDIT_SERINO"_s, u"Nüfus Seri No"_s},
        {u"btndate"_s, u"Tarih"_s},
        {u"BuGn1"_s, u"Bugün"_s},
        {u"btnListele"_s, u"Listele"_s},
        {u"GrnmKaydet1"_s, u"Görünümü Kaydet"_s},
        {u"TKIMLIKADI"_s, u"Adı"_s},
        {u"TKIMLIKNKO_IL"_s, u"NKO_IL"_s},
    };
    // The lines are first checked for repeated keys, since inserting into the hash would silently
    // replace an earlier caption and hide a duplicate.
    QHash<QString, QString> byKey;
    for (const auto& [key, value] : turkish) {
        EXPECT_FALSE(byKey.contains(key)) << "twice: " << key.toStdString();
        byKey.insert(key, value);
    }
    // The default text makes an absent key fail with a readable value instead of an empty string.
    for (const auto& [key, caption] : present)
        EXPECT_EQ(byKey.value(key, u"<missing>"_s), caption) << key.toStdString();

    // Views, text boxes, grids, panels and boxes without a caption have no key.
    for (const char* none :
         {"IMAGE_ON",    "IMAGE_ARKA",  "IMAGE_ORJINAL", "MemoText",      "MemoWords",
          "MemoLog",     "DBGx",        "EDIT_ONYUZ",    "EDIT_ARKAYUZ",  "dtp1",
          "dtp2",        "tabcikis",    "RStatusBar",    "StatusMessage", "StatusUser",
          "pnlListe",    "PageControl", "pcKontrol",     "pnlOnyuzResim", "VardeltoRibbon",
          "FKimlikTara3"})
        EXPECT_FALSE(byKey.contains(QLatin1String(none))) << none;

    // Every key names a component of the window or a column of the list, and no caption is empty.
    int columns = 0;
    for (const auto& [key, value] : turkish) {
        EXPECT_FALSE(value.isEmpty()) << key.toStdString();
        // "TKIMLIK" is 7 characters long, so "TKIMLIKNKO_IL" leaves the column name "NKO_IL". A
        // key with this prefix whose rest is no column goes on to the search for a component
        // below.
        if (key.startsWith(u"TKIMLIK"_s) && registerColumnIndex(key.mid(7)) >= 0) {
            ++columns;
            EXPECT_EQ(value, heading(key.mid(7).toLatin1().constData())) << key.toStdString();
            continue;
        }
        // A key is either the object name of a child of the window or the tabName property of a
        // page. The second way is needed for tabs, because a tab of a QTabWidget is not an object
        // that findChild could return.
        bool found = window->findChild<QObject*>(key) != nullptr;
        for (QWidget* page : window->findChildren<QWidget*>())
            found = found || page->property("tabName").toString() == key;
        EXPECT_TRUE(found) << key.toStdString();
    }
    // Keys are unique, as checked above, so equal counts mean that every column of the register
    // has its line in the file.
    EXPECT_EQ(columns, int(registerColumns().size()));
}

TEST_F(LanguageSkinTest, AFileHoldingOnlyTheFirstNameHeadingChangesThatHeadingAlone) {
    QFile file(langFolder() + u"/Yalniz.lng"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"[Dictionary]\nTKIMLIKADI=Ad (yeni)\n"_s.toUtf8());
    file.close();
    // Reads the folder again after the file is written and closed; chooseLanguage can only select
    // "Yalniz" once the list offers it.
    window->DilleriOku();
    const QStringList before = everyCaption();

    chooseLanguage(u"Yalniz"_s);

    EXPECT_EQ(heading("ADI"), u"Ad (yeni)"_s);
    const QStringList after = everyCaption();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            ++changed;
            // Only headings are stored without a "name=" prefix, so equality with the bare text
            // also proves that the changed entry is a heading and not a widget's caption.
            EXPECT_EQ(after[i], u"Ad (yeni)"_s) << before[i].toStdString();
        }
    EXPECT_EQ(changed, 1);
}

TEST_F(LanguageSkinTest, EnglishTranslatesEverySeededCaption) {
    const Lines turkish = dictionary(langFolder() + u"/Turkish.lng"_s);
    const Lines english = dictionary(langFolder() + u"/English.lng"_s);
    // Equal keys in equal order are what allow the loop below to pair the two files by index.
    ASSERT_EQ(keysOf(english), keysOf(turkish));
    // Guards against a loop that passes because it had little or nothing to compare.
    ASSERT_GT(turkish.size(), 200);
    for (qsizetype i = 0; i < turkish.size(); ++i) {
        // Such texts may rightly be the same in both languages, so they are left out of the
        // comparison.
        if (isNameOrNumber(turkish[i].second))
            continue;
        EXPECT_NE(english[i].second, turkish[i].second) << turkish[i].first.toStdString();
    }

    chooseLanguage(u"English"_s);
    EXPECT_EQ(command("SBTara")->text(), u"&Scan"_s);
    EXPECT_EQ(edit("EDIT_SOYADI")->captionLabel()->text(), u"Surname"_s);
    EXPECT_EQ(heading("ADI"), u"Name"_s);
    auto* commandTabs = static_cast<QTabWidget*>(&window->commands());
    EXPECT_EQ(commandTabs->tabText(1), u"Definitions"_s);

    // Back to the built-in captions, from the file.
    chooseLanguage(u"Turkish"_s);
    EXPECT_EQ(command("SBTara")->text(), u"&Tara"_s);
    EXPECT_EQ(heading("ADI"), u"Adı"_s);
    // The empty entry changes nothing.
    chooseLanguage(QString());
    EXPECT_EQ(command("SBTara")->text(), u"&Tara"_s);
}

TEST(SkinOfTheDay, FollowsTheDayNumber) {
    struct Case {
        QDate date;
        int count;
        int day;
        int index;
    };
    // Day 0 is 30 December 1899, and the index is the remainder of the day number divided by the
    // count. For 1 June 2015 that is 42156 = 936 * 45 + 36, so skin 36, and the next day gives 37.
    // With 5 skins, 46371 leaves 1.
    const QList<Case> cases = {
        {QDate(2015, 6, 1), 45, 42156, 36},
        {QDate(2015, 6, 2), 45, 42157, 37},
        {QDate(1899, 12, 30), 5, 0, 0},
        {QDate(2026, 12, 15), 5, 46371, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumber(c.date), c.day) << c.date.toString().toStdString();
        EXPECT_EQ(dailySkinIndex(c.date, c.count), c.index) << c.date.toString().toStdString();
    }
}

// The value is read back from the file, so this also shows that the start itself stored the
// default. The box must agree with the skin in force, and the daily change is off.
TEST_F(LanguageSkinTest, WithoutTemaTheBlueSkinIsUsedAndWritten) {
    EXPECT_EQ(setting("Tema"), u"Blue"_s);
    EXPECT_EQ(currentSkin(), u"Blue"_s);
    EXPECT_EQ(choice("mnuSkins")->currentText(), u"Blue"_s);
    EXPECT_EQ(choice("mnuSkins")->count(), skinNames().size());
    EXPECT_FALSE(command("cbTema")->isChecked());
}

TEST_F(LanguageSkinTest, ASkinChosenByHandIsInForceAndWritten) {
    // Taken before the change, so the later comparison shows that the new skin really reaches the
    // application's colours and not just the stored name.
    const QColor blueWindow = QApplication::palette().color(QPalette::Window);
    choice("mnuSkins")->setCurrentIndex(choice("mnuSkins")->findText(u"Black"_s));
    EXPECT_EQ(currentSkin(), u"Black"_s);
    EXPECT_EQ(setting("Tema"), u"Black"_s);
    EXPECT_NE(QApplication::palette().color(QPalette::Window), blueWindow);

    // The daily toggle is usable and writes its flag; the skin stays until the next start.
    ASSERT_TRUE(command("cbTema")->isEnabled());
    // Each trigger flips the toggle, so the two calls write "1" and then "0" and leave it as it
    // was found.
    command("cbTema")->trigger();
    EXPECT_EQ(setting("Hergun farkli Tema"), u"1"_s);
    EXPECT_EQ(currentSkin(), u"Black"_s);
    command("cbTema")->trigger();
    EXPECT_EQ(setting("Hergun farkli Tema"), u"0"_s);
}

TEST_F(LanguageSkinTest, MarkedBoxesStayReadableOnEverySkin) {
    // One box of each mark is set under the first skin, so the change to Black has to handle boxes
    // that were already coloured.
    FieldSet& fields = window->record().fields();
    fields.setMark(u"EDIT_ADI", FieldMark::Normal);
    fields.setMark(u"EDIT_SOYADI", FieldMark::Checked);
    fields.setMark(u"EDIT_TCNO", FieldMark::Faulty);
    choice("mnuSkins")->setCurrentIndex(choice("mnuSkins")->findText(u"Black"_s));
    // Copied after the change, as the reference for what an unmarked box must look like under the
    // new skin.
    const QPalette skin = QApplication::palette();
    // The new style reaches the widgets through posted events.
    QCoreApplication::processEvents();

    // Not checked: the skin's own colours, also for a box marked before the skin changed.
    EXPECT_EQ(edit("EDIT_ADI")->palette().color(QPalette::Base), skin.color(QPalette::Base));
    EXPECT_EQ(edit("EDIT_ADI")->palette().color(QPalette::Text), skin.color(QPalette::Text));
    // Marking and unmarking under the new skin must bring back that skin's colour, not the mark's
    // and not the one of the skin before.
    fields.setMark(u"EDIT_ADI", FieldMark::Checked);
    fields.setMark(u"EDIT_ADI", FieldMark::Normal);
    EXPECT_EQ(edit("EDIT_ADI")->palette().color(QPalette::Base), skin.color(QPalette::Base));

    // A mark's own colour carries dark text.
    for (const char* name : {"EDIT_SOYADI", "EDIT_TCNO"}) {
        const QPalette box = edit(name)->palette();
        // Lightness runs from 0 to 255. Text below 100 on a base above 100 keeps a marked box dark
        // on light, even on a dark skin whose own text colour would be light.
        EXPECT_LT(box.color(QPalette::Text).lightness(), 100) << name;
        EXPECT_GT(box.color(QPalette::Base).lightness(), 100) << name;
    }
}

// Both settings are written before the window exists, because the skin is chosen while it starts.
// They disagree on purpose: the daily flag is on and Tema names a fixed skin.
class DailySkinTest : public LanguageSkinTest {
public:
    void beforeWindow() override {
        app->ini.WriteIniFile(kSettingsFile, u"Gorunum"_s, u"Hergun farkli Tema"_s, u"1"_s);
        app->ini.WriteIniFile(kSettingsFile, u"Gorunum"_s, u"Tema"_s, u"Silver"_s);
    }
};

TEST_F(DailySkinTest, TheSkinOfTheDayWinsOverTema) {
    // Uses the same clock and the same list of skins as the program, so the expected name follows
    // the day the test runs on.
    const QString ofTheDay =
        skinNames().at(dailySkinIndex(Clock::today(), int(skinNames().size())));
    EXPECT_EQ(currentSkin(), ofTheDay);
    EXPECT_EQ(choice("mnuSkins")->currentText(), ofTheDay);
    EXPECT_TRUE(command("cbTema")->isChecked());
    // The skin of the day is only shown; the stored Tema keeps the person's own choice.
    EXPECT_EQ(setting("Tema"), u"Silver"_s);

    // Picked by hand while the daily change is on: at once, and written.
    const QString other = ofTheDay == u"Classic"_s ? u"Green"_s : u"Classic"_s;
    choice("mnuSkins")->setCurrentIndex(choice("mnuSkins")->findText(other));
    EXPECT_EQ(currentSkin(), other);
    EXPECT_EQ(setting("Tema"), other);
}

class UnknownSkinTest : public LanguageSkinTest {
public:
    void beforeWindow() override {
        app->ini.WriteIniFile(kSettingsFile, u"Gorunum"_s, u"Tema"_s, u"Gökkuşağı"_s);
        // The skin belongs to the application rather than to one window, so an earlier test may
        // have left any skin in force. It is recorded here instead of being assumed.
        before = currentSkin();
    }
    QString before;
};

TEST_F(UnknownSkinTest, ASkinNotOfferedLeavesTheSkinInForceAndSelectsNothing) {
    EXPECT_EQ(currentSkin(), before);
    // Index -1 is a combo box with nothing selected. The unknown name stays in the file unchanged
    // and is not replaced by the default, unlike a missing Tema.
    EXPECT_EQ(choice("mnuSkins")->currentIndex(), -1);
    EXPECT_EQ(setting("Tema"), u"Gökkuşağı"_s);
}

class KeptLanguageFolderTest : public LanguageSkinTest {
public:
    void beforeWindow() override {
        // The folder has to exist before the window starts, since its presence is what keeps the
        // five files from being seeded. The file is closed when this function returns, so its line
        // is on disk by then.
        ASSERT_TRUE(QDir().mkpath(langFolder()));
        QFile file(langFolder() + u"/Kendi.lng"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Dictionary]\nSBTara=Oku\n");
    }
};

TEST_F(KeptLanguageFolderTest, AnExistingFolderIsListedAndNeverCompleted) {
    EXPECT_EQ(QDir(langFolder()).entryList(QDir::Files), QStringList{u"Kendi.lng"_s});
    QComboBox* languages = choice("mnuLang");
    // The empty entry and the one file found in the folder.
    ASSERT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->itemText(1), u"Kendi"_s);
    chooseLanguage(u"Kendi"_s);
    EXPECT_EQ(command("SBTara")->text(), u"Oku"_s);
}

} // namespace vardelto::test
