/*
 * Asks for a gate's password in a small modal dialog and stops the calling command when the answer
 * does not fit. Callers use requireGatePassword, which opens the dialog only for a gate that has a
 * password and reports a refusal by raising an error, not through a return value.
 */
#include "shell/SifreSor.h"

#include "core/AppContext.h"
#include "core/Errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelto {

TFSifreSor::TFSifreSor(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FSifreSor"));
    setWindowTitle(QStringLiteral("Şifre Sor"));
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Lütfen Yetki Şifresini Giriniz"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    column->addWidget(heading);
    EditSifre = new QLineEdit(this);
    EditSifre->setObjectName(QStringLiteral("EditSifre"));
    // Qt's password mode draws dots; the gate shows a "*" per character.
    EditSifre->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*".
    EditSifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    column->addWidget(EditSifre);
    auto* buttons = new QHBoxLayout;
    auto* devam = new QPushButton(QStringLiteral("Devam"), this);
    devam->setObjectName(QStringLiteral("BitBtn1"));
    devam->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("BitBtn2"));
    vazgec->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(devam);
    buttons->addWidget(vazgec);
    column->addLayout(buttons);
    connect(devam, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    EditSifre->setFocus();
}

// The optional keeps cancelling apart from confirming an empty box, which returns an empty text.
std::optional<QString> TFSifreSor::ask(QWidget* parent) {
    TFSifreSor dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.EditSifre->text();
}

// Returning normally means the command may go on, so the call has to come before the guarded work,
// inside something that handles the error.
void requireGatePassword(const AppContext& app, PasswordGate gate, QWidget* parent) {
    if (gatePassword(app, gate).isEmpty())
        return;
    const std::optional<QString> typed = TFSifreSor::ask(parent);
    // The order of the test matters: after a cancel there is no text to read, and the left side
    // stops the evaluation before typed is dereferenced.
    if (!typed || !gatePasses(app, gate, *typed))
        Durdur(QStringLiteral("Yetki Şifreniz Hatalı"));
}

} // namespace vardelto
