/*
 * Reads one table of an Access file through libmdb into a JetTable. readJetTable sets the text
 * encoding and output formats first, then binds a buffer to each column and turns every fetched
 * row into typed values with jetValue. The formats set there and the parsing in jetValue must
 * agree. Column and row counts are compared with those the file states, so a partly readable table
 * raises an error and is not returned short.
 */
#include "records/register/JetReader.h"

#include "core/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <iconv.h>
#include <mdbtools.h>
#include <memory>
#include <vector>

namespace vardelto {

namespace {

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// Tries a decimal point first, then the system's locale: "12,5" fails the first and gives 12.5 on
// a Turkish system. A text neither can read is kept as text, so nothing is lost.
QVariant numberValue(const QString& text) {
    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale::system().toDouble(text, &ok);
    return ok ? QVariant(value) : QVariant(text);
}

// Takes the text libmdb wrote into a bound buffer. A length of zero gives null, so an empty text
// and a missing value come out alike.
QVariant jetValue(int type, const char* bytes, int length) {
    if (length <= 0)
        return {};
    const QString text = QString::fromUtf8(bytes, length);
    switch (type) {
    case MDB_BOOL:
        return text == QLatin1String("1");
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return text.toInt();
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return numberValue(text);
    case MDB_DATETIME: {
        // Must match the date pattern set in readJetTable, as in "2009-03-05 14:30:00". A date
        // that does not parse becomes null.
        const QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value.isValid() ? QVariant(value) : QVariant();
    }
    default:
        return text;
    }
}

// Text comes out as UTF-8 whatever MDBICONV says. Jet 4 keeps its text in UCS-2; Jet 3 (Access 97)
// in the code page of the Windows it was written on, which libmdb takes for Windows-1252: the
// old program ran on Turkish Windows, whose letters ğ, Ğ, ı, İ, ş, Ş sit where 1252 has others.
void decodeTextAsWritten(MdbHandle* mdb) {
    // For example, byte 0xF0 is ğ in code page 1254 but ð in 1252.
    const char* fileCode = IS_JET3(mdb) ? "CP1254" : "UCS-2LE";
    // Releases the converters made by mdb_open before they are replaced. iconv_open takes the
    // target encoding first and the source second.
    mdb_iconv_close(mdb);
    mdb->iconv_in = iconv_open("UTF-8", fileCode);
    mdb->iconv_out = iconv_open(fileCode, "UTF-8");
}

[[noreturn]] void damaged(const QString& file, const QString& what) {
    Durdur(QStringLiteral("Access veritabanı bozuk, aktarılmadı: %1 (%2)").arg(file, what));
}

} // namespace

JetTable readJetTable(const QString& file, const QString& tableName) {
    // Declared before the table, so it is destroyed after it: the table definition still refers to
    // this handle. The encoding is set before the catalog is read, so table and column names are
    // decoded correctly too.
    std::unique_ptr<MdbHandle, MdbCloser> mdb(
        mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb)
        Durdur(QStringLiteral("Access veritabanı açılamadı: ") + file);
    decodeTextAsWritten(mdb.get());
    // Both date formats get one pattern, so jetValue can parse a date whichever of them libmdb
    // applies.
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        Durdur(QStringLiteral("Access veritabanının tablo listesi okunamadı: ") + file);
    QByteArray name = tableName.toUtf8();
    std::unique_ptr<MdbTableDef, TableCloser> table(
        mdb_read_table_by_name(mdb.get(), name.data(), MDB_TABLE));
    if (!table || !mdb_read_columns(table.get()))
        Durdur(QStringLiteral("Access veritabanında %1 tablosu yok: %2").arg(tableName, file));
    mdb_rewind_table(table.get());

    // The count the table states; the list holds the columns actually read.
    const int count = int(table->num_cols);
    if (int(table->columns->len) != count)
        damaged(
            file,
            QStringLiteral("%1 sütundan %2 tanesi okunabildi").arg(count).arg(table->columns->len));
    JetTable result;
    // libmdb keeps pointers into buffers and lengths once columns are bound, so neither may be
    // resized before the last fetch.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(count, 0);
    std::vector<int> types(count, 0);
    std::vector<bool> numbered(count, false); // AutoNumber: never empty in a sound row
    for (int i = 0; i < count; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        const QString name = QString::fromUtf8(column->name);
        // libmdb counts columns from 1, hence i + 1.
        if (name.isEmpty() ||
            mdb_bind_column(table.get(), i + 1, buffers[i].data(), &lengths[i]) < 0)
            damaged(file, QStringLiteral("%1. sütun okunamadı").arg(i + 1));
        result.columns << name;
        types[i] = column->col_type;
        numbered[i] = column->is_long_auto;
    }
    // Each fetch overwrites the same buffers, so a row is converted in full before the next one is
    // read.
    while (mdb_fetch_row(table.get())) {
        QVariantList row;
        row.reserve(count);
        // Every column adds exactly one value, null for a large object, so row[i] belongs to
        // result.columns[i]; the import relies on these positions.
        for (int i = 0; i < count; ++i) {
            if (numbered[i] && lengths[i] <= 0)
                damaged(file, QStringLiteral("%1. kaydın %2 değeri yok")
                                  .arg(result.rows.size() + 1)
                                  .arg(result.columns[i]));
            // Large binary objects are not part of a register.
            if (types[i] == MDB_OLE)
                row << QVariant();
            else
                row << jetValue(types[i], buffers[i].data(), lengths[i]);
        }
        result.rows << row;
    }
    // libmdb ends the rows early, without a word, at a page it cannot read.
    if (result.rows.size() != qsizetype(table->num_rows))
        damaged(file, QStringLiteral("%1 kayıttan %2 tanesi okunabildi")
                          .arg(table->num_rows)
                          .arg(result.rows.size()));
    return result;
}

} // namespace vardelto
