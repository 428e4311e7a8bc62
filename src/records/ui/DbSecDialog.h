#pragma once

#include "core/DataFolder.h"
#include "records/register/ConnectionChoice.h"
#include "records/register/ConnectionText.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vardelto {

// The connection dialog: provider, server, port, database (the file for SQLite), user and
// password, and a button that tries the connection.
class DbSecDialog final : public QDialog {
    Q_OBJECT

public:
    DbSecDialog(const DataFolder& home, const QString& connectionText, QWidget* parent = nullptr);

    // The connection text of what the dialog shows.
    QString connectionText() const;

private:
    void showSpec(const ConnectionSpec& parameters);
    ConnectionSpec parameters() const;
    void providerChanged();
    void testConnectionClicked();

    DataFolder m_home;
    QComboBox* m_provider;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLabel* m_databaseLabel;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QLineEdit* m_password;
};

// DbSec: the dialog started from ConStr (a new PostgreSQL text when it is empty); the chosen
// text, or ConStr unchanged when the person cancels.
QString DbSec(const DataFolder& home, const QString& ConStr, QWidget* parent = nullptr);

// The dialog as the register's connection chooser.
class QtConnectionChooser final : public ConnectionChooser {
public:
    QtConnectionChooser(DataFolder home, QWidget* parent)
        : m_home(std::move(home))
        , m_parent(parent) {}
    QString DbSec(const QString& ConStr) override;

private:
    DataFolder m_home;
    QWidget* m_parent;
};

} // namespace vardelto
