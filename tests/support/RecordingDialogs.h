#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>

namespace vardelto {

// Records the messages shown. A question is a test failure unless the test scripted its answer:
// the kind choice answers as scripted and keeps every question it was asked.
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
    std::optional<QString> chooseDocumentKind(const DocumentKindQuestion& question) override {
        QMutexLocker lock(&m_mutex);
        m_kindQuestions.append(question);
        if (!m_kindAnswerScripted) {
            ADD_FAILURE() << "unexpected kind choice";
            return std::nullopt;
        }
        return m_kindAnswer;
    }

    // The answer to every kind choice from now on: a kind ("Devam") or nothing ("Vazgeç").
    void answerKindChoice(std::optional<QString> answer) {
        QMutexLocker lock(&m_mutex);
        m_kindAnswerScripted = true;
        m_kindAnswer = std::move(answer);
    }

    QStringList messages() const {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    QList<DocumentKindQuestion> kindQuestions() const {
        QMutexLocker lock(&m_mutex);
        return m_kindQuestions;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_messages;
    QList<DocumentKindQuestion> m_kindQuestions;
    bool m_kindAnswerScripted = false;
    std::optional<QString> m_kindAnswer;
};

} // namespace vardelto
