#pragma once

#include "core/Settings.h"
#include "transfer/TemplateTransfer.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace vardelto {

// "Aktarım İçin Tuş Dizini Seçin": which of the five persons' templates a transfer types.
// Choosing an item takes it at once; "Devam" takes the chosen item and does nothing without one.
class TFKisiSec final : public QDialog {
    Q_OBJECT

public:
    // preset: the item (0 to 4) chosen when the dialog opens; any other value chooses none.
    TFKisiSec(const Settings& settings, int preset, QWidget* parent = nullptr);

    // The person taken (0 to 4); nothing while none was, or when the dialog was closed.
    std::optional<int> chosen() const { return m_chosen; }

    // The person choice of the template transfer, asked in this dialog over parent.
    static ChoosePerson chooser(const Settings& settings, QWidget* parent);

private:
    void take(int item);

    QGroupBox* m_group;
    QButtonGroup* m_items;
    QPushButton* m_continue;
    std::optional<int> m_chosen;
};

} // namespace vardelto
