#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace vardelto {

// Records the messages shown and the dialogs opened. A question is a test failure unless the
// test scripted its answer: the kind choice and the picture-open dialog answer as scripted.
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
    // The file "chosen" in the picture-open dialog: the scripted answer, cancel when none.
    std::optional<QString> pickImageFile() override {
        QMutexLocker lock(&m_mutex);
        ++m_imageFilePicks;
        return m_imageFile;
    }
    void openSettingsDialog() override {
        QMutexLocker lock(&m_mutex);
        ++m_settingsDialogs;
    }

    QStringList messages() const {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    QList<DocumentKindQuestion> kindQuestions() const {
        QMutexLocker lock(&m_mutex);
        return m_kindQuestions;
    }
    void answerImageFile(std::optional<QString> file) {
        QMutexLocker lock(&m_mutex);
        m_imageFile = std::move(file);
    }
    int imageFilePicks() const {
        QMutexLocker lock(&m_mutex);
        return m_imageFilePicks;
    }
    int settingsDialogs() const {
        QMutexLocker lock(&m_mutex);
        return m_settingsDialogs;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_messages;
    QList<DocumentKindQuestion> m_kindQuestions;
    bool m_kindAnswerScripted = false;
    std::optional<QString> m_kindAnswer;
    std::optional<QString> m_imageFile;
    int m_imageFilePicks = 0;
    int m_settingsDialogs = 0;
};

} // namespace vardelto
