#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vardelto {

struct AppContext;

// "Yetki Kontrol": the local login against the users of Config/UserConfig.Ini. Enter anywhere
// fills the empty box first (code, then password) and then acts as "Giriş". A failed "Giriş"
// empties the password box, shows "Yanlış Kod veya Sifre" and stays open; "Kapat" or closing
// the dialog ends it without a user.
class TFKLogin final : public QDialog {
    Q_OBJECT

public:
    TFKLogin(AppContext& app, QWidget* parent = nullptr);

    // Shown modally; true with UserName set when a user passed.
    static bool Show(AppContext& app, QWidget* parent = nullptr);

    QLineEdit* EUser = nullptr;
    QLineEdit* EPass = nullptr;
    QPushButton* BGiris = nullptr;
    QPushButton* BKapat = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GirisClick();

    AppContext& m_app;
};

} // namespace vardelto
