/*
 * Checks that card layouts and field rules follow the settings. Each test creates an application
 * context in a temporary folder. Layout offsets are read from the settings file whenever the
 * screen step runs, while the field rules consult the settings record in memory each time a text
 * is set.
 */
#include "recognition/ScreenSettings.h"
#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ShownRecord.h"
#include "recognition/TCLayouts.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Returns the first row with that target, or null if there is none. The pointer refers into the
// layout itself, so it must be looked up again after a rebuild.
const SScanInfo* rowFor(const ScanLayout& layout, const QString& target) {
    for (const SScanInfo& row : layout)
        if (row.target == target)
            return &row;
    return nullptr;
}

class ScreenSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_app = std::make_unique<AppContext>(DataFolder(m_folder.path()), m_dialogs, m_status);
        DataModuleCreate(*m_app, nullptr);
    }
    QTemporaryDir m_folder;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    // Declared after the folder, dialogs and status sink it is built from, so it is destroyed
    // before them.
    std::unique_ptr<AppContext> m_app;
    TCLayouts m_layouts;
};

} // namespace

TEST_F(ScreenSettings, TheCardLayoutsFollowTheBirthOffsetsOfTheSettingsFile) {
    EkranveEditAyarlari(*m_app, m_layouts);
    const SScanInfo* place = rowFor(m_layouts.TCOnData, "EDIT_DOGUMYERI");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->x, -80);
    EXPECT_EQ(place->y, 217);
    EXPECT_EQ(m_layouts.TCOnData.size(), 9);
    EXPECT_EQ(m_layouts.TCArkaData.size(), 12);

    // Edited by hand: the next screen step uses only the new place; a non-number its default.
    m_app->ini.WriteIniFile("Vardelto", "Nufus Cuzdani", "Dogum Yeri   X Koordinatı ", "-95");
    m_app->ini.WriteIniFile("Vardelto", "Nufus Cuzdani", "Dogum Yeri ve Tarihi Y Koordinatlari ",
                            "on");
    EkranveEditAyarlari(*m_app, m_layouts);
    // Still nine rows: the second run replaced the layout and didn't append to it.
    EXPECT_EQ(m_layouts.TCOnData.size(), 9);
    // Looked up again because the rebuild replaced the rows the old pointer referred to.
    place = rowFor(m_layouts.TCOnData, "EDIT_DOGUMYERI");
    EXPECT_EQ(place->x, -95);
    EXPECT_EQ(place->y, 217);
    EXPECT_EQ(rowFor(m_layouts.TCOnData, "EDIT_DOGUMTARIHI")->x, 112);
}

TEST_F(ScreenSettings, TheFieldRulesFollowTheSettingsRecordAtEachChange) {
    ShownRecord record;
    installFieldRules(record.fields(), *m_app);
    FieldSet& fields = record.fields();
    fields.setText(u"EDIT_BELGETIPI", "NÜFUS CUZDANI");
    fields.setText(u"EDIT_TCNO", "12345678901"); // fails the identity-number check
    EXPECT_EQ(fields.mark(u"EDIT_TCNO"), FieldMark::FaultyTyping);
    // A number that passes the check digits: the tenth is (7 × 2 - 0) mod 10 = 4, and the eleventh
    // is the sum of the first ten, 1 + 1 + 4 = 6.
    fields.setText(u"EDIT_TCNO", "10000000146");
    EXPECT_EQ(fields.mark(u"EDIT_TCNO"), FieldMark::Normal);

    // The slash is refused as long as the settings record holds another date separator.
    fields.setText(u"EDIT_DOGUMTARIHI", "05/09/1981");
    EXPECT_EQ(fields.mark(u"EDIT_DOGUMTARIHI"), FieldMark::Faulty);
    m_app->settings.TARIHAYIRACI = "/"; // as a reload after the settings dialog leaves it
    // The rules were installed before the separator changed and aren't installed again. A normal
    // mark here means they read the current settings and not a copy.
    fields.setText(u"EDIT_DOGUMTARIHI", "06/09/1981");
    EXPECT_EQ(fields.mark(u"EDIT_DOGUMTARIHI"), FieldMark::Normal);
}
