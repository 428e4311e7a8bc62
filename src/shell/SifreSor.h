#pragma once

#include "records/UserPasswords.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace vardelto {

struct AppContext;

// "Şifre Sor": the question of the administrator and print gates. The password box shows a "*"
// per typed character and has the focus; "Devam" (or Enter) answers, "Vazgeç" cancels.
class TFSifreSor final : public QDialog {
    Q_OBJECT

public:
    explicit TFSifreSor(QWidget* parent = nullptr);

    // Shown modally: the typed text after "Devam", nothing after "Vazgeç".
    static std::optional<QString> ask(QWidget* parent);

    QLineEdit* EditSifre = nullptr;
};

// Lets the command through when the gate is open or the person typed its password; otherwise
// stops it with "Yetki Şifreniz Hatalı" (cancelling counts as a wrong password).
void requireGatePassword(const AppContext& app, PasswordGate gate, QWidget* parent);

} // namespace vardelto
