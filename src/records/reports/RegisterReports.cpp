/*
 * Turns register rows into the values a printout fills in, and records who printed a card.
 * rowTexts supplies the texts for both printouts, keyed by column name; the card adds two document
 * images, whose paths are taken from those same texts. noteCardPrinter is the part that writes: it
 * edits the current row and posts it.
 */
#include "records/reports/RegisterReports.h"

#include "core/Errors.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterTable.h"
#include "records/register/RegisterValues.h"

namespace vardelto {

namespace {

// A row shorter than the column table gives just the columns it has.
QHash<QString, QString> rowTexts(const RegisterRow& row, const ShortDateFormat& format) {
    QHash<QString, QString> texts;
    const auto columns = registerColumns();
    for (int i = 0; i < int(columns.size()) && i < row.size(); ++i)
        texts.insert(columns[i].columnName(), valueForDisplay(columns[i], row.at(i), format));
    return texts;
}

QImage documentImage(ArchiveImages* archive, const QString& path) {
    if (path.isEmpty())
        return {};
    // Without an archive QImage reads the file itself and is null when it cannot.
    if (!archive)
        return QImage(path);
    try {
        return archive->loadImage(path);
    } catch (const VardeltoError&) {
        // Printed without the image, as the list shows such a row without it.
        return {};
    }
}

} // namespace

ReportValues registrationCardValues(const RegisterTable& t, ArchiveImages* archive) {
    ReportValues values;
    if (!t.isOpen() || t.currentIndex() < 0)
        return values;
    values.fields = rowTexts(t.row(t.currentIndex()), systemShortDateFormat());
    for (const QString& image : {QStringLiteral("ONYUZ"), QStringLiteral("ARKAYUZ")})
        values.images.insert(image, documentImage(archive, values.fields.value(image)));
    return values;
}

ReportValues registerListValues(const RegisterTable& t, QDate first, QDate last) {
    ReportValues values;
    const ShortDateFormat format = systemShortDateFormat();
    values.fields.insert(QStringLiteral("LISTE_BASLANGIC"), shortDateText(first, format));
    values.fields.insert(QStringLiteral("LISTE_BITIS"), shortDateText(last, format));
    // A table that is not open gives the two dates and no rows.
    for (int i = 0; t.isOpen() && i < t.rowCount(); ++i)
        values.rows.append(rowTexts(t.row(i), format));
    return values;
}

void noteCardPrinter(RegisterTable& t, const QString& userName) {
    if (userName.isEmpty() || !t.isOpen() || t.isEmpty())
        return;
    const RegisterColumn& column = registerColumns()[registerColumnIndex(u"YAZDIRAN")];
    t.edit();
    // Cut to the column's size: were it 20, a name of 25 characters would be stored as its first
    // 20.
    t.setValue(u"YAZDIRAN", userName.left(column.size));
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

} // namespace vardelto
