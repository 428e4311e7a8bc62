#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vardelto {

// The call of "Misafir Update Stored Procedure" ("Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID"): the
// procedure's name and its arguments, each "@KIMLIKID", "@REZKISIID" or a whole number. The
// setting's text never reaches the server as SQL: only a checked name does, and the arguments
// are bound, so the setting can call one procedure and nothing more.
struct ProcedureCall {
    QString name;
    QStringList arguments; // upper-cased
};

// Reads the template: an optional EXEC or EXECUTE, the name, then the arguments separated by
// blanks or commas. Anything else stops with a message naming the setting.
ProcedureCall parseProcedureTemplate(const QString& text);

// The arguments' values for one transfer, in order.
QVariantList procedureValues(const ProcedureCall& call, int KIMLIKID, int REZKISIID);

} // namespace vardelto
