/*
 * Runs the settings dialog against the real SANE backend and checks that, once its device search
 * is over, it offers the four virtual scanners with the stored one selected and no message shown.
 */
#include "shell/SettingsDialog.h"

#include "platform/SaneBackend.h"
#include "platform/ScannerThread.h"
#include "support/AcquisitionFixture.h"
#include "support/Environment.h"
#include "support/WaitUntil.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace vardelto::testing {

namespace {

// The list under SANE's virtual devices ("test" and "pnm"), prepared by the test command.
TEST_F(AcquisitionFixture, TheSettingsDialogListsSanesDevices) {
    if (qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR"))
        MISSING_ENVIRONMENT()
            << "SANE_CONFIG_DIR is not set: run the scanner tests through the test "
               "command, which prepares SANE's virtual devices";
    // Stored before the dialog is built, so that the dialog finds a choice to select when its list
    // arrives.
    setSetting(SettingId::SeciliTarayici, QStringLiteral("test:1"));
    ScannerThread scanner(createSaneBackend);
    TFImageAyar dialog(m_app, scanner);
    ASSERT_TRUE(waitUntil([&] { return !dialog.isSearching(); }));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("CB_TARAYICISEC"));
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->itemData(i).toString());
    // Sorted so that the comparison does not depend on the order in which the devices were listed.
    names.sort();
    EXPECT_EQ(names, (QStringList{"pnm:0", "pnm:1", "test:0", "test:1"}));
    EXPECT_EQ(list->currentData().toString(), QStringLiteral("test:1"));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

} // namespace

} // namespace vardelto::testing
