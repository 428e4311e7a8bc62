/*
 * Lets a person choose which password to set, type it twice and store it. Everything happens in
 * the handler of "Kaydet": it checks the input, hands the password to the user or gate function
 * the list selects, reports success in the status and closes. Any VardeltoError raised on the way
 * is shown as a message, and the dialog stays open with its input for another try.
 */
#include "shell/SifreBelirle.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "records/UserPasswords.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelto {

namespace {

QLineEdit* passwordBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

TFSifreBelirle::TFSifreBelirle(AppContext& app, QWidget* parent)
    : QDialog(parent)
    , m_app(app) {
    setObjectName(QStringLiteral("FSifreBelirle"));
    setWindowTitle(QStringLiteral("Şifre Belirle"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbHedef = new QComboBox(this);
    cbHedef->setObjectName(QStringLiteral("cbHedef"));
    // The items have to stay in the order of Target, since their index is compared with its
    // values.
    cbHedef->addItems({QStringLiteral("Kullanıcı şifresi"),
                       QStringLiteral("Yönetici şifresi (Tanımlamalar)"),
                       QStringLiteral("Yazdırma şifresi")});
    EKod = new QLineEdit(this);
    EKod->setObjectName(QStringLiteral("EKod"));
    EYeni = passwordBox(QStringLiteral("EYeni"), this);
    ETekrar = passwordBox(QStringLiteral("ETekrar"), this);
    form->addRow(QStringLiteral("Şifre"), cbHedef);
    form->addRow(QStringLiteral("Kullanıcı Kodu"), EKod);
    form->addRow(QStringLiteral("Yeni Şifre"), EYeni);
    form->addRow(QStringLiteral("Yeni Şifre (Tekrar)"), ETekrar);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BKaydet->setObjectName(QStringLiteral("BKaydet"));
    BKaydet->setDefault(true);
    BVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    BVazgec->setObjectName(QStringLiteral("BVazgec"));
    // Without this, "Vazgeç" would become the default button on taking the focus, and Enter would
    // cancel instead of saving.
    BVazgec->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(BKaydet);
    buttons->addWidget(BVazgec);
    column->addLayout(buttons);
    // Only a user password needs a code. The first item is already selected before this connection
    // is made, so no signal comes for it; the box is right at the start because line edits begin
    // enabled.
    connect(cbHedef, &QComboBox::currentIndexChanged, EKod,
            [this](int target) { EKod->setEnabled(target == User); });
    connect(BKaydet, &QPushButton::clicked, this, [this] { KaydetClick(); });
    connect(BVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSifreBelirle::KaydetClick() {
    try {
        // Checked before anything is stored. Two empty boxes are equal and pass, which is how a
        // gate password is removed.
        if (EYeni->text() != ETekrar->text())
            Durdur(QStringLiteral("Yeni şifre ile tekrarı aynı değil."));
        switch (cbHedef->currentIndex()) {
        case User:
            if (EKod->text().isEmpty())
                Durdur(QStringLiteral("Kullanıcı kodunu giriniz."));
            setLocalUserPassword(m_app, EKod->text(), EYeni->text());
            break;
        case Admin:
            setGatePassword(m_app, PasswordGate::Admin, EYeni->text());
            break;
        // Print, index 2, is handled here.
        default:
            setGatePassword(m_app, PasswordGate::Print, EYeni->text());
            break;
        }
        m_app.status.Bilgiver(QStringLiteral("Şifre kaydedildi."));
        // Reached only when the storing call returned without an error.
        accept();
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
    }
}

} // namespace vardelto
