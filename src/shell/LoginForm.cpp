#include "shell/LoginForm.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelto {

TFLoginForm::TFLoginForm(AppContext& app, QWidget* parent)
    : QDialog(parent)
    , m_app(app) {
    setObjectName(QStringLiteral("FLoginForm"));
    setWindowTitle(QStringLiteral("Vardelto Kullanıcı Girişi"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtPass = new QLineEdit(this);
    txtPass->setObjectName(QStringLiteral("txtPass"));
    txtPass->setEchoMode(QLineEdit::Password);
    auto* userLabel = new QLabel(QStringLiteral("&Kullanıcı Adı"), this);
    userLabel->setBuddy(txtUser);
    auto* passLabel = new QLabel(QStringLiteral("&Parola"), this);
    passLabel->setBuddy(txtPass);
    form->addRow(userLabel, txtUser);
    form->addRow(passLabel, txtPass);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&Tamam"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter is the boxes' own: it moves on or accepts, whichever button has the focus.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    connect(txtUser, &QLineEdit::returnPressed, txtPass, [this] { txtPass->setFocus(); });
    connect(txtPass, &QLineEdit::returnPressed, this, [this] { btnOKClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtUser->setFocus();
}

bool TFLoginForm::Show(AppContext& app, QWidget* parent) {
    TFLoginForm dialog(app, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TFLoginForm::btnOKClick() {
    try {
        HotelConnection hotel(m_app);
        if (hotelUserPasses(hotel, txtUser->text(), txtPass->text())) {
            m_app.UserName = txtUser->text();
            accept();
            return;
        }
        m_app.dialogs.ShowMessage(QStringLiteral("Kullanıcı adı veya parolası yanlış"));
        txtPass->setFocus();
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
    }
}

} // namespace vardelto
