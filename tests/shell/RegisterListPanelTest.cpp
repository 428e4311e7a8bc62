/*
 * Drives the register's list panel over a real SQLite table and checks what the grid lists,
 * colours, prints and exports. A test puts rows in, makes a panel and refreshes it; rows added
 * later are seen after another refresh. The register, its settings and the list state in keeping
 * outlive a panel, so a test can set them first or replace the panel and see what was kept. Save
 * box, designer, preview and error display are callbacks that the tests fill in, and their results
 * gather in plain lists.
 */
#include "records/register/RegisterTestSupport.h"

#include "core/Clock.h"
#include "fields/ShownRecord.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterListModel.h"
#include "records/register/RegisterSchema.h"
#include "records/reports/ReportForms.h"
#include "shell/RegisterListPanel.h"
#include "support/ReportFiles.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Asked when used: the test main sets the clock after the globals are made.
QDate today() {
    return Clock::today();
}
// Midnight of the day that many days from today: -1 is yesterday, 1 is tomorrow.
QDateTime day(int offset) {
    return QDateTime(today().addDays(offset), QTime(0, 0));
}

} // namespace

// The list panel over a real SQLite register, on the offscreen platform.
class RegisterListPanelTest : public ::testing::Test {
protected:
    // The order matters: the table must exist before columns can be added to it, and the record
    // keeping is made last, over the finished register.
    void SetUp() override {
        createKimlikTable(reg.db());
        addMissingColumns(reg.db(), reg.dialogs, kKimlikTable);
        reg.app->settings.SeciliTarayici = u"Default Scanner"_s;
        keeping = std::make_unique<RecordKeeping>(*reg.app, *reg.module, record);
    }
    void TearDown() override {
        // The panel was built on keeping, so it goes first.
        panel.reset();
        keeping.reset();
    }

    // A fresh panel, as the window makes it; the layout store is a file of the test.
    RegisterListPanel& makePanel() {
        // The old panel is gone before the new one is built. Assigning alone would build the new
        // one first, and both would exist for a moment.
        panel.reset();
        panel = std::make_unique<RegisterListPanel>(*reg.app, *reg.module, *keeping, nullptr,
                                                    [this](const std::function<void()>& work) {
                                                        try {
                                                            // A VardeltoError ends the command and leaves its
                                                            // text in errors; other exceptions pass on and fail
                                                            // the test.
                                                            work();
                                                        } catch (const VardeltoError& error) {
                                                            errors << error.text();
                                                        }
                                                    });
        const QString layoutFile = reg.folder.filePath(u"layout.ini"_s);
        // Gives a new QSettings at each call, always on the same file, so what one panel stored is
        // there for the next. The path is captured by value because the lambda lives longer than
        // this function.
        panel->layoutStore = [layoutFile] {
            return std::make_unique<QSettings>(layoutFile, QSettings::IniFormat);
        };
        // Has to follow the line that sets layoutStore, as the layout is to come from the test's
        // file.
        panel->restoreLayout();
        panel->openInDesigner = [this](const QString& path) { designed << path; };
        // The document is only lent for the call, so its text and the size of its image are taken
        // out at once. Without a front image the size is that of a null QImage, 0 x 0.
        panel->showPreview = [this](QTextDocument& document) {
            previews << document.toPlainText();
            previewImage = document.resource(QTextDocument::ImageResource, QUrl(u"image:ONYUZ"_s))
                               .value<QImage>()
                               .size();
        };
        panel->resize(900, 400);
        panel->show();
        return *panel;
    }

