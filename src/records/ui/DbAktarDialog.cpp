/*
 * Shows the window that copies the register from one database to another. VeritabaniAktar connects
 * the register, reads its connection text as the source and runs the dialog modally; the target
 * comes from DbSec through setHedef. aktarClicked hands both texts to Aktar, whose callback moves
 * the bar, and accepts the dialog when the result says so. The unmasked texts stay in m_source and
 * m_target, while the two fields hold masked copies for display and are never read back.
 */
#include "records/ui/DbAktarDialog.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "records/register/RegisterCopy.h"
#include "records/register/RegisterModule.h"
#include "records/ui/DbSecDialog.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vardelto {

// The first group keeps the key as it was written and the value after it becomes four asterisks
// whatever its length: Host=a;PWD="x;y";Port=1 turns into Host=a;PWD=****;Port=1.
QString maskConnectionPasswords(const QString& connectionText) {
    // A value runs to the next ";" unless it is quoted, where doubled quotes stand for one.
    static const QRegularExpression password(
        QStringLiteral(
            R"(((?:^|;)\s*(?:Password|PWD)\s*=\s*)("(?:[^"]|"")*"|'(?:[^']|'')*'|[^;]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = connectionText;
    masked.replace(password, QStringLiteral("\\1****"));
    return masked;
}

TFDBAktar::TFDBAktar(AppContext& app, const QString& Kaynak, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_source(Kaynak) {
    setObjectName(QStringLiteral("FDBAktar"));
    setWindowTitle(QStringLiteral("FDBAktar"));

    m_sourceField = new QLineEdit(maskConnectionPasswords(Kaynak), this);
    m_sourceField->setObjectName(QStringLiteral("EKaynak"));
    m_sourceField->setReadOnly(true);
    m_targetField = new QLineEdit(this);
    m_targetField->setObjectName(QStringLiteral("EHedef"));
    m_targetField->setReadOnly(true);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("btnHedefSec"));
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(m_targetField, 1);
    targetRow->addWidget(choose);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 would show Qt's busy animation, so the idle bar gets one step and stands
    // at none.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_copy = new QPushButton(QStringLiteral("Aktar"), this);
    m_copy->setObjectName(QStringLiteral("btnAktar"));
    m_close = new QPushButton(QStringLiteral("Kapat"), this);
    m_close->setObjectName(QStringLiteral("btnKapat"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kaynak Veritabanı :"), m_sourceField);
    form->addRow(QStringLiteral("Hedef Veritabanı :"), targetRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    resize(640, 0);

    connect(choose, &QPushButton::clicked, this, &TFDBAktar::chooseTarget);
    connect(m_copy, &QPushButton::clicked, this, &TFDBAktar::aktarClicked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDBAktar::setHedef(const QString& connectionText) {
    m_target = connectionText;
    m_targetField->setText(maskConnectionPasswords(connectionText));
}

void TFDBAktar::chooseTarget() {
    // On cancel DbSec hands back the text it was given, so the target stays as it was.
    setHedef(DbSec(m_app.home, m_target, this));
}

void TFDBAktar::aktarClicked() {
    m_copying = true;
    m_copy->setEnabled(false);
    m_close->setEnabled(false);
    m_progress->setValue(0);
    const CopyResult result = Aktar(m_app, m_source, m_target, [this](int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
        // The copy runs on the window's own thread; without this call the bar would not repaint
        // until the end. It also lets clicks in, hence the disabled buttons and m_copying.
        QCoreApplication::processEvents();
    });
    m_copying = false;
    m_copy->setEnabled(true);
    m_close->setEnabled(true);
    if (result.closesWindow())
        accept();
}

// Escape and the title bar's close button arrive here too, where disabling btnKapat has no effect.
void TFDBAktar::reject() {
    if (!m_copying)
        QDialog::reject();
}

void VeritabaniAktar(RegisterModule& module, QWidget* parent) {
    module.connect();
    const QString source = readSettingText(module.app(), SettingId::ConnectionString);
    TFDBAktar dialog(module.app(), source, parent);
    // A rejected dialog leaves the register on its present database.
    if (dialog.exec() == QDialog::Accepted)
        switchRegisterAfterCopy(module, dialog.Hedef());
}

} // namespace vardelto
