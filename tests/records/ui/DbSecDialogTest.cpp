/*
 * Checks that DbSecDialog spreads a connection text over its boxes and builds an equivalent text
 * from them. Both texts go through parseConnectionText with the same data folder, so the
 * comparison is by meaning and not by spelling.
 */
#include "records/ui/DbSecDialog.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace vardelto {

using namespace Qt::StringLiterals;

namespace {

const DataFolder kHome(u"/srv/vardelto/"_s);

TEST(DbSecDialog, ShowsATextAndGivesItBack) {
    // One text for each engine the dialog is tested with; the first password contains a semicolon
    // and only survives if it is quoted again.
    const QList<QString> texts = {
        u"Provider=PostgreSQL;Host=10.0.0.5;Port=5433;Database=otel;User ID=resepsiyon;Password=\"a;b\""_s,
        u"Provider=SQLite;Data Source=/srv/vardelto/DB/KIMLIK.db"_s,
        u"Provider=SQLOLEDB.1;Data Source=SUNUCU\\SQLEXPRESS;Initial Catalog=KIMLIK;User ID=sa;Password=p"_s,
    };
    for (const QString& text : texts) {
        DbSecDialog dialog(kHome, text);
        const ConnectionSpec shown = parseConnectionText(dialog.connectionText(), kHome);
        const ConnectionSpec given = parseConnectionText(text, kHome);
        EXPECT_EQ(shown.engine, given.engine) << text.toStdString();
        EXPECT_EQ(shown.file, given.file);
        EXPECT_EQ(shown.host, given.host);
        EXPECT_EQ(shown.port, given.port);
        EXPECT_EQ(shown.database, given.database);
        EXPECT_EQ(shown.user, given.user);
        EXPECT_EQ(shown.password, given.password);
    }
}

// With no text given the dialog starts on PostgreSQL, then the switch to SQLite must disable the
// server boxes.
TEST(DbSecDialog, AnEmptyTextStartsAServerTextAndTheFileNeedsNoServer) {
    DbSecDialog dialog(kHome, QString());
    EXPECT_EQ(parseConnectionText(dialog.connectionText(), kHome).engine,
              DatabaseEngine::PostgreSQL);
    auto* provider = dialog.findChild<QComboBox*>(u"Provider"_s);
    ASSERT_NE(provider, nullptr);
    // Selected by the engine stored as item data, so the order of the entries does not matter.
    provider->setCurrentIndex(provider->findData(int(DatabaseEngine::SQLite)));
    EXPECT_FALSE(dialog.findChild<QSpinBox*>(u"Port"_s)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(u"Password"_s)->isEnabled());
    dialog.findChild<QLineEdit*>(u"Database"_s)->setText(u"/srv/vardelto/DB/Yeni.db"_s);
    // Only provider and file appear, with no leftovers from the server boxes.
    EXPECT_EQ(dialog.connectionText(), u"Provider=SQLite;Data Source=/srv/vardelto/DB/Yeni.db"_s);
}

} // namespace

} // namespace vardelto