    template <typename T> T* child(const char* name) {
        T* found = panel->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    // Asked from the present panel at each call, so it stays right after makePanel has replaced
    // the panel.
    QAbstractItemModel& model() { return *panel->grid()->model(); }
    // The names of the listed rows, as the grid shows them.
    QStringList listedNames() {
        // The register's index of the column, which stays the same when the person moves columns
        // about in the grid.
        const int adi = registerColumnIndex(u"ADI");
        QStringList names;
        for (int row = 0; row < model().rowCount(); ++row)
            names << model().index(row, adi).data().toString();
        return names;
    }

    TestRegister reg{Backend::SQLite};
    ShownRecord record;
    std::unique_ptr<RecordKeeping> keeping;
    // Declared after reg, record and keeping, so it would also be destroyed before them.
    std::unique_ptr<RegisterListPanel> panel;
    QStringList errors;
    QStringList designed;
    QStringList previews;
    QSize previewImage; // the front image of the last preview
};

TEST_F(RegisterListPanelTest, TheDatesTheDateMenuAndListeleChooseTheRows) {
    reg.insert({{"ADI", u"A"_s}, {"TARIH", day(0)}});
    reg.insert({{"ADI", u"B"_s}, {"TARIH", day(-1)}});
    // 1 January of this year: inside the range of "this year", and on most days outside the ranges
    // of a few days.
    reg.insert({{"ADI", u"C"_s}, {"TARIH", QDateTime(QDate(today().year(), 1, 1), QTime(0, 0))}});
    reg.insert({{"ADI", u"D"_s}, {"TARIH", day(1)}});
    makePanel().refresh();
    QStringList todayOnly = {u"A"_s};
    if (today().dayOfYear() == 1)
        todayOnly << u"C"_s;
    EXPECT_EQ(listedNames(), todayOnly);
    EXPECT_EQ(panel->listedRows(), model().rowCount());

    child<QDateEdit>("dtp1")->setDate(today().addDays(-1));
    child<QDateEdit>("dtp2")->setDate(today().addDays(1));
    child<QPushButton>("btnListele")->click();
    QStringList expected = {u"A"_s, u"B"_s, u"D"_s};
    // On 1 January C carries today's date, on 2 January yesterday's; both lie between yesterday
    // and tomorrow. It goes in at index 2, since the rows are listed in the order they were
    // inserted: A, B, C, D.
    if (today().dayOfYear() <= 2)
        expected.insert(2, u"C"_s);
    EXPECT_EQ(listedNames(), expected);

    trigger("BuYl1");
    EXPECT_EQ(child<QDateEdit>("dtp1")->date(), QDate(today().year(), 1, 1));
    EXPECT_EQ(child<QDateEdit>("dtp2")->date(), today());
    EXPECT_EQ(listedNames(), expected) << "the menu sets the range only";
    // Now the list is read with the range from 1 January to today: C comes in, and D, dated
    // tomorrow, drops out.
    child<QToolButton>("btndate")->click();
    EXPECT_TRUE(listedNames().contains(u"C"_s));
    EXPECT_FALSE(listedNames().contains(u"D"_s));

    trigger("BuGn1");
    EXPECT_EQ(child<QDateEdit>("dtp1")->date(), today());
    // Leaves both dates as they were, so they still show the one day set by the command before.
    trigger("Hepsi1");
    EXPECT_EQ(child<QDateEdit>("dtp1")->date(), today());
    EXPECT_EQ(child<QDateEdit>("dtp2")->date(), today());

    // The window sets the range itself at its show step.
    keeping->list().dtp1 = today().addDays(-7);
    keeping->list().dtp2 = today().addDays(-3);
    // The dates above were written straight into the list state; this call carries them into the
    // two date boxes.
    panel->showListState();
    EXPECT_EQ(child<QDateEdit>("dtp1")->date(), today().addDays(-7));
    EXPECT_EQ(child<QDateEdit>("dtp2")->date(), today().addDays(-3));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(RegisterListPanelTest, TheExitTabsShowInExitTrackingAndFilter) {
    reg.insert({{"ADI", u"IN"_s}, {"TARIH", day(0)}});
    reg.insert({{"ADI", u"OUT"_s}, {"TARIH", day(0)}, {"COUTTARIHI", day(0)}});
    const int departure = registerColumnIndex(u"COUTTARIHI");

    makePanel().refresh();
    EXPECT_TRUE(child<QWidget>("gbcikis")->isHidden());
    EXPECT_TRUE(panel->grid()->isColumnHidden(departure));

    // Set before the next makePanel, so that the new panel is built with exit tracking on.
    reg.app->settings.CikisSistemiAktif = true;
    makePanel();
    EXPECT_FALSE(child<QWidget>("gbcikis")->isHidden());
    EXPECT_FALSE(panel->grid()->isColumnHidden(departure));
    // Qt reports a width of 0 for a hidden column, so this also shows that the column really takes
    // up room.
    EXPECT_EQ(panel->grid()->columnWidth(departure), 100);
    QTabBar* tabs = child<QTabBar>("tabcikis");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), u"İçeridekiler"_s);
    // A row counts as gone once COUTTARIHI is filled. Tab 0 stands last so that going to it is a
    // real change: QTabBar signals nothing when the index stays the same.
    const QList<std::pair<int, QStringList>> cases = {
        {1, {u"IN"_s}}, {2, {u"OUT"_s}}, {0, {u"IN"_s, u"OUT"_s}}};
    for (const auto& [tab, names] : cases) {
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(listedNames(), names) << tab;
    }
}

