#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vardelto {

struct AppContext;

// "Vardelto Kullanıcı Girişi": the login against the hotel system's users, before the main
// window exists. Enter in the user box moves to the password box, Enter there accepts. A wrong
// code or password says "Kullanıcı adı veya parolası yanlış" and puts the focus back into the
// password box, nothing cleared; a hotel database that cannot be reached shows its error. The
// dialog stays open until a user passes or the person cancels.
class TFLoginForm final : public QDialog {
    Q_OBJECT

public:
    TFLoginForm(AppContext& app, QWidget* parent = nullptr);

    // Shown modally; true with UserName set to the typed code when a user passed, false when the
    // person cancelled.
    static bool Show(AppContext& app, QWidget* parent = nullptr);

    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPass = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOKClick();

    AppContext& m_app;
};

} // namespace vardelto
