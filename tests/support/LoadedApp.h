#pragma once

#include "core/AppContext.h"
#include "recognition/ScreenSettings.h"
#include "records/DataModule.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <memory>

namespace vardelto {

// The program's context over a fresh data folder as the start leaves it: settings loaded and
// written, the built-in definitions in place, the card layouts built.
class LoadedApp {
public:
    LoadedApp()
        : m_app(std::make_unique<AppContext>(DataFolder(m_folder.path()), dialogs, m_status)) {
        createDataModule(*m_app);
        EkranveEditAyarlari(*m_app);
    }

    AppContext& operator*() { return *m_app; }
    AppContext* operator->() { return m_app.get(); }
    bool valid() const { return m_folder.isValid(); }

    // A key of Vardelto.Ini written by hand.
    void setSetting(const QString& section, const QString& key, const QString& value) {
        m_app->ini.WriteIniFile(QStringLiteral("Vardelto"), section, key, value);
    }

    RecordingDialogs dialogs;

private:
    QTemporaryDir m_folder;
    NullStatusSink m_status;
    std::unique_ptr<AppContext> m_app;
};

} // namespace vardelto