TEST_F(RegisterListPanelTest, RowsAreColouredByTheSwitches) {
    reg.insert({{"ADI", u"NEW"_s}, {"TARIH", day(0)}, {"AKTARILDI", 0}, {"HATASAYI", 0}});
    reg.insert({{"ADI", u"FAULTY"_s}, {"TARIH", day(0)}, {"AKTARILDI", 0}, {"HATASAYI", 2}});
    reg.insert({{"ADI", u"SENT"_s}, {"TARIH", day(0)}, {"AKTARILDI", 1}, {"HATASAYI", 0}});
    reg.insert({{"ADI", u"GONE"_s}, {"TARIH", day(0)}, {"SILINDI", true}});
    // Without this switch the deleted row would not be listed, and its colour could not be
    // checked.
    keeping->list().bbSilinenler = true;
    makePanel().refresh();
    // The expected colours below go by row number, so the order must be certain before they are
    // compared.
    ASSERT_EQ(listedNames(), (QStringList{u"NEW"_s, u"FAULTY"_s, u"SENT"_s, u"GONE"_s}));

    struct ColourCase {
        bool aktarRenkli;
        bool eksik;
        QList<RowColour> expected;
    };
    // The FAULTY row shows which colour wins: light red with both switches off, yellow with the
    // first on, red with the second on, and red again with both. SENT is never yellow, as it has
    // been transferred, and GONE keeps its own colour throughout.
    const QList<ColourCase> cases = {
        {false,
         false,
         {RowColour::Normal, RowColour::Faulty, RowColour::Normal, RowColour::Deleted}},
        {true,
         false,
         {RowColour::Yellow, RowColour::Yellow, RowColour::Normal, RowColour::Deleted}},
        {false, true, {RowColour::Normal, RowColour::Red, RowColour::Normal, RowColour::Deleted}},
        {true, true, {RowColour::Yellow, RowColour::Red, RowColour::Normal, RowColour::Deleted}},
    };
    for (const ColourCase& c : cases) {
        keeping->list().bbAktarRenkli = c.aktarRenkli;
        keeping->list().cbEksik = c.eksik;
        // The switches are set in the list state and not through commands, so the list has to be
        // read again to follow them.
        panel->refresh();
        for (int row = 0; row < 4; ++row) {
            const QModelIndex cell = model().index(row, 1);
            EXPECT_EQ(RowColour(cell.data(RegisterListModel::RowColourRole).toInt()),
                      c.expected[row])
                << row << " " << c.aktarRenkli << c.eksik;
            const QColor background = cell.data(Qt::BackgroundRole).value<QBrush>().color();
            // The brush is compared for yellow, red and light red; for the normal and deleted rows
            // the role's value above is the check.
            if (c.expected[row] == RowColour::Yellow) {
                EXPECT_EQ(background, QColor(Qt::yellow));
            }
            if (c.expected[row] == RowColour::Red) {
                EXPECT_EQ(background, QColor(Qt::red));
            }
            if (c.expected[row] == RowColour::Faulty) {
                EXPECT_EQ(background, QColor(255, 205, 205));
            }
        }
    }
}

TEST_F(RegisterListPanelTest, MovingToARowShowsItButListingDoesNot) {
    reg.insert({{"ADI", u"ANNA"_s}, {"SOYADI", u"O'NEIL"_s}, {"TARIH", day(0)}});
    reg.insert({{"ADI", u"BORIS"_s}, {"TARIH", day(0)}});
    makePanel().refresh();
    // Listing makes the last row current without putting it on the screen.
    EXPECT_EQ(panel->grid()->currentIndex().row(), 1);
    EXPECT_EQ(record.fields().text(u"EDIT_ADI"), QString());

    panel->grid()->setCurrentIndex(model().index(0, 3));
    // The register's own cursor moves along with the grid, so commands working on the current
    // record meet the row that is shown.
    EXPECT_EQ(reg.module->TKIMLIK().currentIndex(), 0);
    EXPECT_EQ(record.fields().text(u"EDIT_ADI"), u"ANNA"_s);
    EXPECT_EQ(record.fields().text(u"EDIT_SOYADI"), u"O'NEIL"_s);

    record.fields().setText(u"EDIT_ADI", QString());
    // The row is already current, so choosing it again would be no move. This command fills the
    // boxes from it all the same.
    trigger("KaydGster1");
    EXPECT_EQ(record.fields().text(u"EDIT_ADI"), u"ANNA"_s);
}

