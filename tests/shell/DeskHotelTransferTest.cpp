// The desk's transfer without a front-office window, into a real PostgreSQL hotel database
// through the "Profile Aktar" dialog: the copy stamp follows only a guest card the database took.
#include "hotel/HotelTestSupport.h"

#include "core/Clock.h"
#include "fields/ShownRecord.h"
#include "hotel/ui/TFAktar.h"
#include "shell/DeskTransfer.h"
#include "support/ModalAnswer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QToolButton>

namespace vardelto::test {
namespace {

enum class Hotel {
    NotOpened,   // the database named in the settings is not there
    CardFails,   // the database refuses the guest card (a constraint of its own)
    CardWritten, // the card is written
};

struct HotelCase {
    Hotel hotel;
    const char* stamp; // "Aktarimdan Sonra Kopyadir Muhru 1 Sorulsun 2 Vurulsun"
};

void PrintTo(const HotelCase& c, std::ostream* os) {
    const char* names[] = {"not opened", "card fails", "card written"};
    *os << names[int(c.hotel)] << ", stamp " << c.stamp;
}

QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class DeskHotelTransferTest : public HotelTest, public ::testing::WithParamInterface<HotelCase> {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db->exec(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('MISAFIR', 10)"));
        db->addReservation(80, QStringLiteral("201"), QStringLiteral("R"), Clock::today(),
                           Clock::today().addDays(2));
        db->addGuest(8002, 80, 1, QVariant(), QStringLiteral("MARY"), QStringLiteral("O'NEIL"));
        fillPassport(record.fields(), db->reg);
        // The front image archived as a file of its own; the back has none.
        QImage front(240, 160, QImage::Format_RGB32);
        front.fill(Qt::white);
        archived = db->reg.folder.filePath(QStringLiteral("on.jpg"));
        ASSERT_TRUE(front.save(archived, "JPG"));
        record.setImage(RecordSide::Front, front);
        record.fields().setText(u"EDIT_ONYUZ", archived);
        record.fields().setText(u"EDIT_ARKAYUZ", QString());
        db->setSetting(QStringLiteral("Aktarim"),
                       QStringLiteral("Aktarimdan Sonra Kopyadir Muhru 1 Sorulsun 2 Vurulsun"),
                       QString::fromLatin1(GetParam().stamp));
        db->app().settings.KopyadirEtiketi = QString::fromLatin1(GetParam().stamp);
    }

    int aktarildi() {
        QSqlQuery query =
            db->reg.db().exec(QStringLiteral("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID = ?"),
                              {record.fields().text(u"EDIT_KIMLIKID").toInt()});
        return query.next() ? query.value(0).toInt() : -1;
    }

    ShownRecord record;
    QString archived;
};

TEST_P(DeskHotelTransferTest, OnlyAWrittenGuestCardIsStamped) {
    const HotelCase& c = GetParam();
    const bool written = c.hotel == Hotel::CardWritten;
    const bool asks = QLatin1String(c.stamp) == QLatin1String("1");
    if (c.hotel == Hotel::NotOpened)
        db->setSetting(QStringLiteral("Otel Veritabani"), QStringLiteral("ConnectionStr"),
                       db->scratch.missingDatabaseText());
    if (c.hotel == Hotel::CardFails)
        db->exec(QStringLiteral("ALTER TABLE MISAFIR ADD CONSTRAINT KART_YOK CHECK (MID < 0)"));
    const QByteArray before = fileHash(archived);
    ASSERT_FALSE(before.isEmpty());

    // "Aktar" on the listed guest, then "Kapat".
    ModalAnswer<TFAktar> dialog({[](TFAktar& aktar) {
        aktar.SBAktar->click();
        aktar.accept();
    }});
    if (c.hotel != Hotel::NotOpened)
        db->dialogs().answerConfirm(true); // "... misafir kartı yaratılıp ... aktarılacak ?"
    if (written && asks)
        db->dialogs().answerConfirm(true); // "Kopyadır damgası vurulsun mu ?"

    DeskTransfer transfer(db->app(), *db->reg.module, record, nullptr,
                          DeskTransfer::Hooks{[] { return true; }, {}});
    bool ended = false;
    try {
        transfer.BaskaFormaAktar(0);
    } catch (const VardeltoError&) {
        ended = true;
    }

    // A database that cannot be reached ends the transfer before the dialog.
    EXPECT_EQ(ended, c.hotel == Hotel::NotOpened);
    EXPECT_EQ(dialog.answered(), c.hotel == Hotel::NotOpened ? 0 : 1);
    EXPECT_EQ(dialog.unexpected(), 0);
    const QStringList stampQuestion{QStringLiteral("Kopyadır damgası vurulsun mu ?")};
    EXPECT_EQ(db->dialogs().questions().contains(stampQuestion.first()), written && asks);
    // The archived image is stamped only after a written card, when the setting says so.
    EXPECT_EQ(fileHash(archived) != before, written);
    EXPECT_EQ(aktarildi(), written ? 1 : 0);
    if (c.hotel == Hotel::CardFails) {
        EXPECT_EQ(db->reg.status.messages.last(),
                  QStringLiteral("Aktarılamadı ; misafir kartı otel veritabanına yazılmadı."));
        // It was the database's refusal the dialog showed.
        EXPECT_EQ(
            db->dialogs().messages().filter(QStringLiteral("kart_yok"), Qt::CaseInsensitive).size(),
            1)
            << db->dialogs().messages().join(u'\n').toStdString();
        EXPECT_FALSE(
            db->dialogs().messages().contains(QStringLiteral("Profil Bilgileri Aktarıldı")));
    }
    EXPECT_TRUE(db->dialogs().allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DeskHotelTransferTest,
    ::testing::Values(HotelCase{Hotel::NotOpened, "1"}, HotelCase{Hotel::NotOpened, "2"},
                      HotelCase{Hotel::CardFails, "1"}, HotelCase{Hotel::CardFails, "2"},
                      HotelCase{Hotel::CardWritten, "1"}, HotelCase{Hotel::CardWritten, "2"}));

} // namespace
} // namespace vardelto::test
