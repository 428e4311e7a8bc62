/*
 * Stands in for the person at the program's dialogs during a test. Answers wait in two separate
 * queues, one for yes/no and one for input texts, so their order counts only within each kind. The
 * kind choice, the picture-open dialog and the settings dialog take no script and fail the test
 * whenever they open. Nothing here is locked, so scripting, asking and reading belong on one
 * thread.
 */
#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace vardelto {

// Answers questions from a script given beforehand and records everything asked and shown.
// A question without a scripted answer is a test failure (and gets No / cancel).
class ScriptedDialogs final : public Dialogs {
public:
    void answerConfirm(bool yes) { m_confirms.append(yes); }
    // nullopt: the person cancels the input box.
    void answerInput(std::optional<QString> text) { m_inputs.append(std::move(text)); }

    void ShowMessage(const QString& text) override { messages.append(text); }
    bool Confirm(const QString& text) override {
        questions.append(text);
        if (m_confirms.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        return m_confirms.takeFirst();
    }
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
        // Recorded before any answer is looked up, so value is still the proposal.
        prompts.append(caption + QLatin1Char('|') + prompt + QLatin1Char('|') + value);
        if (m_inputs.isEmpty()) {
            ADD_FAILURE() << "unexpected input query: " << prompt.toStdString();
            return false;
        }
        const std::optional<QString> answer = m_inputs.takeFirst();
        // A queued nullopt uses up its place and returns false without a test failure, leaving
        // value as it was.
        if (!answer)
            return false;
        value = *answer;
        return true;
    }
    std::optional<QString> chooseDocumentKind(const DocumentKindQuestion&) override {
        ADD_FAILURE() << "unexpected kind choice";
        return std::nullopt;
    }
    std::optional<QString> pickImageFile() override {
        ADD_FAILURE() << "unexpected picture-open dialog";
        return std::nullopt;
    }
    void openSettingsDialog() override { ADD_FAILURE() << "unexpected settings dialog"; }
    bool allAnswersUsed() const { return m_confirms.isEmpty() && m_inputs.isEmpty(); }

    QStringList messages;
    QStringList questions;
    QStringList prompts; // caption|prompt|proposal

private:
    QList<bool> m_confirms;
    QList<std::optional<QString>> m_inputs;
};

} // namespace vardelto
