#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vardelto {

struct AppContext;

// "Şifre Belirle": sets the password of a local user (a new code is added to the users list)
// or of the administrator or print gate. The new password is typed twice and always stored
// hashed; an empty gate password opens that gate to everyone. An error keeps the dialog open
// and the files as they were.
class TFSifreBelirle final : public QDialog {
    Q_OBJECT

public:
    // What the password is for, in the order of the list.
    enum Target { User, Admin, Print };

    TFSifreBelirle(AppContext& app, QWidget* parent = nullptr);

    QComboBox* cbHedef = nullptr;
    QLineEdit* EKod = nullptr;
    QLineEdit* EYeni = nullptr;
    QLineEdit* ETekrar = nullptr;
    QPushButton* BKaydet = nullptr;
    QPushButton* BVazgec = nullptr;

private:
    void KaydetClick();

    AppContext& m_app;
};

} // namespace vardelto
