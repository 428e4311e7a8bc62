#pragma once

#include <QString>

#include <optional>

namespace vardelto {

// Every question the logic asks a person. The window answers with Qt dialogs, tests with a
// script, the command-line tool with the non-interactive defaults below.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A notice or an error text in a message box.
    virtual void ShowMessage(const QString& text) = 0;
    // Yes/No/Cancel titled with the application's title; true only for Yes.
    virtual bool Confirm(const QString& text) = 0;
    // A one-line input; false when the person cancels. value holds the proposal on entry.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // The picture-open dialog: the chosen file's path, nothing when the person cancels.
    virtual std::optional<QString> pickImageFile() = 0;
    // The settings dialog, shown modally; the settings are read again when it closes.
    virtual void openSettingsDialog() = 0;
};

// No person to ask: messages go to stderr, questions take their safe answer (No, cancel).
class NonInteractiveDialogs final : public Dialogs {
public:
    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> pickImageFile() override;
    void openSettingsDialog() override;
};

} // namespace vardelto
