#include "shell/KLogin.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "records/UserPasswords.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelto {

TFKLogin::TFKLogin(AppContext& app, QWidget* parent)
    : QDialog(parent)
    , m_app(app) {
    setObjectName(QStringLiteral("FKLogin"));
    setWindowTitle(QStringLiteral("Yetki Kontrol"));
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Kod ve Şifrenizi Giriniz"), this);
    heading->setObjectName(QStringLiteral("Label3"));
    column->addWidget(heading);
    auto* form = new QFormLayout;
    EUser = new QLineEdit(this);
    EUser->setObjectName(QStringLiteral("EUser"));
    EPass = new QLineEdit(this);
    EPass->setObjectName(QStringLiteral("EPass"));
    EPass->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Kod"), EUser);
    form->addRow(QStringLiteral("Şifre"), EPass);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BGiris = new QPushButton(QStringLiteral("Giriş"), this);
    BGiris->setObjectName(QStringLiteral("BGiris"));
    BKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BKapat->setObjectName(QStringLiteral("BKapat"));
    // Enter follows the dialog's own rule, not the focused button.
    for (QPushButton* button : {BGiris, BKapat}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(BGiris, &QPushButton::clicked, this, [this] { GirisClick(); });
    connect(BKapat, &QPushButton::clicked, this, &QDialog::reject);
    EUser->setFocus();
}

bool TFKLogin::Show(AppContext& app, QWidget* parent) {
    TFKLogin dialog(app, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TFKLogin::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (EUser->text().isEmpty())
        EUser->setFocus();
    else if (EPass->text().isEmpty())
        EPass->setFocus();
    else
        GirisClick();
}

void TFKLogin::GirisClick() {
    try {
        if (localUserPasses(m_app, EUser->text(), EPass->text())) {
            accept();
            return;
        }
        EPass->clear();
        Durdur(QStringLiteral("Yanlış Kod veya Sifre"));
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
    }
}

} // namespace vardelto
