/*
 * Holds the listed KIMLIK rows in memory and writes changes one row at a time. open() replaces the
 * whole list; append() or edit() fills a buffer, setValue() and setEvidence() change it, and
 * post() writes it to the database before the list takes it over. Until then the listed row stays
 * as it was, so cancel() only has to drop the buffer. The state decides whether value() reads the
 * buffer or the current row, and signals sent before and after resets and appends let a view
 * follow the list.
 */
#include "records/register/RegisterTable.h"

#include "core/Errors.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterValues.h"

namespace vardelto {

namespace {

int columnCount() {
    return int(registerColumns().size());
}

// The key's position in registerColumns(). insertRow() and updateRow() leave it out of the columns
// they write, since the database assigns it.
constexpr int kKeyColumn = 0;

// The query's current row, its columns those of registerColumns() in order.
RegisterRow rowOf(const QSqlQuery& query) {
    const auto columns = registerColumns();
    RegisterRow row(columnCount());
    // Values are taken by position, so a statement selecting the columns in another order would
    // fill the wrong fields without an error.
    for (int i = 0; i < columnCount(); ++i)
        row[i] = query.isNull(i) ? QVariant() : valueFromDatabase(columns[i], query.value(i));
    return row;
}

// The query's evidence column, which follows the register columns; empty when it has none.
QString evidenceOf(const QSqlQuery& query) {
    // isNull() is also true for a field the result does not have, which covers statements that do
    // not select this column.
    const int index = columnCount();
    return query.isNull(index) ? QString() : query.value(index).toString();
}

} // namespace

RegisterTable::RegisterTable(DatabaseConnection& db, QObject* parent)
    : QObject(parent)
    , m_db(db) {}

void RegisterTable::open() {
    const ListStatement statement =
        BeforeOpen ? BeforeOpen()
                   : ListStatement{QStringLiteral("SELECT ") + registerColumnList() +
                                       QStringLiteral(" FROM KIMLIK"),
                                   {}};
    // Closing before the query means that a failing statement leaves the table empty and closed
    // instead of showing the old rows.
    close();
    QSqlQuery query = m_db.exec(statement.sql, statement.values);
    QList<RegisterRow> rows;
    QList<QString> evidence;
    while (query.next()) {
        rows.append(rowOf(query));
        evidence.append(evidenceOf(query));
    }
    Q_EMIT aboutToResetRows();
    m_rows = std::move(rows);
    m_evidence = std::move(evidence);
    m_state = DataSetState::Browse;
    // This gives -1 when nothing was read, the value that stands for no current row throughout the
    // class.
    m_current = int(m_rows.size()) - 1;
    Q_EMIT rowsReset();
    Q_EMIT currentChanged(m_current);
    if (AfterOpen)
        AfterOpen(*this);
}

void RegisterTable::close() {
    if (m_state == DataSetState::Inactive)
        return;
    Q_EMIT aboutToResetRows();
    m_state = DataSetState::Inactive;
    m_rows.clear();
    m_evidence.clear();
    m_current = -1;
    m_buffer.clear();
    Q_EMIT rowsReset();
    Q_EMIT currentChanged(m_current);
}

void RegisterTable::setCurrentIndex(int index) {
    // Choosing the row that is already current returns before cancel(), so an edit under way
    // survives; a move to another row drops it.
    if (index < -1 || index >= rowCount() || index == m_current)
        return;
    cancel();
    m_current = index;
    Q_EMIT currentChanged(m_current);
}

bool RegisterTable::locate(int kimlikId) {
    for (int i = 0; i < rowCount(); ++i) {
        // A null key converts to 0, so without the null test a search for 0 would match it.
        if (m_rows[i][kKeyColumn].toInt() == kimlikId && !m_rows[i][kKeyColumn].isNull()) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void RegisterTable::last() {
    setCurrentIndex(rowCount() - 1);
}

QVariant RegisterTable::value(int column) const {
    if (m_state == DataSetState::Insert || m_state == DataSetState::Edit)
        return m_buffer.value(column);
    if (m_current < 0)
        return {};
    return m_rows[m_current].value(column);
}

QVariant RegisterTable::value(QStringView columnName) const {
    return value(columnOrThrow(columnName));
}

QString RegisterTable::evidence() const {
    if (m_state == DataSetState::Insert || m_state == DataSetState::Edit)
        return m_bufferEvidence;
    if (m_current < 0)
        return {};
    return m_evidence.value(m_current);
}

void RegisterTable::setEvidence(const QString& evidence) {
    if (m_state != DataSetState::Insert && m_state != DataSetState::Edit)
        Durdur(QStringLiteral("Kayıt düzenlenmiyor."));
    m_bufferEvidence = evidence;
    m_evidenceModified = true;
}

QString RegisterTable::currentKimlikId() const {
    const QVariant key = value(kKeyColumn);
    return key.isNull() ? QString() : QString::number(key.toInt());
}

void RegisterTable::append() {
    if (!isOpen())
        Durdur(QStringLiteral("Kayıt listesi açık değil."));
    m_buffer = RegisterRow(columnCount());
    // The flags and the evidence are reset here and in edit(), because cancel() and a finished
    // post() leave them as they were.
    m_modified = QList<bool>(columnCount(), false);
    m_bufferEvidence.clear();
    m_evidenceModified = false;
    // The state changes before NewRecord runs, because setValue() accepts the handler's values
    // only in Insert or Edit.
    m_state = DataSetState::Insert;
    if (NewRecord)
        NewRecord(*this);
}

void RegisterTable::edit() {
    if (!isOpen())
        Durdur(QStringLiteral("Kayıt listesi açık değil."));
    if (m_current < 0) {
        append();
        return;
    }
    // Editing works on a copy of the listed row. Calling edit() again starts over from that row
    // and loses the changes not yet posted.
    m_buffer = m_rows[m_current];
    m_modified = QList<bool>(columnCount(), false);
    m_bufferEvidence = m_evidence.value(m_current);
    m_evidenceModified = false;
    m_state = DataSetState::Edit;
}

void RegisterTable::setValue(int column, const QVariant& value) {
    if (m_state != DataSetState::Insert && m_state != DataSetState::Edit)
        Durdur(QStringLiteral("Kayıt düzenlenmiyor."));
    m_buffer[column] = value;
    // The flag is set even when the new value equals the old one, so updateRow() writes the column
    // anyway.
    m_modified[column] = true;
}

void RegisterTable::setValue(QStringView columnName, const QVariant& value) {
    setValue(columnOrThrow(columnName), value);
}

int RegisterTable::post() {
    if (m_state != DataSetState::Insert && m_state != DataSetState::Edit)
        Durdur(QStringLiteral("Kayıt düzenlenmiyor."));
    // The handler can still change the row with setValue(), because the buffer is read for the
    // statement only after it returns.
    if (BeforePost)
        BeforePost(*this);
    if (m_state == DataSetState::Insert)
        return insertRow();
    // Read first, because updateRow() clears the buffer.
    const int key = m_buffer[kKeyColumn].toInt();
    updateRow();
    return key;
}

void RegisterTable::cancel() {
    if (m_state == DataSetState::Insert || m_state == DataSetState::Edit) {
        m_state = DataSetState::Browse;
        m_buffer.clear();
    }
}

int RegisterTable::insertRow() {
    const auto columns = registerColumns();
    const SqlDialect& dialect = m_db.dialect();
    QStringList names;
    QVariantList values;
    for (int i = 0; i < columnCount(); ++i) {
        // Null fields are left out of both lists, which keeps names and values parallel and leaves
        // those columns to the database.
        if (i == kKeyColumn || m_buffer[i].isNull())
            continue;
        names << columns[i].columnName();
        values << valueToDatabase(columns[i], m_buffer[i], dialect);
    }
    if (!m_bufferEvidence.isEmpty()) {
        names << evidenceColumn().columnName();
        values << valueToDatabase(evidenceColumn(), m_bufferEvidence, dialect);
    }
    QSqlQuery query = m_db.exec(dialect.insertStatement(names), values);
    int key = 0;
    // Depending on the engine, the key comes back as the first result row of the insert itself or
    // is asked from the driver afterwards.
    if (dialect.returnsInsertedKey()) {
        if (!query.next())
            Durdur(QStringLiteral("Yeni kaydın numarası alınamadı."));
        key = query.value(0).toInt();
    } else {
        key = query.lastInsertId().toInt();
    }
    m_buffer[kKeyColumn] = key;
    // The row is stored by now. With three rows listed, aboutToAppendRow(3) goes out while
    // rowCount() is still 3, and rowAppended(3) once it is 4.
    Q_EMIT aboutToAppendRow(rowCount());
    m_rows.append(m_buffer);
    m_evidence.append(m_bufferEvidence);
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_current = rowCount() - 1;
    Q_EMIT rowAppended(m_current);
    Q_EMIT currentChanged(m_current);
    return key;
}

void RegisterTable::updateRow() {
    const auto columns = registerColumns();
    const SqlDialect& dialect = m_db.dialect();
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < columnCount(); ++i) {
        // Untouched columns stay out of the statement, so a change made to them elsewhere is not
        // overwritten with the listed value.
        if (i == kKeyColumn || !m_modified[i])
            continue;
        assignments << columns[i].columnName() + QStringLiteral(" = ?");
        values << valueToDatabase(columns[i], m_buffer[i], dialect);
    }
    if (m_evidenceModified) {
        assignments << evidenceColumn().columnName() + QStringLiteral(" = ?");
        // Cleared evidence is bound as NULL, not as empty text.
        values << valueToDatabase(
            evidenceColumn(), m_bufferEvidence.isEmpty() ? QVariant() : m_bufferEvidence, dialect);
    }
    // With nothing touched no statement runs, but the edit still ends and rowChanged() is sent.
    if (!assignments.isEmpty()) {
        // The row is found by its key alone, whatever else changed in it meanwhile.
        values << m_buffer[kKeyColumn].toInt();
        m_db.exec(QStringLiteral("UPDATE KIMLIK SET ") + assignments.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE KIMLIKID = ?"),
                  values);
    }
    // m_current still names the edited row, because moving to another row cancels the edit first.
    m_rows[m_current] = m_buffer;
    m_evidence[m_current] = m_bufferEvidence;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    Q_EMIT rowChanged(m_current);
}

std::optional<RegisterRow> readStoredRow(DatabaseConnection& db, int KIMLIKID) {
    // rowOf() reads by position, so this statement has to select the register columns in their
    // order. The list and a pending edit are not touched.
    const ListStatement statement = rowStatement(KIMLIKID);
    QSqlQuery query = db.exec(statement.sql, statement.values);
    if (!query.next())
        return std::nullopt;
    return rowOf(query);
}

int RegisterTable::columnOrThrow(QStringView columnName) const {
    const int index = registerColumnIndex(columnName);
    if (index < 0)
        Durdur(QStringLiteral("Bilinmeyen sütun: ") + columnName.toString());
    return index;
}

} // namespace vardelto
