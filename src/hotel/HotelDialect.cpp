/*
 * Supplies the SQL that differs between SQL Server and PostgreSQL, the engine assumed whenever
 * isSqlServer() is false. The methods only build text and run nothing; values are left as question
 * marks for the caller to bind, while names are written into the text, since SQL cannot bind them.
 */
#include "hotel/HotelDialect.h"

#include <QRegularExpression>

namespace vardelto {

namespace {

// The accommodation lookup without TOP: the rest of the T-SQL default is standard SQL.
constexpr const char* kPostgresStayLookup =
    "SELECT R.KNO AS EDIT_REZNO, R.CITARIHI AS EDIT_CITARIHI, R.COUTTARIHI AS "
    "EDIT_COUTTARIHI,R.ODANO EDIT_ODANO,R.ACENTAKODU AS EDIT_ACENTA ,R.VNO AS EDIT_VOUCHER FROM "
    "REZKISI K LEFT JOIN MISAFIR M ON M.MID = K.MID LEFT JOIN RES R ON R.KNO = K.KNO WHERE "
    "(:EDIT_TCNO <> '' AND M.KIMLIKNO = :EDIT_TCNO) AND NOT (LEFT(R.ODA,1) = 'T' AND R.CITARIHI "
    "= R.COUTTARIHI) ORDER BY R.COUTTARIHI DESC LIMIT 1";

} // namespace

// The name is not escaped, so it must not contain the quoting character itself.
QString HotelDialect::quoted(const QString& name) const {
    if (isSqlServer())
        return QLatin1Char('[') + name + QLatin1Char(']');
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Ends in a semicolon and a blank so it can stand directly before a statement.
QString HotelDialect::ansiWarningsOn() const {
    return isSqlServer() ? QStringLiteral("SET ANSI_WARNINGS ON; ") : QString();
}

QString HotelDialect::query(SettingId id, const QString& storedText) const {
    // A text the hotel has edited is used as it stands on either engine; only an untouched default
    // is replaced.
    if (isSqlServer() || storedText != QString::fromUtf8(settingKey(id).defaultText))
        return storedText;
    // Only the lookup's default is T-SQL of its own (TOP); the list queries are standard SQL.
    if (id == SettingId::KonaklamaSql)
        return QString::fromLatin1(kPostgresStayLookup);
    return storedText;
}

// Both forms give the number before the raise, 41 when the counter goes from 41 to 42, and no row
// when the counter is missing. NOCOUNT keeps the update's row count from arriving ahead of the
// SELECT's result.
QString HotelDialect::reserveCardNumberStatement() const {
    // Not OUTPUT: the front-office tables may carry triggers, which forbid it without INTO.
    if (isSqlServer())
        return QStringLiteral("SET NOCOUNT ON; DECLARE @SIRANO INT; "
                              "UPDATE SAYACLAR WITH (ROWLOCK) SET @SIRANO = SIRANO = "
                              "ISNULL(SIRANO, 0) + 1 WHERE TABLENAME = 'MISAFIR'; "
                              "SELECT @SIRANO - 1 WHERE @SIRANO IS NOT NULL");
    return QStringLiteral("UPDATE SAYACLAR SET SIRANO = COALESCE(SIRANO, 0) + 1 "
                          "WHERE TABLENAME = 'MISAFIR' RETURNING SIRANO - 1");
}

// The last condition drops columns reported as -1 (unlimited) or NULL, so the caller gets no row
// for them.
QString HotelDialect::columnLengthStatement() const {
    return QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS "
                          "WHERE UPPER(TABLE_NAME) = 'MISAFIR' AND UPPER(COLUMN_NAME) = ? "
                          "AND CHARACTER_MAXIMUM_LENGTH > 0");
}

QString HotelDialect::widenCardColumnStatement(const QString& column) const {
    if (isSqlServer())
        return QStringLiteral("ALTER TABLE MISAFIR ALTER COLUMN %1 NVARCHAR(250)").arg(column);
    return QStringLiteral("ALTER TABLE MISAFIR ALTER COLUMN %1 TYPE VARCHAR(250)").arg(column);
}

// Two arguments give "EXEC P ?, ?" on SQL Server and "SELECT P(?, ?)" on PostgreSQL.
QString HotelDialect::procedureCall(const QString& name, int argumentCount) const {
    QStringList marks;
    for (int i = 0; i < argumentCount; ++i)
        marks << QStringLiteral("?");
    if (isSqlServer())
        return QStringLiteral("EXEC ") + name + QLatin1Char(' ') + marks.join(QStringLiteral(", "));
    // A PostgreSQL CALL cannot be prepared, so the hotel's procedure is a function there.
    return QStringLiteral("SELECT ") + name + QLatin1Char('(') + marks.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// Accepts one identifier or two joined by a dot, each of at most 128 ASCII letters, digits and
// underscores and not starting with a digit. dbo.P fits; a.b.c, 1P, a bracketed name and the empty
// text do not.
bool isSafeProcedureName(const QString& name) {
    static const QRegularExpression identifier(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}(\\.[A-Za-z_][A-Za-z0-9_]{0,127})?$"));
    return identifier.match(name).hasMatch();
}

} // namespace vardelto
