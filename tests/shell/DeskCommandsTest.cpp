// The desk's commands that once did nothing, surprised the person or said nothing: each now does
// what its caption says and says what happened where the person looks.
#include "shell/DeskFixture.h"

#include "records/register/RegisterColumns.h"
#include "shell/GuiPageSources.h"
#include "shell/RegisterListPanel.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

namespace vardelto::test {

using namespace Qt::StringLiterals;

class DeskCommandsTest : public DeskFixture {
public:
    // The status line's message, as the person reads it.
    QString statusLine() {
        const QList<QPlainTextEdit*> logs = window->findChildren<QPlainTextEdit*>(u"MemoLog"_s);
        if (logs.isEmpty())
            return {};
        const QStringList lines = logs.first()->toPlainText().split(u'\n');
        return lines.isEmpty() ? QString() : lines.last();
    }
    QStringList listedNames() {
        const QAbstractItemModel& list = *window->listPanel().grid()->model();
        const int adi = registerColumnIndex(u"ADI");
        QStringList names;
        for (int row = 0; row < list.rowCount(); ++row)
            names << list.index(row, adi).data().toString();
        return names;
    }
    QAction* listCommand(const char* name) {
        return window->listPanel().findChild<QAction*>(QLatin1String(name));
    }
    void saveGuest(const QString& name) {
        window->record().fields().setText(u"EDIT_ADI"_s, name);
        command("SBKaydet")->trigger();
    }
};

TEST_F(DeskCommandsTest, EachCommandSaysWhatHappened) {
    struct Case {
        const char* what;
        std::function<void()> act;
        QString said; // how the status line begins afterwards
    };
    const QString excel = folder.filePath(u"misafirler.xlsx"_s);
    const QList<Case> cases = {
        {"save", [this] { saveGuest(u"AYŞE"_s); }, u"Kaydedildi: AYŞE, kayıt no "_s},
        {"Excel export",
         [this, excel] {
             window->listPanel().askExcelFile = [excel] { return excel; };
             listCommand("ExceleGnder1")->trigger();
         },
         u"1 kayıt Excel dosyasına yazıldı: "_s},
        {"transfer without a target", [this] { command("LBAktar")->trigger(); },
         u"Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(statusLine().startsWith(c.said)) << statusLine().toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(excel));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

TEST_F(DeskCommandsTest, ADeletedRowLeavesTheListAtOnce) {
    saveGuest(u"BIRINCI"_s);
    QTest::keyClick(window.get(), Qt::Key_F5);
    saveGuest(u"IKINCI"_s);
    ASSERT_EQ(listedNames(), (QStringList{u"BIRINCI"_s, u"IKINCI"_s}));
    ASSERT_EQ(edit("EDIT_ADI")->text(), u"IKINCI"_s); // the shown guest, listed whatever the filter

    // Answering No changes nothing; Yes takes the row off the list, the shown guest with it.
    dialogs.answerConfirm(false);
    listCommand("KaydSil1")->trigger();
    EXPECT_EQ(listedNames().size(), 2);
    dialogs.answerConfirm(true);
    listCommand("KaydSil1")->trigger();
    EXPECT_EQ(listedNames(), QStringList{u"BIRINCI"_s});
    EXPECT_TRUE(edit("EDIT_ADI")->text().isEmpty());
    EXPECT_EQ(rowCount(), 2); // marked, never removed

    // "Silinenleri Göster" brings it back, and restoring keeps it.
    command("bbSilinenler")->trigger();
    EXPECT_EQ(listedNames().size(), 2);
}

TEST_F(DeskCommandsTest, F2WithoutAnyScannerSaysSoOnce) {
    QTemporaryDir noScanners;
    ASSERT_TRUE(noScanners.isValid());
    qputenv("SANE_CONFIG_DIR", noScanners.path().toLocal8Bit());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(dialogs.messages(), QStringList{GuiPageSources::noScannerText()});
    EXPECT_EQ(dialogs.settingsDialogs(), 0);
    EXPECT_FALSE(window->isReading());
}

TEST_F(DeskCommandsTest, DosyadanSecIsACommandWithItsKey) {
    QAction* pick = command("BBDosyadanSec");
    EXPECT_FALSE(pick->isCheckable());
    // Cancelling the file box reads nothing and says nothing.
    dialogs.answerImageFile(std::nullopt);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.imageFilePicks(), 1);
    EXPECT_EQ(rowCount(), 0);
    // F2 itself scans and never asks for a file.
    QTemporaryDir noScanners;
    qputenv("SANE_CONFIG_DIR", noScanners.path().toLocal8Bit());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(dialogs.imageFilePicks(), 1);
}

} // namespace vardelto::test
