#pragma once

#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/RegisterModule.h"
#include "shell/CommandBar.h"
#include "shell/FieldEditors.h"
#include "shell/MainWindow.h"
#include "shell/WindowStatus.h"
#include "support/RecordingDialogs.h"

#include <QAction>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vardelto::test {

// The main window over a fresh data folder with a real SQLite register, shown on the offscreen
// platform, as the program starts it.
class DeskFixture : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        app = std::make_unique<AppContext>(DataFolder(folder.path()), dialogs, status);
        module = std::make_unique<RegisterModule>(*app);
        DataModuleCreate(*app, module.get());
        beforeWindow();
        window = std::make_unique<MainWindow>(*app, *module, status);
        // The person's own settings are a file of the test, kept across a restart.
        window->userSettings = [this] {
            return std::make_unique<QSettings>(userSettingsFile(), QSettings::IniFormat);
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        // The close question is the person's: tests end the window without it.
        window.reset();
    }

    // What a test sets up before the window is made.
    virtual void beforeWindow() {}

    QString userSettingsFile() const { return folder.filePath(QStringLiteral("user.ini")); }

    QAction* command(const char* name) { return window->commands().action(QLatin1String(name)); }
    LabelledEdit* edit(const char* name) { return window->editors().edit(QLatin1String(name)); }

    // What the person types into a box, key by key.
    void typeInto(const char* name, const QString& text) {
        LabelledEdit* box = edit(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Key by key with the typed character, Turkish capitals included.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // A column of the register's last row.
    QVariant lastRow(const char* column) {
        QSqlQuery query = module->DB().exec(QStringLiteral("SELECT ") + QLatin1String(column) +
                                            QStringLiteral(" FROM KIMLIK ORDER BY KIMLIKID DESC"));
        return query.next() ? query.value(0) : QVariant();
    }
    // The fault count of the register's last row, as a read with faulty fields leaves it.
    void setFaults(int faults) {
        module->DB().exec(QStringLiteral("UPDATE KIMLIK SET HATASAYI = ? WHERE KIMLIKID = "
                                         "(SELECT MAX(KIMLIKID) FROM KIMLIK)"),
                          {faults});
    }
    int rowCount() {
        QSqlQuery query = module->DB().exec(QStringLiteral("SELECT COUNT(*) FROM KIMLIK"));
        return query.next() ? query.value(0).toInt() : -1;
    }

    QTemporaryDir folder;
    RecordingDialogs dialogs;
    WindowStatus status;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<RegisterModule> module;
    std::unique_ptr<MainWindow> window;
};

} // namespace vardelto::test
