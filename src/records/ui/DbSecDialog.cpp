/*
 * Lets the user edit a database connection as separate fields and turns them back into one
 * connection text. The constructor parses the given text into a ConnectionSpec and showSpec fills
 * the fields; parameters reads them again, and connectionText composes the result for both the
 * caller and the connection test. The provider decides which fields count, and providerChanged
 * keeps their labels and enabled state in step with it. DbSec wraps one modal run, and
 * QtConnectionChooser offers the same through the ConnectionChooser interface.
 */
#include "records/ui/DbSecDialog.h"

#include "core/Errors.h"
#include "records/register/DatabaseConnection.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vardelto {

namespace {

// Starting values for a blank connection text and for one that cannot be parsed. It must itself
// parse, because the constructor's fallback has no further handler.
const QString kNewServerText = QStringLiteral("Provider=PostgreSQL;Host=localhost;Port=5432");

} // namespace

DbSecDialog::DbSecDialog(const DataFolder& home, const QString& connectionText, QWidget* parent)
    : QDialog(parent)
    , m_home(home)
    , m_provider(new QComboBox(this))
    , m_host(new QLineEdit(this))
    , m_port(new QSpinBox(this))
    , m_databaseLabel(new QLabel(this))
    , m_database(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this)) {
    setObjectName(QStringLiteral("DbSec"));
    setWindowTitle(QStringLiteral("Veritabanı Bağlantısı"));
    // Each entry carries its engine as item data, and all lookups go by that data, so the order
    // and the captions can change freely.
    m_provider->addItem(QStringLiteral("SQLite (yerel dosya)"), int(DatabaseEngine::SQLite));
    m_provider->addItem(QStringLiteral("PostgreSQL"), int(DatabaseEngine::PostgreSQL));
    m_provider->addItem(QStringLiteral("SQL Server (FreeTDS)"), int(DatabaseEngine::SqlServer));
    m_provider->setObjectName(QStringLiteral("Provider"));
    m_host->setObjectName(QStringLiteral("Host"));
    m_port->setObjectName(QStringLiteral("Port"));
    m_database->setObjectName(QStringLiteral("Database"));
    m_user->setObjectName(QStringLiteral("User"));
    m_password->setObjectName(QStringLiteral("Password"));
    m_port->setRange(0, 65535);
    // Qt shows the special text in place of the minimum, so port 0 reads as "varsayılan".
    m_port->setSpecialValueText(QStringLiteral("varsayılan"));
    m_password->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sağlayıcı"), m_provider);
    form->addRow(QStringLiteral("Sunucu"), m_host);
    form->addRow(QStringLiteral("Port"), m_port);
    form->addRow(m_databaseLabel, m_database);
    form->addRow(QStringLiteral("Kullanıcı"), m_user);
    form->addRow(QStringLiteral("Şifre"), m_password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole keeps the dialog open after the click, so the values can be corrected and tried
    // again.
    QPushButton* test =
        buttons->addButton(QStringLiteral("Bağlantıyı Sına"), QDialogButtonBox::ActionRole);
    connect(test, &QPushButton::clicked, this, &DbSecDialog::testConnectionClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_provider, &QComboBox::currentIndexChanged, this, &DbSecDialog::providerChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // A text that does not parse opens the dialog with the starting values instead of keeping it
    // from opening.
    ConnectionSpec shown;
    try {
        shown = parseConnectionText(
            connectionText.trimmed().isEmpty() ? kNewServerText : connectionText, m_home);
    } catch (const VardeltoError&) {
        shown = parseConnectionText(kNewServerText, m_home);
    }
    showSpec(shown);
}

void DbSecDialog::showSpec(const ConnectionSpec& parameters) {
    m_provider->setCurrentIndex(m_provider->findData(int(parameters.engine)));
    m_host->setText(parameters.host);
    m_port->setValue(parameters.port);
    // One field serves both meanings: the file path for SQLite, the database name for a server.
    m_database->setText(parameters.engine == DatabaseEngine::SQLite ? parameters.file
                                                                    : parameters.database);
    m_user->setText(parameters.user);
    m_password->setText(parameters.password);
    // setCurrentIndex emits nothing when the index stays the same. SQLite is already current at
    // index 0 after the items are added, so without this call its label would stay empty and the
    // server fields enabled.
    providerChanged();
}

ConnectionSpec DbSecDialog::parameters() const {
    ConnectionSpec parameters;
    parameters.engine = DatabaseEngine(m_provider->currentData().toInt());
    // The server fields may still hold text from another provider; returning early keeps it out of
    // an SQLite connection.
    if (parameters.engine == DatabaseEngine::SQLite) {
        parameters.file = m_database->text().trimmed();
        return parameters;
    }
    parameters.host = m_host->text().trimmed();
    parameters.port = m_port->value();
    parameters.database = m_database->text().trimmed();
    // User and password are taken untrimmed, since blanks can belong to them.
    parameters.user = m_user->text();
    parameters.password = m_password->text();
    return parameters;
}

QString DbSecDialog::connectionText() const {
    return composeConnectionText(parameters());
}

void DbSecDialog::providerChanged() {
    const bool server = DatabaseEngine(m_provider->currentData().toInt()) != DatabaseEngine::SQLite;
    m_databaseLabel->setText(server ? QStringLiteral("Veritabanı") : QStringLiteral("Dosya"));
    // Disabled fields keep their text, so switching to SQLite and back loses nothing.
    for (QWidget* field : {static_cast<QWidget*>(m_host), static_cast<QWidget*>(m_port),
                           static_cast<QWidget*>(m_user), static_cast<QWidget*>(m_password)})
        field->setEnabled(server);
}

void DbSecDialog::testConnectionClicked() {
    // A returned value is the error text to show; an empty result means the connection worked. The
    // fields are tested as they stand, before OK is pressed.
    if (const auto error = testConnection(connectionText(), m_home))
        QMessageBox::warning(this, windowTitle(), *error);
    else
        QMessageBox::information(this, windowTitle(), QStringLiteral("Bağlantı başarılı."));
}

QString DbSec(const DataFolder& home, const QString& ConStr, QWidget* parent) {
    DbSecDialog dialog(home, ConStr, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.connectionText() : ConStr;
}

QString QtConnectionChooser::DbSec(const QString& ConStr) {
    // The namespace is needed because the member of the same name hides the free function here.
    return vardelto::DbSec(m_home, ConStr, m_parent);
}

} // namespace vardelto
