/*
 * Splits a setting's text into a procedure name and arguments, and later turns those arguments
 * into values to bind. The parser lets through just two placeholders and whole numbers, so the
 * second step can read whatever is no placeholder as a number.
 */
#include "hotel/ProcedureTemplate.h"

#include "core/Errors.h"
#include "hotel/HotelDialect.h"

#include <QRegularExpression>

namespace vardelto {

namespace {

// The parser relies on this not returning: after the check it takes the first word, which an empty
// list does not have.
[[noreturn]] void refuse(const QString& text) {
    Durdur(QStringLiteral("\"Misafir Update Stored Procedure\" ayarı geçersiz: ") + text);
}

bool isWholeNumber(const QString& text) {
    // Nine digits at most, so the later toInt() cannot overflow an int.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}$"));
    return number.match(text).hasMatch();
}

} // namespace

ProcedureCall parseProcedureTemplate(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // "exec Sp_KIMLIKUPDATE @kimlikid, 5" ends as the name Sp_KIMLIKUPDATE with the arguments
    // "@KIMLIKID" and "5".
    QStringList words = text.split(separators, Qt::SkipEmptyParts);
    if (!words.isEmpty() &&
        (words.first().compare(QLatin1String("EXEC"), Qt::CaseInsensitive) == 0 ||
         words.first().compare(QLatin1String("EXECUTE"), Qt::CaseInsensitive) == 0))
        words.removeFirst();
    if (words.isEmpty() || !isSafeProcedureName(words.first()))
        refuse(text);
    ProcedureCall call;
    call.name = words.takeFirst();
    for (const QString& word : std::as_const(words)) {
        const QString argument = word.toUpper();
        if (argument != QLatin1String("@KIMLIKID") && argument != QLatin1String("@REZKISIID") &&
            !isWholeNumber(argument))
            refuse(text);
        call.arguments << argument;
    }
    return call;
}

QVariantList procedureValues(const ProcedureCall& call, int KIMLIKID, int REZKISIID) {
    QVariantList values;
    for (const QString& argument : call.arguments) {
        if (argument == QLatin1String("@KIMLIKID"))
            values << KIMLIKID;
        else if (argument == QLatin1String("@REZKISIID"))
            values << REZKISIID;
        else
            values << argument.toInt();
    }
    return values;
}

} // namespace vardelto
