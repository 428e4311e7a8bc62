/*
 * Runs the parts of the visitor mail that need no mail server, once on SQLite and once on
 * PostgreSQL. The tests cover the search in the staff list, a list kept in a database of its own,
 * saving a visit without mail, and the first click when no template exists yet. Each gets a fresh
 * VisitorMailSetup, and surnames() opens the list anew on each call, so a changed connection
 * setting counts from the next call on.
 */
#include "MailTestSupport.h"

#include "core/DataFolder.h"
#include "mail/MailTemplate.h"
#include "support/Environment.h"

#include <QFile>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

class MailStaffListTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Only the PostgreSQL runs depend on the environment; SQLite needs no server.
        if (GetParam() == Backend::PostgreSQL && postgresServerText().isEmpty())
            MISSING_ENVIRONMENT()
                << "VARDELTO_TEST_PG is not set: no PostgreSQL server for this run";
        setup = std::make_unique<VisitorMailSetup>(GetParam());
    }
    void TearDown() override { setup.reset(); }

    QStringList surnames(const QString& searchText) {
        DatabaseConnection connection(u"mail-list"_s);
        openMailList(*setup->reg.app, connection);
        QStringList found;
        for (const StaffRow& row :
             readStaffList(connection, u"SELECT * FROM EMAIL_LIST"_s, searchText).rows)
            found.append(row.text(u"SOYISIM"_s));
        // The query has no ORDER BY, so the engines may return rows in different orders. The sort
        // goes by character code, which puts "Öztürk" after "Veli" in the expected lists.
        found.sort();
        return found;
    }

    std::unique_ptr<VisitorMailSetup> setup;
};

TEST_P(MailStaffListTest, TheSearchFiltersNamesNumbersAndAddressesApostrophesIncluded) {
    // "2077" finds a row by its staff number, although that column holds integers, and "ali.veli@"
    // by its address. The text with OR 1=1 must find nothing, because it is searched for as plain
    // text.
    const struct {
        QString text;
        QStringList surnames;
    } cases[] = {
        {QString(), {u"O'Brien"_s, u"Veli"_s, u"Öztürk"_s}},
        {u"O'Brien"_s, {u"O'Brien"_s}},
        {u"'"_s, {u"O'Brien"_s}},
        {u"Gülşen"_s, {u"Öztürk"_s}},
        {u"2077"_s, {u"Öztürk"_s}},
        {u"ali.veli@"_s, {u"Veli"_s}},
        {u"%' OR 1=1 --"_s, {}},
        {u"yok-böyle-biri"_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(surnames(c.text), c.surnames) << c.text.toStdString();
}

TEST_P(MailStaffListTest, AListOfItsOwnIsReadFromItsOwnConnection) {
    // A mail-list text of its own wins over the register's, whose EMAIL_LIST is then not read.
    setup->reg.app->settings.MailCStr = u"Provider=SQLite;Data Source=DB/Personel.db"_s;
    DatabaseConnection own(u"own-list"_s);
    // Opens the list through the same setting that surnames() will use, so the table is created in
    // the database read afterwards.
    openMailList(*setup->reg.app, own);
    own.exec(u"CREATE TABLE EMAIL_LIST (ISIM TEXT, SOYISIM TEXT, SICILNO TEXT, EMAIL TEXT)"_s);
    own.exec(u"INSERT INTO EMAIL_LIST VALUES ('Deniz', 'Kaya', '9', 'deniz@x.tr')"_s);
    // The register still holds its three staff rows; any of them here would mean the wrong
    // database was read.
    EXPECT_EQ(surnames(QString()), QStringList{u"Kaya"_s});
}

TEST_P(MailStaffListTest, SaveAndCloseNotesTheVisitWithoutMail) {
    // A fixed moment with one-digit parts, so the stored time shows its leading zeros: "08:05:07".
    const QDateTime now(QDate(2026, 3, 9), QTime(8, 5, 7));
    setup->mail->saveAndClose(setup->staffRow(u"Öztürk"_s), now);
    const int id = setup->shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(setup->reg.stored(id, "GELDIGI_DEPT").toString(), u"Gülşen Öztürk"_s);
    EXPECT_EQ(setup->reg.stored(id, "GIRISTARIHI").toDateTime().date(), now.date());
    EXPECT_EQ(setup->reg.stored(id, "GIRISSAATI").toString(), u"08:05:07"_s);
    EXPECT_EQ(setup->reg.stored(id, "ADI").toString(), u"AYŞE"_s);
    // Saving without mail must not leave a template behind.
    EXPECT_FALSE(QFile::exists(mailTemplatePath(setup->reg.app->home)));
}

// A transport that must not be reached.
class NoTransport final : public MailTransport {
public:
    // Counts the call instead of throwing, so the test can state that there was none.
    void send(const SmtpAccount&, const OutgoingMail&) override { ++calls; }
    int calls = 0;
};

TEST_P(MailStaffListTest, WithoutATemplateTheBuiltInOneIsWrittenAndOpenedAndNothingElseHappens) {
    const QString path = mailTemplatePath(setup->reg.app->home);
    NoTransport transport;
    EXPECT_EQ(setup->mail->btnMailGonderClick(setup->staffRow(u"Veli"_s), {}, transport),
              VisitorMail::Outcome::TemplateWritten);
    EXPECT_EQ(transport.calls, 0);
    // The visit is not saved either: the person is to look at the template first and click again.
    EXPECT_EQ(setup->saves, 0);
    EXPECT_EQ(setup->openedTemplates, QStringList{path});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), builtInMailTemplate());

    // The file is the person's now: a redesigned one is never written over.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<p>Kendi şablonum {{ADI}}</p>");
    file.close();
    // False means that nothing was written. The read below confirms that the person's text is
    // still there.
    EXPECT_FALSE(writeMailTemplateIfMissing(setup->reg.app->home));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<p>Kendi şablonum {{ADI}}</p>");
}

INSTANTIATE_TEST_SUITE_P(Engines, MailStaffListTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace

} // namespace vardelto::test
