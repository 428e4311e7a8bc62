#pragma once

#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "fields/RecognitionContext.h"
#include "recognition/ScreenSettings.h"
#include "recognition/TCLayouts.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <memory>

namespace vardelto {

// The program's context over a fresh data folder as the start leaves it: settings loaded and
// written, the built-in definitions in place, the card layouts built; and an empty page for the
// readers to work on.
class LoadedApp {
public:
    LoadedApp()
        : m_app(std::make_unique<AppContext>(DataFolder(m_folder.path()), dialogs, m_status)) {
        DataModuleCreate(*m_app, nullptr);
        EkranveEditAyarlari(*m_app, layouts);
    }

    AppContext& operator*() { return *m_app; }
    AppContext* operator->() { return m_app.get(); }
    bool valid() const { return m_folder.isValid(); }

    // A key of Vardelto.Ini written by hand.
    void setSetting(const QString& section, const QString& key, const QString& value) {
        m_app->ini.WriteIniFile(QStringLiteral("Vardelto"), section, key, value);
    }

    RecordingDialogs dialogs;
    TCLayouts layouts;
    RecognitionContext page;

private:
    QTemporaryDir m_folder;
    NullStatusSink m_status;
    std::unique_ptr<AppContext> m_app;
};

} // namespace vardelto
