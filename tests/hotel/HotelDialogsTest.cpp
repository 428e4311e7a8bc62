// The hotel link's dialogs on the offscreen platform, against a real PostgreSQL hotel database.
#include "hotel/HotelTestSupport.h"

#include "core/Clock.h"
#include "hotel/ui/TFAktar.h"
#include "hotel/ui/TFKonaklamaListesi.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace vardelto::test {
namespace {

// Asked when used: the test main sets the clock after the globals are made.
QDate today() {
    return Clock::today();
}

// Sets up two guests without a card in a reservation that arrives today, because the transfer
// dialog opens on the current day. The tests click the real buttons and check both the widgets and
// the database; messages and questions go to the scripted dialogs of the test database.
class HotelDialogsTest : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        if (IsSkipped())
            return;
        // The first card created here gets number 10.
        db->exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('MISAFIR', 10)"));
        // With status R the reservation shows in the list the dialog opens with, but not in the
        // checked-in list.
        db->addReservation(80, QStringLiteral("201"), QStringLiteral("R"), today(),
                           today().addDays(2));
        db->addGuest(8001, 80, 1, QVariant(), QStringLiteral("ANN"), QStringLiteral("ADAMS"));
        // Only this second guest has the surname of the record, so choosing row 1 cannot be
        // mistaken for simply choosing the first row.
        db->addGuest(8002, 80, 2, QVariant(), QStringLiteral("MARY"), QStringLiteral("O'NEIL"));
        fillPassport(record, db->reg);
    }
    // Gives -1 when nothing is selected, so a missing selection fails a comparison instead of
    // reading from an empty list.
    int selectedRow(TFAktar& dialog) {
        const QModelIndexList rows = dialog.DBG->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QString cell(TFAktar& dialog, int row, int column) {
        return dialog.DBG->model()->index(row, column).data().toString();
    }
    FieldSet record;
};

TEST_F(HotelDialogsTest, ReservationListOpensOnTheShownGuestAndTransfersIt) {
    TFAktar dialog(*db->hotel, record, &db->reg.db());
    // show() returns at once, unlike exec(), so the test can go on to click the buttons itself.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Profile Aktar"));
    EXPECT_EQ(dialog.GelisD->date(), today());
    ASSERT_EQ(dialog.DBG->model()->rowCount(), 2);
    EXPECT_EQ(dialog.DBG->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Sıra"));
    // The row of the shown surname is chosen.
    ASSERT_EQ(selectedRow(dialog), 1);
    EXPECT_EQ(cell(dialog, 1, 3), QStringLiteral("O'NEIL"));

    db->dialogs().answerConfirm(true);
    // click() runs the whole transfer before it returns, so the results can be checked on the next
    // line.
    dialog.SBAktar->click();
    EXPECT_EQ(db->dialogs().messages(), QStringList{QStringLiteral("Profil Bilgileri Aktarıldı")});
    EXPECT_EQ(db->value(QStringLiteral("SELECT MID FROM REZKISI WHERE REZKISIID = 8002")).toInt(),
              10);
    // The list is read again and stays on the transferred guest, now with the card's number.
    ASSERT_EQ(selectedRow(dialog), 1);
    // Column 10 shows the card number, which here also happens to be 10.
    EXPECT_EQ(cell(dialog, 1, 10), QStringLiteral("10"));

    // The checked-in list of the day is empty; the transfer then asks for a row.
    dialog.rbCheckedIn->click();
    EXPECT_EQ(dialog.DBG->model()->rowCount(), 0);
    // An empty list leaves no row to pass on. The dialog turns the resulting error into a message,
    // so no exception reaches the test.
    dialog.SBAktar->click();
    EXPECT_EQ(db->dialogs().messages().last(), QStringLiteral("Lütfen aktarılacak kaydı seçin."));
}

TEST_F(HotelDialogsTest, RegistrationCardPrintNamesThePrinterAndHonoursCtrl) {
    db->app().UserName = QStringLiteral("RESEPSIYON");
    TFAktar dialog(*db->hotel, record, &db->reg.db());
    QList<bool> printed;
    // Stands in for the printer and notes the design flag of each print.
    dialog.setCardPrinter([&](bool design) { printed << design; });
    dialog.show();
    dialog.SBYaz->click();
    // Only the key press is sent, never a release. The flag still holds for just the next print:
    // the three clicks give false, true, false.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(dialog.DBG, &ctrl);
    dialog.SBYaz->click();
    dialog.SBYaz->click();
    EXPECT_EQ(printed, (QList<bool>{false, true, false}));
    // The user name set above is stored with the identity record as the one who printed.
    EXPECT_EQ(db->reg.stored(record.text(u"EDIT_KIMLIKID").toInt(), "YAZDIRAN").toString(),
              QStringLiteral("RESEPSIYON"));
}

TEST_F(HotelDialogsTest, HotelListShowsTheConfiguredQueryAndExportsIt) {
    // The order by SIRA fixes the rows, so row 1, column 1 is the surname of the second guest.
    db->setSetting(QStringLiteral("Konaklama"), QStringLiteral("Konaklama Liste Sql"),
                   QStringLiteral("SELECT K.AD, K.SOYAD, R.ODANO FROM REZKISI K JOIN RES R ON "
                                  "R.KNO = K.KNO ORDER BY K.SIRA"));
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    // The export goes to tmp.xls in the current folder, so the test moves into a temporary one
    // first.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    {
        // The inner block destroys the list and closes the file before the folder is left and
        // removed.
        TFKonaklamaListesi list(*db->hotel);
        list.show();
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Otel Listesi"));
        ASSERT_EQ(list.Grid->model()->columnCount(), 3);
        ASSERT_EQ(list.Grid->model()->rowCount(), 2);
        EXPECT_EQ(list.Grid->model()->index(1, 1).data().toString(), QStringLiteral("O'NEIL"));
        const QString path = list.exportGrid();
        EXPECT_EQ(path, QDir(folder.path()).absoluteFilePath(QStringLiteral("tmp.xls")));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // The file holds an HTML table despite its xls ending; the apostrophe may be written as it
        // is or as an entity.
        EXPECT_TRUE(html.contains(QStringLiteral("<td>O&#39;NEIL</td>")) ||
                    html.contains(QStringLiteral("<td>O'NEIL</td>")))
            << html.toStdString();
    }
    // The process must leave the temporary folder before it is deleted at the end of the test.
    QDir::setCurrent(previous);
    EXPECT_TRUE(db->dialogs().messages().isEmpty());
}

TEST_F(HotelDialogsTest, EmptyHotelListQueryFailsWithTheDatabaseError) {
    // No list query is configured in this test, so opening the list has nothing to run. The
    // failure shows as one message and an empty grid, and the window does not throw.
    TFKonaklamaListesi list(*db->hotel);
    list.show();
    ASSERT_EQ(db->dialogs().messages().size(), 1);
    EXPECT_FALSE(db->dialogs().messages().first().isEmpty());
    EXPECT_EQ(list.Grid->model()->rowCount(), 0);
}

} // namespace
} // namespace vardelto::test
