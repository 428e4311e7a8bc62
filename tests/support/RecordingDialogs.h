#pragma once

#include "core/Dialogs.h"

#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>

namespace vardelto {

// Records the messages shown; any question is a test failure, the settings store asks none.
class RecordingDialogs final : public Dialogs {
public:
    void ShowMessage(const QString& text) override {
        QMutexLocker lock(&m_mutex);
        m_messages.append(text);
    }
    bool Confirm(const QString& text) override {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    bool InputQuery(const QString&, const QString& prompt, QString&) override {
        ADD_FAILURE() << "unexpected input query: " << prompt.toStdString();
        return false;
    }
    QStringList messages() const {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_messages;
};

} // namespace vardelto