TEST_F(RegisterListPanelTest, TheSavedLayoutComesBackInANewPanel) {
    makePanel();
    QHeaderView* header = panel->grid()->horizontalHeader();
    const int adi = registerColumnIndex(u"ADI");
    const int tcno = registerColumnIndex(u"TCNO");
    const int soyadi = registerColumnIndex(u"SOYADI");
    // moveSection works with positions on the screen, so the register's index is first turned into
    // the present visual one.
    header->moveSection(header->visualIndex(adi), 0);
    header->setSectionHidden(tcno, true);
    header->resizeSection(soyadi, 222);
    trigger("GrnmKaydet1");

    // Building the new panel destroys the old one and its header with it; the pointer has to be
    // fetched again before it is used.
    makePanel();
    header = panel->grid()->horizontalHeader();
    EXPECT_EQ(header->logicalIndex(0), adi);
    EXPECT_TRUE(header->isSectionHidden(tcno));
    EXPECT_EQ(header->sectionSize(soyadi), 222);
    EXPECT_FALSE(header->isSectionHidden(soyadi));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // Without a saved layout the columns stand in the register's order.
    QFile::remove(reg.folder.filePath(u"layout.ini"_s));
    makePanel();
    EXPECT_EQ(panel->grid()->horizontalHeader()->logicalIndex(0), 0);
    EXPECT_FALSE(panel->grid()->isColumnHidden(tcno));
}

TEST_F(RegisterListPanelTest, ExcelGetsTheRowsAsTheGridShowsThem) {
    // &, < and > have a meaning of their own in the XML inside an .xlsx file, so they must come
    // back from the sheet unchanged.
    reg.insert({{"ADI", u"ANNA & <CO>"_s},
                {"SOYADI", u"O'NEIL"_s},
                {"TCNO", u"123"_s},
                {"TARIH", day(0)}});
    reg.insert({{"ADI", u"BORIS"_s}, {"SOYADI", u"ŞAHİN"_s}, {"TARIH", day(0)}});
    makePanel().refresh();
    QHeaderView* header = panel->grid()->horizontalHeader();
    // Only three columns shown: Soyadı, Adı, TC No in this order.
    for (int column = 0; column < header->count(); ++column)
        header->setSectionHidden(column, true);
    const QStringList shown = {u"SOYADI"_s, u"ADI"_s, u"TCNO"_s};
    for (int visual = 0; visual < shown.size(); ++visual) {
        const int logical = registerColumnIndex(shown[visual]);
        header->setSectionHidden(logical, false);
        // Places the columns from left to right. Each goes behind those already placed and so does
        // not push them out of their positions.
        header->moveSection(header->visualIndex(logical), visual);
    }

    // Given without an ending on purpose: the file is looked for below as misafirler.xlsx, so the
    // panel has to add it.
    const QString path = reg.folder.filePath(u"misafirler"_s);
    panel->askExcelFile = [path] { return path; };
    trigger("ExceleGnder1");
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // Row 1 holds the captions, the guests follow from row 2. Comparing the whole map also fails
    // if a hidden column slips into the sheet.
    const QMap<QString, QString> expected = {
        {u"A1"_s, u"Soyadı"_s}, {u"B1"_s, u"Adı"_s},         {u"C1"_s, u"TC No"_s},
        {u"A2"_s, u"O'NEIL"_s}, {u"B2"_s, u"ANNA & <CO>"_s}, {u"C2"_s, u"123"_s},
        {u"A3"_s, u"ŞAHİN"_s},  {u"B3"_s, u"BORIS"_s},       {u"C3"_s, QString()},
    };
    QMap<QString, QString> cells = xlsxCells(path + u".xlsx"_s);
    if (!cells.contains(u"C3"_s))
        cells.insert(u"C3"_s, QString()); // an empty text may be left out of the sheet
    EXPECT_EQ(cells, expected);

    // Cancelling the save box writes nothing; a folder that is not there is a shown error.
    QFile::remove(path + u".xlsx"_s);
    // An empty path is what a cancelled save box gives.
    panel->askExcelFile = [] { return QString(); };
    trigger("ExceleGnder1");
    EXPECT_FALSE(QFileInfo::exists(path + u".xlsx"_s));
    EXPECT_TRUE(errors.isEmpty());
    // The folder "yok" was never made, so the file cannot be opened for writing.
    panel->askExcelFile = [this] { return reg.folder.filePath(u"yok/liste.xlsx"_s); };
    trigger("ExceleGnder1");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"Excel dosyası yazılamadı : "_s)) << errors[0].toStdString();
}

