#pragma once

#include "core/Dialogs.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace vardelto {

// "Kimlik Seçimi": the person picks the kind of the page from the list (or, when teaching,
// types a new one) beside the scan.
class TFKimlikSec final : public QDialog {
    Q_OBJECT

public:
    explicit TFKimlikSec(const DocumentKindQuestion& question, QWidget* parent = nullptr);

    // The kind in the combo box, as "Devam" takes it.
    QString chosenKind() const;

    // Shows the form modally: the kind after "Devam", nothing after "Vazgeç" or closing it.
    static std::optional<QString> ask(const DocumentKindQuestion& question, QWidget* parent);

private:
    QComboBox* m_kinds;
    QLabel* m_image;
    QPushButton* m_continue;
    QPushButton* m_cancel;
};

} // namespace vardelto
