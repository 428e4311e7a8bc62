#pragma once

#include "core/Dialogs.h"

#include <functional>

class QWidget;

namespace vardelto {

// The questions of the logic as Qt message boxes and input dialogs.
class QtDialogs final : public Dialogs {
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    // What opens the settings dialog: the window's own command, set once it exists.
    void setSettingsDialog(std::function<void()> open) { m_openSettings = std::move(open); }

    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> chooseDocumentKind(const DocumentKindQuestion& question) override;
    std::optional<QString> pickImageFile() override;
    void openSettingsDialog() override;

private:
    QWidget* m_parent = nullptr;
    std::function<void()> m_openSettings;
};

} // namespace vardelto
