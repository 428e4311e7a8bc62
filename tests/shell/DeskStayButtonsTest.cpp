// The stay group's buttons on the desk, against a real PostgreSQL hotel database: "Bilgileri
// Güncelle" fills the shown guest's stay, "Kayıt Listesi" opens the accommodation list.
#include "hotel/HotelTestSupport.h"

#include "shell/MainWindow.h"
#include "shell/WindowStatus.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace vardelto::test {
namespace {

using namespace Qt::StringLiterals;

// Each test gets a hotel database with one booked guest and a desk window of its own, then clicks
// a stay button and checks the record's fields, the message log or the dialog that opened. SetUp
// must seed the database before the clicks, since the buttons' results come from those rows.
class DeskStayButtonsTest : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QDate day(2024, 3, 5);
        db->exec(u"INSERT INTO PTARIH (TARIH) VALUES (?)"_s, {day});
        db->addReservation(70, u"101"_s, u"R"_s, day, day.addDays(3));
        db->addGuest(7001, 70, 1, QVariant(), u"MARY"_s, u"O'NEIL"_s);
        // The identity number is stored only on this card. Linking REZKISI 7001 to MID 9 below
        // ties 12345678901 to reservation 70 and room 101.
        db->exec(u"INSERT INTO MISAFIR (MID, KIMLIKNO, AD, SOYAD) "
                 "VALUES (9, '12345678901', 'MARY', 'O''NEIL')"_s);
        db->exec(u"UPDATE REZKISI SET MID = 9 WHERE REZKISIID = 7001"_s);
        window = std::make_unique<MainWindow>(db->app(), *db->reg.module, status);
        const QString settings = db->reg.folder.filePath(u"user.ini"_s);
        // The path is captured by value because the window can call this after SetUp has returned.
        window->userSettings = [settings] {
            return std::make_unique<QSettings>(settings, QSettings::IniFormat);
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // The window goes first, as it was built on the application and module that belong to db.
        // After a skipped SetUp it is still null and reset does nothing.
        window.reset();
        HotelTest::TearDown();
    }
    QPushButton* button(const char* name) {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }
    QString box(const char16_t* name) { return window->record().fields().text(name); }

    WindowStatus status;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DeskStayButtonsTest, BilgileriGuncelleFillsTheShownGuestsStay) {
    struct Case {
        QString tcno;
        QString room; // what the room box holds afterwards
        QStringList messages;
    };
    const QList<Case> cases = {
        {u"12345678901"_s, u"101"_s, {}},
        {u"99999999999"_s, QString(), {u"Konaklama kaydı bulunamadı!"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tcno.toStdString());
        // Messages pile up across the cases, so only those after this count belong to the current
        // click.
        const qsizetype before = db->dialogs().messages().size();
        // Clearing first keeps room 101 of the first case from showing up in the second.
        window->record().EkraniBosalt();
        window->record().fields().setText(u"EDIT_TCNO"_s, c.tcno);
        button("btnOtelBilgi")->click();
        EXPECT_EQ(box(u"EDIT_ODANO"), c.room);
        EXPECT_EQ(box(u"E_ODANO"), c.room);
        EXPECT_EQ(db->dialogs().messages().mid(before), c.messages);
    }
    // The unknown number came last, so the box is empty here and the 70 below can only come from
    // the next click.
    EXPECT_EQ(box(u"EDIT_REZNO"), QString());
    window->record().fields().setText(u"EDIT_TCNO"_s, u"12345678901"_s);
    button("btnOtelBilgi")->click();
    EXPECT_EQ(box(u"EDIT_REZNO"), u"70"_s);
    EXPECT_EQ(box(u"EDIT_CITARIHI"), u"05.03.2024"_s);
}

TEST_F(DeskStayButtonsTest, KayitListesiOpensTheAccommodationList) {
    // One guest joined to one reservation through KNO gives the single row expected below.
    db->setSetting(u"Konaklama"_s, u"Konaklama Liste Sql"_s,
                   u"SELECT K.AD, K.SOYAD, R.ODANO FROM REZKISI K JOIN RES R ON R.KNO = K.KNO"_s);
    // Stays -1 if no grid was found, which tells that apart from an empty list.
    int listedRows = -1;
    QString title;
    // Queued before the click, because the modal dialog holds the click until it closes; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        if (auto* grid = list->findChild<QTableView*>())
            listedRows = grid->model()->rowCount();
        // Ends the modal loop so that the click below can return.
        list->reject();
    });
    button("btnOtelList")->click();
    EXPECT_EQ(title, u"Otel Listesi"_s);
    EXPECT_EQ(listedRows, 1);
    EXPECT_TRUE(db->dialogs().messages().isEmpty())
        << db->dialogs().messages().join(u'\n').toStdString();
}

} // namespace
} // namespace vardelto::test
