#pragma once

#include "core/AppContext.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "recognition/TCLayouts.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "support/FakeOcrEngine.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vardelto::testing {

// A data folder with the settings the zone readers follow, as a first start leaves them, and
// the built-in card kinds written into its definitions file.
class ZoneReaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_app = std::make_unique<AppContext>(DataFolder(m_folder.path()), m_dialogs, m_status);
        Settings& settings = m_app->settings;
        settings.TARIHAYIRACI = ".";
        settings.PasaporttaUyruguDogumYerinedeYaz = true;
        settings.PasaporttaUyruguAdresedeYaz = true;
        settings.BarkodluKimlikTanimIni = m_folder.filePath("Config/BarkodluKimlikTanim.cfg");
        BarkodluKimlikTanimOku(m_app->ini, definitions());
    }

    QString definitions() const { return m_app->settings.BarkodluKimlikTanimIni; }

    QTemporaryDir m_folder;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    std::unique_ptr<AppContext> m_app;
    RecognitionContext m_page;
    TCLayouts m_layouts;
    ShownRecord m_record;
    fake::FakeOcrEngine m_engine;
};

} // namespace vardelto::testing
