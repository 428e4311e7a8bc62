/*
 * Gives a test its own temporary data folder and an AppContext built on it. A test writes ini keys
 * with store, calls load to run the program's settings reading over them, then checks settings()
 * or asks stored what is on disk. stored parses the file anew instead of asking m_ctx.ini, so it
 * shows what was really written out.
 */
#pragma once

#include "core/AppContext.h"
#include "core/IniDocument.h"
#include "records/SettingsLoad.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace vardelto {

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QByteArray readBytes(const QString& path) {
    // A file that cannot be opened reads as empty bytes, so callers cannot tell it from an empty
    // one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh, empty data folder with its context; the settings files are read back from disk.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString home() const { return m_ctx.home.root(); }
    // The name is appended directly, so root() has to end in a slash.
    QString iniPath() const { return home() + QStringLiteral("Vardelto.Ini"); }
    QString privatePath() const { return home() + QStringLiteral("Config/Gizli.Ini"); }
    QString definitionsPath() const { return home() + QStringLiteral("Config/KimlikTanim.cfg"); }

    void load(const RegisterUpgrades& upgrades = {}) { InidenAyarlariOku(m_ctx, upgrades); }

    // What the file holds under the key, read from disk; no value when the key is missing.
    std::optional<QString> stored(const QString& path, const QString& section,
                                  const QString& key) const {
        return IniDocument::fromBytes(readBytes(path)).value(section, key);
    }
    std::optional<QString> stored(const char* section, const char* key) const {
        return stored(iniPath(), u(section), u(key));
    }
    void store(const char* section, const char* key, const char* value) {
        m_ctx.ini.WriteIniFile(QStringLiteral("Vardelto"), u(section), u(key), u(value));
    }

    const Settings& settings() const { return m_ctx.settings; }

    // Members are built in declaration order: m_dir, m_dialogs and m_status must stay above m_ctx,
    // whose initializer uses all three.
    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    AppContext m_ctx{DataFolder(m_dir.path()), m_dialogs, m_status};
};

} // namespace vardelto
