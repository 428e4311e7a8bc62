#pragma once

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "support/RecordingDialogs.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QFuture>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vardelto::testing {

// Keeps every status text.
class RecordingStatus final : public StatusSink {
public:
    void Bilgiver(const QString& text) override {
        QMutexLocker lock(&m_mutex);
        m_texts.append(text);
    }
    QStringList texts() const {
        QMutexLocker lock(&m_mutex);
        return m_texts;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_texts;
};

// A fresh data folder, dialogs and status line that remember what they were given.
class AcquisitionFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void setSetting(SettingId id, const QString& value) { writeSettingText(m_app, id, value); }

    // Waits for a future while the events run, so queued signals (progress) arrive.
    template <typename T> static T waitFor(QFuture<T> future) {
        if (!waitUntil([&future] { return future.isFinished(); }))
            throw std::runtime_error("the scan did not finish in time");
        QCoreApplication::processEvents();
        return future.result();
    }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
    RecordingStatus m_status;
    AppContext m_app{DataFolder(m_dir.path()), m_dialogs, m_status};
};

} // namespace vardelto::testing
