/*
 * Drives the copy dialog TFDBAktar against a real register: a full copy into a second database,
 * the refusal of an unusable target, and the masking of passwords in the two connection boxes. The
 * fixture builds the source, the tests hand its connection text to the dialog, and setHedef must
 * name the target before btnAktar is clicked. Messages end up in the source register's recording
 * dialogs, where the tests look for them.
 */
#include "records/ui/DbAktarDialog.h"

#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTestSupport.h"
#include "support/Environment.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

class DbAktarDialogTest : public ::testing::Test {
protected:
    // The table must exist before addMissingColumns can extend it.
    void SetUp() override {
        source = std::make_unique<TestRegister>(Backend::SQLite);
        createKimlikTable(source->db());
        addMissingColumns(source->db(), source->dialogs, kKimlikTable);
    }
    // Finds the button by its object name. The click runs the connected slots before it returns,
    // so the result can be checked on the next line.
    static void click(TFDBAktar& dialog, const QString& name) {
        dialog.findChild<QPushButton*>(name)->click();
    }
    std::unique_ptr<TestRegister> source;
};

// Into a second SQLite file, and into a PostgreSQL database when the test command started one.
class DbAktarCopyTest : public DbAktarDialogTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && postgresServerText().isEmpty())
            MISSING_ENVIRONMENT()
                << "VARDELTO_TEST_PG is not set: no PostgreSQL server for this run";
        DbAktarDialogTest::SetUp();
    }
};

TEST_P(DbAktarCopyTest, CopiesWithTheProgressReachingTheRowCount) {
    for (int n = 1; n <= 25; ++n)
        source->insert({{"ADI", u"Ayşe %1"_s.arg(n)}, {"SOYADI", u"Yılmaz"_s}});
    TestRegister target(GetParam());
    TFDBAktar dialog(*source->app, source->connectionText);
    EXPECT_EQ(dialog.windowTitle(), u"FDBAktar");
    dialog.setHedef(target.connectionText);
    auto* bar = dialog.findChild<QProgressBar*>(u"ProgressBar1"_s);
    QList<int> shown;
    // valueChanged is emitted only when the value really changes, so shown holds the steps of the
    // bar without repeats.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { shown.append(value); });
    // A timer that fires while the rows are copied: the window keeps answering.
    bool copying = true;
    bool answeredWhileCopying = false;
    // The zero timer needs the event loop. If the copy handled no events, the lambda would not run
    // while copying is still true, and answeredWhileCopying would stay false.
    QTimer::singleShot(0, [&] { answeredWhileCopying = copying; });

    click(dialog, u"btnAktar"_s);
    copying = false;

    EXPECT_EQ(dialog.result(), QDialog::Accepted)
        << source->dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(bar->maximum(), 25);
    EXPECT_EQ(bar->value(), 25);
    // An assertion rather than an expectation, because last() must not be called on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), 25);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(answeredWhileCopying);
    EXPECT_EQ(target.count(), 25);
    // Matching on the Turkish letter shows that the text arrived unchanged, not just the number of
    // rows.
    EXPECT_EQ(target.count(u"SOYADI = 'Yılmaz'"_s), 25);
    EXPECT_EQ(dialog.Hedef(), target.connectionText);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbAktarCopyTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

TEST_F(DbAktarDialogTest, AnEmptyOrEqualChoiceIsReportedAndTheWindowStaysOpen) {
    for (const QString& target : {QString(), source->connectionText}) {
        SCOPED_TRACE(target.toStdString());
        // The messages pile up in the shared source over both rounds, so only those after this
        // position belong to the current one.
        const qsizetype earlier = source->dialogs.messages().size();
        TFDBAktar dialog(*source->app, source->connectionText);
        // Without show() the visibility check below would fail even if the dialog had refused to
        // close.
        dialog.show();
        dialog.setHedef(target);
        click(dialog, u"btnAktar"_s);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(
            source->dialogs.messages().mid(earlier),
            QStringList{u"Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin."_s});
    }
}

TEST_F(DbAktarDialogTest, PasswordsAreNeverShownInClear) {
    struct Case {
        QString text;
        QString shown;
    };
    // The second case holds a quoted value with a semicolon and a doubled quote inside, which must
    // be masked as one value. The third keeps the spaces around the equals sign, and the last has
    // no password and stays as it is.
    const QList<Case> cases = {
        {u"Provider=PostgreSQL;Host=h;Password=gizli;User ID=u"_s,
         u"Provider=PostgreSQL;Host=h;Password=****;User ID=u"_s},
        {u"Provider=PostgreSQL;Password=\"a;\"\"b\";User ID=u"_s,
         u"Provider=PostgreSQL;Password=****;User ID=u"_s},
        {u"Provider=SQLOLEDB.1;Data Source=S;pwd = gizli"_s,
         u"Provider=SQLOLEDB.1;Data Source=S;pwd = ****"_s},
        {u"password=gizli"_s, u"password=****"_s},
        {u"Provider=SQLite;Data Source=/srv/KIMLIK.db"_s,
         u"Provider=SQLite;Data Source=/srv/KIMLIK.db"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maskConnectionPasswords(c.text), c.shown) << c.text.toStdString();
        TFDBAktar dialog(*source->app, c.text);
        dialog.setHedef(c.text);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(u"EKaynak"_s)->text(), c.shown);
        EXPECT_TRUE(dialog.findChild<QLineEdit*>(u"EKaynak"_s)->isReadOnly());
        EXPECT_EQ(dialog.findChild<QLineEdit*>(u"EHedef"_s)->text(), c.shown);
        EXPECT_EQ(dialog.Hedef(), c.text) << "the copy uses the text itself";
    }
}

} // namespace

} // namespace vardelto::test
