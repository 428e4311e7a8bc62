/*
 * Finds the caption of a register column from three sources: the heading in the column table, a
 * fixed list of words and the label of the field that shows the column. columnWindowCaption asks
 * the field first and then falls back on columnListCaption, which asks the heading, the words and
 * the field in that order. The lookup tables are built on first use and then shared.
 */
#include "records/reports/ReportCaptions.h"

#include "fields/ColumnRule.h"
#include "fields/FieldCatalogue.h"
#include "records/register/RegisterColumns.h"

#include <QHash>
#include <QSet>

namespace vardelto {

using namespace Qt::StringLiterals;

namespace {

// The field each column is shown in, by the column's name.
const QHash<QString, const FieldInfo*>& fieldsByColumn() {
    // The map keeps pointers into the catalogue, so it relies on fieldCatalogue() handing out
    // lasting entries and not a temporary copy.
    static const QHash<QString, const FieldInfo*> fields = [] {
        QHash<QString, const FieldInfo*> byColumn;
        for (const FieldInfo& field : fieldCatalogue()) {
            if (!ColumnRule::isStoredName(field.name))
                continue;
            const QString column = registerColumnRule().showingColumn(field.name);
            // When two fields show the same column, the later one in the catalogue wins, because
            // insert replaces the earlier entry.
            if (!column.isEmpty())
                byColumn.insert(column, &field);
        }
        return byColumn;
    }();
    return fields;
}

// Words for the columns the list has no heading for; a field's caption alone ("İl", "Sıra")
// would not say whose it is in a list.
const QHash<QString, QString>& ownCaptions() {
    static const QHash<QString, QString> captions = {
        {u"NKO_IL"_s, u"Nüfus İl"_s},
        {u"NKO_ILCE"_s, u"Nüfus İlçe"_s},
        {u"NKO_MAHALLEKOY"_s, u"Nüfus Mahalle/Köy"_s},
        {u"NKO_CILTNO"_s, u"Nüfus Cilt No"_s},
        {u"NKO_AILESIRANO"_s, u"Nüfus Aile Sıra No"_s},
        {u"NKO_SIRANO"_s, u"Nüfus Sıra No"_s},
        {u"C_VERILDIGIYER"_s, u"Verildiği Yer"_s},
        {u"C_VERILISNEDENI"_s, u"Veriliş Nedeni"_s},
        {u"C_KAYITNO"_s, u"Cüzdan Kayıt No"_s},
        {u"C_VERILISTARIHI"_s, u"Veriliş Tarihi"_s},
        {u"SB_VERILDIGIILILCE"_s, u"Ehliyet Verildiği İl/İlçe"_s},
        {u"SB_BELGENO"_s, u"Ehliyet Belge No"_s},
        {u"SB_SINIF"_s, u"Ehliyet Sınıfı"_s},
        {u"SB_DUZENLEYEN"_s, u"Ehliyeti Düzenleyen"_s},
        {u"SB_VERILDIGITARIH"_s, u"Ehliyet Veriliş Tarihi"_s},
        {u"KAYITZAMANI"_s, u"Kayıt Zamanı"_s},
        {u"KAYITEDEN"_s, u"Kayıt Eden"_s},
        {u"KAYITNOTU"_s, u"Kayıt Notu"_s},
        {u"CEP"_s, u"Cep Tel"_s},
        {u"ONYUZ"_s, u"Ön Yüz Resmi"_s},
        {u"ARKAYUZ"_s, u"Arka Yüz Resmi"_s},
        {u"SILINDI"_s, u"Silindi"_s},
        {u"PASS_NATIONALID"_s, u"Ulusal Kimlik No"_s},
        {u"AKTARILDI"_s, u"Aktarıldı"_s},
        {u"EKKART1IMG"_s, u"Ek Kart 1 Resmi"_s},
        {u"EKKART2IMG"_s, u"Ek Kart 2 Resmi"_s},
        {u"EKKART3IMG"_s, u"Ek Kart 3 Resmi"_s},
        {u"EKKART4IMG"_s, u"Ek Kart 4 Resmi"_s},
        {u"EKKART5IMG"_s, u"Ek Kart 5 Resmi"_s},
        {u"EKKART1"_s, u"Ek Kart 1"_s},
        {u"EKKART2"_s, u"Ek Kart 2"_s},
        {u"EKKART3"_s, u"Ek Kart 3"_s},
        {u"EKKART4"_s, u"Ek Kart 4"_s},
        {u"EKKART5"_s, u"Ek Kart 5"_s},
        {u"KAYDEDEN"_s, u"Kaydeden"_s},
        {u"DEGISTIREN"_s, u"Değiştiren"_s},
        {u"YAZDIRAN"_s, u"Yazdıran"_s},
    };
    return captions;
}

QString fieldCaption(const QString& column) {
    const FieldInfo* field = fieldsByColumn().value(column);
    // Trimmed, so a label of blanks counts as empty and the callers go on to their next source.
    return field ? fieldLabel(*field).trimmed() : QString();
}

} // namespace

QString columnWindowCaption(QStringView column) {
    const QString caption = fieldCaption(fieldNameKey(column));
    // The name is passed on as the caller wrote it, since columnListCaption may have to return it
    // unchanged.
    return caption.isEmpty() ? columnListCaption(column) : caption;
}

QString columnListCaption(QStringView column) {
    const QString name = fieldNameKey(column);
    const int index = registerColumnIndex(name);
    // The caption is a C string whose first character is tested: "" means no heading. The index is
    // checked first, as an unknown column has a negative one.
    if (index >= 0 && *registerColumns()[index].caption)
        return QString::fromUtf8(registerColumns()[index].caption);
    QString caption = ownCaptions().value(name);
    if (caption.isEmpty())
        caption = fieldCaption(name);
    return caption.isEmpty() ? column.toString() : caption;
}

bool isInternalColumn(QStringView column) {
    // Names are listed in the form fieldNameKey gives. RegisterExport leaves these columns out, so
    // a new column holding a file path has to be added here, or its paths land in the workbook.
    static const QSet<QString> internal = {
        u"SILINDI"_s,    u"ONYUZ"_s,      u"ARKAYUZ"_s,    u"EKKART1IMG"_s,
        u"EKKART2IMG"_s, u"EKKART3IMG"_s, u"EKKART4IMG"_s, u"EKKART5IMG"_s,
    };
    return internal.contains(fieldNameKey(column));
}

} // namespace vardelto
