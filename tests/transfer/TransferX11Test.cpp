#include "fields/FieldSet.h"
#include "platform/AtSpiControls.h"
#include "records/SettingsLoad.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTestSupport.h"
#include "records/register/TransferCount.h"
#include "support/Environment.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/TargetMapping.h"
#include "transfer/TestForms.h"
#include "transfer/TransferDriver.h"
#include "transfer/WindowPath.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>

namespace vardelto {
namespace {

using test::Backend;
using test::TestRegister;

enum class Form { Qt, Gtk };

struct MethodCase {
    const char* method;
    Form form;
};

std::string caseName(const ::testing::TestParamInfo<MethodCase>& info) {
    return std::string(info.param.form == Form::Qt ? "Qt" : "Gtk") + "Method" + info.param.method;
}

// The values a passport leaves in the boxes, Turkish capitals and a blank included.
const QString kName = QStringLiteral("ŞÜKRÜ");
const QString kSurname = QStringLiteral("İĞDE ÇÖL");
const QString kNumber = QStringLiteral("U12345678");

// Methods 2, 3 and 4 into another program's form on the test X server: the mapping file of
// the first window, the driver finding, activating and filling it, the form telling what it got.
class TransferX11Test : public ::testing::TestWithParam<MethodCase> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_desktop.isOpen() || !m_keys.isOpen())
            MISSING_ENVIRONMENT() << "no X server (DISPLAY is not set)";
        if (GetParam().form == Form::Gtk &&
            QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty())
            MISSING_ENVIRONMENT() << "zenity is not installed";
        InidenAyarlariOku(*reg.app, {});
        createKimlikTable(reg.db());
        kimlikId = reg.insert({{"ADI", kName}});
        Settings& s = reg.app->settings;
        s.AktarimMetodu = QString::fromLatin1(GetParam().method);
        s.TurkceDegistir = false;
        s.IlkHarfBuyukDigerleriKucukDegistir = false;
        s.KopyadirEtiketi = QStringLiteral("0");
        fields.setText(u"EDIT_KIMLIKID", QString::number(kimlikId));
        fields.setText(u"EDIT_ADI", kName);
        fields.setText(u"EDIT_SOYADI", kSurname);
        fields.setText(u"EDIT_PASS_NO", kNumber);
    }

    void transfer(const QString& windowClass, const QString& title,
                  const QList<QList<int>>& paths) {
        Settings& s = reg.app->settings;
        s.PostPencereClass = windowClass;
        s.PostPencereAdi = title;
        QString error;
        ASSERT_TRUE(writeMappingFile(s.KimlikAktarIni,
                                     {{QStringLiteral("ADI"), mappingValue("text", paths[0])},
                                      {QStringLiteral("SOYADI"), mappingValue("text", paths[1])},
                                      {QStringLiteral("PASS_NO"), mappingValue("text", paths[2])}},
                                     &error))
            << error.toStdString();
        TransferHooks hooks;
        hooks.readMapping = [](const QString& file) -> std::optional<MappingList> {
            return readMappingFile(file);
        };
        hooks.countTransfer = [&] { countTransfer(reg.db(), kimlikId); };
        TransferDriver driver(*reg.app, fields, m_desktop, m_keys, hooks);
        driver.BaskaFormaAktar(0);
    }

    int aktarildi() {
        QSqlQuery query = reg.db().exec(
            QStringLiteral("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID = ?"), {kimlikId});
        return query.next() ? query.value(0).toInt() : -1;
    }

    // The record transferred into a fresh form of the case's kind; every field is checked.
    void fillForm();

    TestRegister reg{Backend::SQLite};
    FieldSet fields;
    X11TargetDesktop m_desktop;
    X11KeyInjector m_keys;
    int kimlikId = 0;
};

void TransferX11Test::fillForm() {
    if (GetParam().form == Form::Qt) {
        const QString title = QStringLiteral("Ön Büro Kayıt");
        TestFormProcess form = TestFormProcess::qtForm(title);
        ASSERT_TRUE(form.started());
        const TargetWindow window =
            waitForWindow(m_desktop, QStringLiteral("VardeltoTestForm"), title);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitUntil([&] { return m_desktop.control(window, {1}) != nullptr; }));
        transfer(QStringLiteral("VardeltoTestForm"), title, {{2, 1}, {2, 2}, {2, 3, 1}});
        const QMap<QString, QString> texts = form.quit();
        EXPECT_EQ(texts.value(QStringLiteral("name")), kName);
        EXPECT_EQ(texts.value(QStringLiteral("surname")), kSurname);
        EXPECT_EQ(texts.value(QStringLiteral("number")), kNumber);
        EXPECT_EQ(texts.value(QStringLiteral("top")), QString());
    } else {
        // Enter submits a GTK form: the key-sequence method ends each text with nothing.
        reg.app->settings.SendKeysSonEk.clear();
        const QString title = QStringLiteral("Misafir Kartı");
        TestFormProcess zenity(QStringLiteral("zenity"),
                               {QStringLiteral("--forms"), QStringLiteral("--title=") + title,
                                QStringLiteral("--add-entry=Adı"),
                                QStringLiteral("--add-entry=Soyadı"),
                                QStringLiteral("--add-entry=Belge No")});
        ASSERT_TRUE(zenity.started());
        const TargetWindow window = waitForWindow(m_desktop, QStringLiteral("Zenity"), title);
        ASSERT_NE(window, 0u);
        QList<QList<int>> paths;
        ASSERT_TRUE(
            waitUntil([&] { return (paths = entryPaths(zenity.pid(), title)).size() == 3; }));
        transfer(QStringLiteral("Zenity"), title, paths);
        // zenity prints what it received once Tab, Tab, Return leave its last entry.
        std::unique_ptr<TargetControl> last = m_desktop.control(window, paths[2]);
        ASSERT_NE(last, nullptr);
        ASSERT_TRUE(last->focus());
        EXPECT_TRUE(SendKeys(m_keys, QStringLiteral("{TAB}{TAB}~"), true));
        ASSERT_TRUE(zenity.finished());
        EXPECT_EQ(zenity.output().trimmed(), QStringList({kName, kSurname, kNumber}).join(u'|'));
    }
    EXPECT_EQ(aktarildi(), 1);
    EXPECT_TRUE(reg.status.messages.last().endsWith(QStringLiteral(" formuna  gönderildi.")));
}

TEST_P(TransferX11Test, EveryMappedFieldLandsInItsControl) {
    fillForm();
}

// Without a pause the keys of one field are still on their way when the next field takes the
// focus, and the form is read right after the transfer: neither may cost a character.
TEST_P(TransferX11Test, NoKeyGoesAstrayWithoutAPause) {
    reg.app->settings.SendKeysBeklemeSuresi = 0;
    fillForm();
}

INSTANTIATE_TEST_SUITE_P(Methods, TransferX11Test,
                         ::testing::Values(MethodCase{"2", Form::Qt}, MethodCase{"3", Form::Qt},
                                           MethodCase{"4", Form::Qt}, MethodCase{"2", Form::Gtk},
                                           MethodCase{"3", Form::Gtk}, MethodCase{"4", Form::Gtk}),
                         caseName);

} // namespace
} // namespace vardelto
