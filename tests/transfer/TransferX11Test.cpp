#include "core/Errors.h"
#include "fields/FieldSet.h"
#include "platform/AtSpiControls.h"
#include "records/SettingsLoad.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTable.h"
#include "records/register/RegisterTestSupport.h"
#include "records/register/RegisterValues.h"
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
        addMissingColumns(reg.db(), reg.dialogs, kKimlikTable);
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

    // The transfer into the first window with ADI, SOYADI and PASS_NO mapped to these paths;
    // the text of the error that ended it, empty when it ended well.
    QString transfer(const QString& windowClass, const QString& title,
                     const QList<QList<int>>& paths) {
        Settings& s = reg.app->settings;
        s.PostPencereClass = windowClass;
        s.PostPencereAdi = title;
        QString error;
        EXPECT_TRUE(writeMappingFile(s.KimlikAktarIni,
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
        hooks.storedRecord = [&]() -> std::optional<ColumnValues> {
            const std::optional<RegisterRow> row = readStoredRow(reg.db(), kimlikId);
            if (!row)
                return std::nullopt;
            ColumnValues values;
            for (qsizetype i = 0; i < row->size(); ++i)
                values.append({registerColumns()[i].columnName(), row->at(i)});
            return values;
        };
        TransferDriver driver(*reg.app, fields, m_desktop, m_keys, hooks);
        try {
            driver.BaskaFormaAktar(0);
        } catch (const VardeltoError& error) {
            return error.text();
        }
        return {};
    }

    int aktarildi() {
        QSqlQuery query = reg.db().exec(
            QStringLiteral("SELECT AKTARILDI FROM KIMLIK WHERE KIMLIKID = ?"), {kimlikId});
        return query.next() ? query.value(0).toInt() : -1;
    }

    // The record transferred into a fresh form of the case's kind; every field is checked. With
    // surnameGone the surname's path leads nowhere (the form changed since it was taught).
    void fillForm(bool surnameGone = false);

    TestRegister reg{Backend::SQLite};
    FieldSet fields;
    X11TargetDesktop m_desktop;
    X11KeyInjector m_keys;
    int kimlikId = 0;
};

void TransferX11Test::fillForm(bool surnameGone) {
    // A path past the last child of the surname's parent.
    const auto gone = [](QList<int> path) {
        path.last() = 99;
        return path;
    };
    const QString surname = surnameGone ? QString() : kSurname;
    QString windowName;
    QString ended;
    if (GetParam().form == Form::Qt) {
        const QString title = QStringLiteral("Ön Büro Kayıt");
        windowName = title + QStringLiteral(":VardeltoTestForm");
        TestFormProcess form = TestFormProcess::qtForm(title);
        ASSERT_TRUE(form.started());
        const TargetWindow window =
            waitForWindow(m_desktop, QStringLiteral("VardeltoTestForm"), title);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitUntil([&] { return m_desktop.control(window, {1}) != nullptr; }));
        const QList<int> surnamePath{2, 2};
        ended = transfer(QStringLiteral("VardeltoTestForm"), title,
                         {{2, 1}, surnameGone ? gone(surnamePath) : surnamePath, {2, 3, 1}});
        const QMap<QString, QString> texts = form.quit();
        EXPECT_EQ(texts.value(QStringLiteral("name")), kName);
        EXPECT_EQ(texts.value(QStringLiteral("surname")), surname);
        EXPECT_EQ(texts.value(QStringLiteral("number")), kNumber);
        EXPECT_EQ(texts.value(QStringLiteral("top")), QString());
    } else {
        // Enter submits a GTK form: the key-sequence method ends each text with nothing.
        reg.app->settings.SendKeysSonEk.clear();
        const QString title = QStringLiteral("Misafir Kartı");
        windowName = title + QStringLiteral(":Zenity");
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
        QList<QList<int>> mapped = paths;
        if (surnameGone)
            mapped[1] = gone(mapped[1]);
        ended = transfer(QStringLiteral("Zenity"), title, mapped);
        // zenity prints what it received once Tab, Tab, Return leave its last entry.
        std::unique_ptr<TargetControl> last = m_desktop.control(window, paths[2]);
        ASSERT_NE(last, nullptr);
        ASSERT_TRUE(last->focus());
        EXPECT_TRUE(SendKeys(m_keys, QStringLiteral("{TAB}{TAB}~"), true));
        ASSERT_TRUE(zenity.finished());
        EXPECT_EQ(zenity.output().trimmed(), QStringList({kName, surname, kNumber}).join(u'|'));
    }
    if (!surnameGone) {
        EXPECT_EQ(ended, QString());
        EXPECT_EQ(aktarildi(), 1);
        EXPECT_TRUE(reg.status.messages.last().endsWith(QStringLiteral(" formuna  gönderildi.")));
        return;
    }
    // Not done: said so, naming the field, and not counted.
    const QString notDone = QStringLiteral("Aktarım tamamlanamadı ; ") + windowName +
                            QStringLiteral(" formuna yazılamayan alanlar : Soyadı");
    EXPECT_EQ(ended, notDone);
    EXPECT_EQ(reg.status.messages.last(), notDone);
    EXPECT_EQ(aktarildi(), 0);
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

// The set-text and keystroke methods with a control that is no longer where it was taught.
class UnreachedControlX11Test : public TransferX11Test {};

TEST_P(UnreachedControlX11Test, TheOtherFieldsGoAndTheTransferIsNotDone) {
    fillForm(true);
}

INSTANTIATE_TEST_SUITE_P(Methods, UnreachedControlX11Test,
                         ::testing::Values(MethodCase{"2", Form::Qt}, MethodCase{"4", Form::Qt},
                                           MethodCase{"2", Form::Gtk}, MethodCase{"4", Form::Gtk}),
                         caseName);

// The key-sequence template typed into our Qt form from the stored row: columns without a box
// of their own, and a name stored other than the one shown.
class TemplateX11Test : public TransferX11Test {};

TEST_P(TemplateX11Test, TheStoredRowIsTyped) {
    kimlikId = reg.insert({{"ADI", kName},
                           {"TARIH", QDateTime(QDate(2030, 6, 1), QTime(0, 0))},
                           {"SAAT", timeOfDayValue(QTime(14, 5, 9))},
                           {"CEP", QStringLiteral("0532 111 22 33")}});
    fields.setText(u"EDIT_KIMLIKID", QString::number(kimlikId));
    fields.setText(u"EDIT_ADI", QStringLiteral("GÖSTERİLEN"));
    Settings& s = reg.app->settings;
    // Our form starts on a line of its own.
    s.TusDizini = QStringLiteral("{TAB}[ADI]{TAB}[CEP]{TAB}[TARIH] [SAAT]");
    s.PasaportIcinFarkliTusDizini = false;
    s.CAPSLOCKACIK = false;
    s.TusDiziniAktarimindanSonraCapsLockAcikKalsin = false;
    const QString title = QStringLiteral("Ön Büro Kayıt");
    TestFormProcess form = TestFormProcess::qtForm(title);
    ASSERT_TRUE(form.started());
    const TargetWindow window = waitForWindow(m_desktop, QStringLiteral("VardeltoTestForm"), title);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(controlsReachable(m_desktop, window));
    EXPECT_EQ(transfer(QStringLiteral("VardeltoTestForm"), title, {{2, 1}, {2, 2}, {2, 3, 1}}),
              QString());
    const QMap<QString, QString> texts = form.quit();
    EXPECT_EQ(texts.value(QStringLiteral("name")), kName);
    EXPECT_EQ(texts.value(QStringLiteral("surname")), QStringLiteral("0532 111 22 33"));
    EXPECT_EQ(texts.value(QStringLiteral("number")), QStringLiteral("01.06.2030 14:05:09"));
    EXPECT_EQ(aktarildi(), 1);
}

INSTANTIATE_TEST_SUITE_P(Method5, TemplateX11Test, ::testing::Values(MethodCase{"5", Form::Qt}),
                         caseName);

} // namespace
} // namespace vardelto
