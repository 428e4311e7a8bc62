#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include <optional>

namespace vardelto {

// The document kind a person picks for a page: a scan nobody recognised, or a kind to teach.
struct DocumentKindQuestion {
    QStringList kinds;     // in list order
    QString preselected;   // the entry shown first
    QImage page;           // the scan shown beside the list; a null image hides the view
    bool freeText = false; // a name outside the list may be typed
};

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
    // "Kimlik Seçimi": the chosen (or typed) kind after "Devam", nothing after "Vazgeç".
    virtual std::optional<QString> chooseDocumentKind(const DocumentKindQuestion& question) = 0;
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
    std::optional<QString> chooseDocumentKind(const DocumentKindQuestion& question) override;
    std::optional<QString> pickImageFile() override;
    void openSettingsDialog() override;
};

} // namespace vardelto
