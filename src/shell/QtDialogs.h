#pragma once

#include "core/Dialogs.h"

class QWidget;

namespace vardelto {

// The questions of the logic as Qt message boxes and input dialogs.
class QtDialogs final : public Dialogs {
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    std::optional<QString> chooseDocumentKind(const DocumentKindQuestion& question) override;

private:
    QWidget* m_parent = nullptr;
};

} // namespace vardelto
