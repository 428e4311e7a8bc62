#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace vardelto {

// Records the messages shown, the questions asked and the dialogs opened. A question is a test
// failure unless the test scripted its answer beforehand (yes/no answers and input texts in
// order, the kind choice and the picture-open dialog once for all).
class RecordingDialogs final : public Dialogs {
public:
    void ShowMessage(const QString& text) override {
        QMutexLocker lock(&m_mutex);
        m_messages.append(text);
    }
    bool Confirm(const QString& text) override {
        QMutexLocker lock(&m_mutex);
        m_questions.append(text);
        if (m_confirms.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        return m_confirms.takeFirst();
    }
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
        QMutexLocker lock(&m_mutex);
        m_prompts.append(caption + QLatin1Char('|') + prompt + QLatin1Char('|') + value);
        if (m_inputs.isEmpty()) {
            ADD_FAILURE() << "unexpected input query: " << prompt.toStdString();
            return false;
        }
        const std::optional<QString> answer = m_inputs.takeFirst();
        if (!answer)
            return false;
        value = *answer;
        return true;
    }

    // The next yes/no answers and input texts, in order (nothing: the person cancels the input).
    void answerConfirm(bool yes) {
        QMutexLocker lock(&m_mutex);
        m_confirms.append(yes);
    }
    void answerInput(std::optional<QString> text) {
        QMutexLocker lock(&m_mutex);
        m_inputs.append(std::move(text));
    }
    bool allAnswersUsed() const {
        QMutexLocker lock(&m_mutex);
        return m_confirms.isEmpty() && m_inputs.isEmpty();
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
    QStringList questions() const {
        QMutexLocker lock(&m_mutex);
        return m_questions;
    }
    // "caption|prompt|proposal" of every input box.
    QStringList prompts() const {
        QMutexLocker lock(&m_mutex);
        return m_prompts;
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
    QStringList m_questions;
    QStringList m_prompts;
    QList<bool> m_confirms;
    QList<std::optional<QString>> m_inputs;
    QList<DocumentKindQuestion> m_kindQuestions;
    bool m_kindAnswerScripted = false;
    std::optional<QString> m_kindAnswer;
    std::optional<QString> m_imageFile;
    int m_imageFilePicks = 0;
    int m_settingsDialogs = 0;
};

} // namespace vardelto
