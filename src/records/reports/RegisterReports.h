#pragma once

#include "records/reports/ReportTemplate.h"

#include <QDate>

namespace vardelto {

class ArchiveImages;
class RegisterTable;

// The current row for the registration card: every column by name, as the list shows it, and
// the document images from the paths ONYUZ and ARKAYUZ (through the archive when given, so
// encrypted images print too; an image that cannot be read prints as a blank).
ReportValues registrationCardValues(const RegisterTable& t, ArchiveImages* archive);

// The listed rows, in the list's order, for the list printout, and the days listed as
// LISTE_BASLANGIC and LISTE_BITIS in the short date format.
ReportValues registerListValues(const RegisterTable& t, QDate first, QDate last);

// The card was printed by userName: it goes into YAZDIRAN of the current row, nothing when nobody
// is logged in. A failure to store leaves the row as it was and is passed on.
void noteCardPrinter(RegisterTable& t, const QString& userName);

} // namespace vardelto
