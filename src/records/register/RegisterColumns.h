#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace vardelto {

class ColumnRule;

// How the record layer treats a register column: what a field's text becomes when it is stored,
// and which type the column gets when it is added to a table.
enum class ColumnKind {
    AutoIncrement, // the row's key, assigned by the database
    Text,          // Unicode text of at most size characters
    AnsiText,      // text of at most size characters that older registers kept in one byte each
    LongText,
    Blob,
    Integer,
    SmallInteger,
    Float,
    DateTime,
    Boolean,
};

// How a date-time column shows its value in the list.
enum class DisplayFormat { Default, DateAndMinutes, Minutes };

struct RegisterColumn {
    const char* name;
    ColumnKind kind;
    int size = 0;             // characters, for the text kinds
    const char* caption = ""; // the list's column caption; empty: the column name is shown
    bool addedLater = false;  // not in the creation statement: added by the repair step
    DisplayFormat display = DisplayFormat::Default;

    QString columnName() const { return QString::fromLatin1(name); }
    QString captionText() const;
    bool isText() const { return kind == ColumnKind::Text || kind == ColumnKind::AnsiText; }
};

// The 79 columns of KIMLIK in the register's order: the first 66 are created with the table,
// the other 13 are added by the repair step. These are the register's columns as people see
// them: the list, its exports and printouts, the transfer and the command-line tool's rows.
std::span<const RegisterColumn> registerColumns();

// Every column a KIMLIK table has: the 79, then ALANKAYNAKLARI, the evidence of the row's fields
// (fields/FieldEvidence.h), kept with the row beside the list and added by the repair step too.
std::span<const RegisterColumn> kimlikTableColumns();

// ALANKAYNAKLARI.
const RegisterColumn& evidenceColumn();

// The creation statement's columns, the first 66.
std::span<const RegisterColumn> creationColumns();

// Position of a column in registerColumns(), names compared without regard to case; -1 when
// the register has no such column (ALANKAYNAKLARI is none of them).
int registerColumnIndex(QStringView name);

// The column rule over the register's columns: which column a field is stored in and shown from.
const ColumnRule& registerColumnRule();

// The table's name in every statement.
inline const QString kKimlikTable = QStringLiteral("KIMLIK");

} // namespace vardelto
