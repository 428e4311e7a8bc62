/*
 * Checks how a video mode is written as text and how the camera dialog behaves on a machine
 * without a camera. The fixture builds an application context over a temporary folder and
 * recording dialogs, and skips its tests when a video input is present. The dialog is then run
 * directly, or through the modal KameradanAl, and is left by its cancel button. Either way the
 * caller's picture list must stay empty.
 */
#include "recognition/ui/CameraDialog.h"
#include "recognition/ui/VideoModes.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

TEST(VideoModes, FormatNameBlankWidthByHeight) {
    const struct {
        const char* format;
        QSize size;
        const char* text;
    } cases[] = {
        {"YUYV", QSize(1280, 720), "YUYV 1280x720"},
        {"Jpeg", QSize(1920, 1080), "Jpeg 1920x1080"},
        {"NV12", QSize(640, 480), "NV12 640x480"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(videoModeText(QString::fromUtf8(c.format), c.size), QString::fromUtf8(c.text));
}

class CameraDialogTest : public ::testing::Test {
protected:
    // A failed assertion or a skip in SetUp keeps the test body from running, so the bodies may
    // rely on a usable folder and an empty camera list.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        if (!QMediaDevices::videoInputs().isEmpty())
            GTEST_SKIP() << "this machine has a camera; the test needs none";
    }
    // Searches the names in the section instead of asking for a value, so a stored key counts as
    // present whatever its value is.
    bool settingPresent(SettingId id) {
        const SettingKey& key = settingKey(id);
        for (const auto& [name, value] :
             m_app.ini.ReadSectionValues(kSettingsFile, key.sectionName()))
            if (name.compare(key.keyName(), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    // Declared last because it is built from the three members above: members are constructed in
    // order of declaration and destroyed in reverse.
    AppContext m_app{DataFolder(m_dir.path()), m_dialogs, m_status};
};

TEST_F(CameraDialogTest, WithoutACameraItSaysSoAndOnlyCancels) {
    // Stored before the dialog is built; 50 percent is why the preview is expected at half of
    // kBlankPreview.
    writeSettingText(m_app, SettingId::KameraZoom, QStringLiteral("50"));
    QList<QImage> pictures;
    TFKamera dialog(m_app, pictures);
    dialog.show();
    // No event loop runs in this test, so queued events are handled by hand; the second pass takes
    // those posted during the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(dialog.windowTitle(), u"Kameradan Al");
    auto* cameras = dialog.findChild<QComboBox*>(QStringLiteral("cbmCams"));
    auto* modes = dialog.findChild<QComboBox*>(QStringLiteral("cbmVideoMods"));
    auto* toggle = dialog.findChild<QToolButton*>(QStringLiteral("btnGoruntu"));
    auto* notice = dialog.findChild<QLabel*>(QStringLiteral("lblKameraDurumu"));
    auto* preview = dialog.findChild<QLabel*>(QStringLiteral("KameraGoruntusu"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("btnVazgec"));
    // findChild gives null for a name or type that does not match, so the test stops here before a
    // pointer is used.
    ASSERT_TRUE(cameras && modes && toggle && notice && preview && ok && cancel);
    EXPECT_EQ(toggle->text(), u"Görüntüyü Aç/Kapat");
    EXPECT_EQ(cameras->count(), 0);
    EXPECT_EQ(modes->count(), 0);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), u"Bağlı kamera bulunamadı.");
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(ok->isEnabled());
    // The empty picture at "Kamera Zoom" percent.
    EXPECT_EQ(preview->size(), TFKamera::kBlankPreview / 2);

    cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(pictures.isEmpty());
    // Nothing listed, nothing to remember: a camera chosen before stays chosen.
    EXPECT_FALSE(settingPresent(SettingId::SecilenKamera));
    EXPECT_FALSE(settingPresent(SettingId::VideoModu));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(CameraDialogTest, TheModalFormAnswersNoWithoutAPicture) {
    QList<QImage> pictures;
    // Queued before the modal call, which does not return until its dialog is closed; the timer
    // fires inside that dialog's event loop.
    QTimer::singleShot(0, [] {
        // The dialog is created inside KameradanAl, so the test has no pointer to it and finds it
        // by its cancel button.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* cancel = window->findChild<QPushButton*>(QStringLiteral("btnVazgec")))
                cancel->click();
        }
    });
    EXPECT_FALSE(KameradanAl(m_app, pictures));
    EXPECT_TRUE(pictures.isEmpty());
}

} // namespace
} // namespace vardelto
