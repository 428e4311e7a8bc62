#pragma once

#include "fields/ShortDateFormat.h"
#include "records/register/RegisterColumns.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

namespace vardelto {

class SqlDialect;

// A register value as the program holds it: QString for text, int for numbers, QDateTime for
// date-times, bool for booleans, and a null QVariant for NULL, whatever the engine gave.
QVariant valueFromDatabase(const RegisterColumn& column, const QVariant& raw);

// A value as it is bound into a statement of the engine; NULL stays NULL.
QVariant valueToDatabase(const RegisterColumn& column, const QVariant& value,
                         const SqlDialect& dialect);

// A field's text stored into a column: text cut to the column's width, numbers as whole numbers
// (0 for anything else), date-times as the date read in the short date format. No value when
// the column keeps what it holds: a text that is not a date, a column of another kind.
std::optional<QVariant> valueFromFieldText(const RegisterColumn& column, const QString& text,
                                           const ShortDateFormat& format);

// A value as an edit box shows it: a date-time as its date in the short date format, with the
// time when there is one; a boolean as "True" or "False"; NULL as empty text.
QString valueAsText(const QVariant& value, const ShortDateFormat& format);

// A value in the list's cells: as valueAsText, date-times as the column's display format says.
QString valueForDisplay(const RegisterColumn& column, const QVariant& value,
                        const ShortDateFormat& format);

// A value in JSON: text and numbers as they are, date-times as "yyyy-MM-ddTHH:mm:ss",
// booleans as true/false, NULL as null.
QJsonValue valueAsJson(const QVariant& value);

// The time of day as the register keeps it in SAAT: on 30 December 1899, day zero of the old
// date-times.
QDateTime timeOfDayValue(const QTime& time);

} // namespace vardelto