TEST_F(RegisterListPanelTest, TheListPrintoutIsPreviewedFromTheFirstUse) {
    reg.insert({{"ADI", u"ANNA"_s}, {"SOYADI", u"O'NEIL & <SONS>"_s}, {"TARIH", day(0)}});
    makePanel().refresh();
    const QString form = reportFormPath(reg.app->home, ReportForm::RegList);

    // The password is asked before the template is made: refused, the click leaves no file behind.
    panel->printAllowed = [] { return false; };
    child<QPushButton>("cxButton1")->click();
    EXPECT_FALSE(QFileInfo::exists(form)) << "a refused password prints nothing";

    // The first use makes the template for shaping, and prints; nothing opens elsewhere.
    panel->printAllowed = [] { return true; };
    child<QPushButton>("cxButton1")->click();
    EXPECT_TRUE(designed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(form));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(u"O'NEIL & <SONS>"_s)) << previews[0].toStdString();
    EXPECT_TRUE(previews[0].contains(u"ANNA"_s));

    // The template exists by now, so the second print goes by the file that the first one left and
    // must give the same text.
    child<QPushButton>("cxButton1")->click();
    EXPECT_TRUE(designed.isEmpty());
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[1], previews[0]);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(RegisterListPanelTest, TheCardNotesItsPrinterAndOpensTheDesignerWhenAsked) {
    makePanel().refresh();
    // The list is empty, so there is no row to print, and the command ends with a message instead.
    panel->SBYazClick();
    EXPECT_EQ(errors, QStringList{u"Önce Yazdırılacak Kaydı Seçiniz !"_s});

    // The front image comes through the image archive, kept as plain files here.
    reg.app->settings.ResimKaydetmeMetodu = u"1"_s;
    // The unusual size is how the picture is known again in the preview; JPEG may alter the
    // colours but keeps width and height.
    QImage front(320, 200, QImage::Format_RGB32);
    front.fill(Qt::red);
    const QString frontPath = reg.folder.filePath(u"on.jpg"_s);
    ASSERT_TRUE(front.save(frontPath));
    const int id = reg.insert({{"ADI", u"ANNA"_s}, {"TARIH", day(0)}, {"ONYUZ", frontPath}});
    reg.app->UserName = u"GECE"_s;
    // Lists the new row and makes it current, which is what the card is printed from.
    panel->refresh();
    panel->SBYazClick();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(u"ANNA"_s));
    EXPECT_EQ(previewImage, QSize(320, 200));
    // Read back from the register, not from the screen: printing has to store the user's name in
    // the row.
    EXPECT_EQ(reg.stored(id, "YAZDIRAN").toString(), u"GECE"_s);
    EXPECT_TRUE(designed.isEmpty());

    // With true the card's template goes to the designer and nothing is previewed, so the number
    // of previews stays at one.
    panel->SBYazClick(true);
    EXPECT_EQ(designed, QStringList{reportFormPath(reg.app->home, ReportForm::RegCard)});
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(RegisterListPanelTest, ACommandsErrorIsShownAndGoesNoFurther) {
    reg.app->settings.CikisSistemiAktif = true;
    makePanel().refresh();
    // No row is listed, hence none is chosen to check out. The error has to end in the runner and
    // not come out of click().
    child<QPushButton>("btncikis")->click();
    EXPECT_EQ(errors, QStringList{u"Önce Çıkış Yapan Kaydı Seçniz !"_s});

    // Without the window's runner the panel shows the error itself.
    panel = std::make_unique<RegisterListPanel>(*reg.app, *reg.module, *keeping, nullptr,
                                                RegisterListPanel::Runner());
    child<QPushButton>("btncikis")->click();
    EXPECT_EQ(reg.dialogs.messages(), QStringList{u"Önce Çıkış Yapan Kaydı Seçniz !"_s});
}

} // namespace vardelto::test
