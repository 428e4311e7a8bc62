/*
 * Runs the web transfer end to end: a real Chromium shows a small form, the transfer driver sends
 * the fields to it through the X server, and the page is then asked what its inputs hold. A
 * register in SQLite supplies the guest record whose transfer counter must go up. The settings and
 * the element names have to be in place before the driver runs, and the browser has to have loaded
 * the page, since the driver looks for its window on the desktop.
 */
#include "core/SettingKeys.h"
#include "fields/FieldSet.h"
#include "records/SettingsLoad.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTestSupport.h"
#include "records/register/TransferCount.h"
#include "support/Environment.h"
#include "support/WaitUntil.h"
#include "transfer/TestBrowser.h"
#include "transfer/TransferDriver.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

using test::Backend;
using test::TestRegister;

// The input names match the elements the test configures. "tc-no" would be a subtraction if used
// as an identifier, and "location" is a global whose assignment would navigate away from the page.
const QString kPage = QStringLiteral(R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Misafir Kaydı</title></head>
<body><form class="ms-formtable">
<input name="ad"> <input name="soyad"> <input name="tc-no"> <input name="location">
</form></body></html>
)");

class WebTransferBrowserTest : public ::testing::Test {
protected:
    // Checks the X server and the programs first, then loads the settings and creates the table.
    // The settings come before the test body, which overwrites some of them.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_injector.isOpen() || !m_desktop.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            MISSING_ENVIRONMENT() << "chromium or node is not installed";
        InidenAyarlariOku(*reg.app, {});
        createKimlikTable(reg.db());
        kimlikId = reg.insert({{"ADI", QStringLiteral("AHMET")}});
    }

    // Gives -1 when the record is not there, so a lost row is not mistaken for a count of 0.
    int aktarildi() {
        QSqlQuery query = reg.db().exec(
            QStringLiteral("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID = ?"), {kimlikId});
        return query.next() ? query.value(0).toInt() : -1;
    }

    TestRegister reg{Backend::SQLite};
    X11TargetDesktop m_desktop;
    X11KeyInjector m_injector;
    int kimlikId = 0;
};

TEST_F(WebTransferBrowserTest, TheWebMethodFillsTheFormOfARealBrowser) {
    QTemporaryDir site;
    const QString page = site.filePath(QStringLiteral("misafir.html"));
    {
        // The file lives in its own block so that it is flushed and closed before the browser
        // opens the page.
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPage.toUtf8());
    }
    Chromium browser;
    ASSERT_TRUE(browser.start(QUrl::fromLocalFile(page).toString())) << browser.log().toStdString();
    ASSERT_TRUE(browser.waitForPage()) << browser.log().toStdString();

    // A reference, so the changes reach the driver, which is given the same app.
    Settings& s = reg.app->settings;
    s.AktarimMetodu = QStringLiteral("1");
    s.PostPencereClass = QStringLiteral("Chromium");
    s.PostPencereAdi.clear();
    s.KopyadirEtiketi = QStringLiteral("0");
    const QString names = QStringLiteral("Web Formundaki Editlerin Adlari");
    // The names go into the file that the settings point to, under the same section a user's
    // configuration has.
    for (const auto& [box, element] :
         {std::pair{"EDIT_ADI", "ad"}, std::pair{"EDIT_SOYADI", "soyad"},
          // Names that are no JavaScript identifiers, or are the page's own globals.
          std::pair{"EDIT_TCNO", "tc-no"}, std::pair{"EDIT_PASS_UYRUK", "location"}})
        reg.app->ini.WriteIniFile(s.WebAktarimIni, names, QString::fromLatin1(box),
                                  QString::fromLatin1(element));

    FieldSet fields;
    fields.setText(u"EDIT_KIMLIKID", QString::number(kimlikId));
    // Holds a quote, a backslash, letters outside ASCII and a percent sign, each of which would
    // arrive changed or cut the script short if it were not escaped.
    const QString surname = QStringLiteral(R"(YIL"MAZ\ÖZ 100%)");
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    fields.setText(u"EDIT_SOYADI", surname);
    fields.setText(u"EDIT_TCNO", QStringLiteral("10000000146"));
    fields.setText(u"EDIT_PASS_UYRUK", QStringLiteral("TÜRKİYE"));

    TransferHooks hooks;
    // The hook captures by reference; that works because the driver is used within this function,
    // while the fixture and its kimlikId exist.
    hooks.countTransfer = [&] { countTransfer(reg.db(), kimlikId); };
    TransferDriver driver(*reg.app, fields, m_desktop, m_injector, hooks);
    driver.BaskaFormaAktar(0);

    // evaluate() gives the value as JSON text, so expectations go through jsonText() to be quoted
    // and escaped alike.
    const auto value = [&](const char* name) {
        return browser.evaluate(
            QStringLiteral("document.getElementsByName(\"%1\")[0].value").arg(QLatin1String(name)));
    };
    // The browser runs the script in its own time, so the surname is polled for; the other inputs
    // are read once it has arrived. On failure the driver's status messages are printed.
    EXPECT_TRUE(waitUntil([&] { return value("soyad") == jsonText(surname); }))
        << value("soyad").toStdString() << "\n"
        << reg.status.messages.join(u'\n').toStdString();
    EXPECT_EQ(value("ad"), jsonText(QStringLiteral("AHMET")));
    EXPECT_EQ(value("tc-no"), jsonText(QStringLiteral("10000000146")));
    EXPECT_EQ(value("location"), jsonText(QStringLiteral("TÜRKİYE")));
    // One run of the driver must count as exactly one transfer.
    EXPECT_EQ(aktarildi(), 1);
}

} // namespace
} // namespace vardelto
