#pragma once

#include "records/register/ListQuery.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <optional>

namespace vardelto {

class DatabaseConnection;

// One register row: a value per column of registerColumns(), in that order.
using RegisterRow = QList<QVariant>;

enum class DataSetState { Inactive, Browse, Insert, Edit };

// The register's listed rows (the dataset TKIMLIK): a static set read by one statement, a
// current row, and one row at a time being inserted or edited and then stored by its key.
// Its events are the handlers below, which the record layer installs.
class RegisterTable final : public QObject {
    Q_OBJECT

public:
    explicit RegisterTable(DatabaseConnection& db, QObject* parent = nullptr);

    // Gives the statement before every open; without it every row is read.
    std::function<ListStatement()> BeforeOpen;
    // Runs after every open.
    std::function<void(RegisterTable&)> AfterOpen;
    // Runs when a new row is started, to give it its first values.
    std::function<void(RegisterTable&)> NewRecord;
    // Runs before a row is stored.
    std::function<void(RegisterTable&)> BeforePost;

    bool isOpen() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    // Reads the rows; VardeltoError with the database's text when the statement fails (the
    // table then stays closed). The current row is the last one.
    void open();
    void close();

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const RegisterRow& row(int index) const { return m_rows.at(index); }
    // The evidence a listed row was saved with (see evidence()).
    QString rowEvidence(int index) const { return m_evidence.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // Moves to the row with that key; false (and no move) when none is listed.
    bool locate(int kimlikId);
    void last();

    // A value of the current row, or of the row being edited.
    QVariant value(int column) const;
    QVariant value(QStringView columnName) const;
    // The evidence of the current row's fields (ALANKAYNAKLARI, fields/FieldEvidence.h), or of
    // the row being edited; empty for a row saved before the register kept it.
    QString evidence() const;
    // Sets the evidence of the row being edited; it is stored with the row.
    void setEvidence(const QString& evidence);
    // The current row's key as text; empty for an empty list or a row not stored yet.
    QString currentKimlikId() const;

    // Starts a new row (NewRecord gives its values); a pending edit is dropped.
    void append();
    // Edits the current row; on an empty list a new row is started.
    void edit();
    void setValue(int column, const QVariant& value);
    void setValue(QStringView columnName, const QVariant& value);
    // Stores the row being edited (BeforePost first): a new row is inserted and gets its key,
    // an edited row is updated by its key, with the columns that changed. Raises VardeltoError
    // with the database's text when it fails; the row then stays in editing.
    int post();
    void cancel();

Q_SIGNALS:
    void aboutToResetRows();
    void rowsReset();
    void aboutToAppendRow(int index);
    void rowAppended(int index);
    void rowChanged(int index);
    void currentChanged(int index);

private:
    int insertRow();
    void updateRow();
    int columnOrThrow(QStringView columnName) const;

    DatabaseConnection& m_db;
    QList<RegisterRow> m_rows;
    QList<QString> m_evidence; // beside each row: the list never shows it
    int m_current = -1;
    DataSetState m_state = DataSetState::Inactive;
    RegisterRow m_buffer;
    QList<bool> m_modified;
    QString m_bufferEvidence;
    bool m_evidenceModified = false;
};

// The row with this key as the database holds it now (its 79 register columns); nothing when
// there is none.
std::optional<RegisterRow> readStoredRow(DatabaseConnection& db, int KIMLIKID);

} // namespace vardelto
