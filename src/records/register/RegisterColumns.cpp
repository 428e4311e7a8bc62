/*
 * Holds the register's column layout in one constant table and hands out views of it: the creation
 * columns, the listed columns, and the whole table with the evidence column. The views are
 * prefixes of the same array, so a column has the same position in each view that contains it.
 * Callers use that position as the index into a row's values and as the list's section number. The
 * name lookup and the column rule are built from the listed prefix on first use and kept for the
 * rest of the run.
 */
#include "records/register/RegisterColumns.h"

#include "fields/ColumnRule.h"
#include "fields/FieldCatalogue.h"

#include <QHash>

namespace vardelto {

namespace {

using K = ColumnKind;
constexpr auto DateAndMinutes = DisplayFormat::DateAndMinutes;
constexpr auto Minutes = DisplayFormat::Minutes;

// The order is part of the contract. Columns of the creation statement come first, those marked
// addedLater follow, and the evidence column is last. A column put in the middle moves every later
// position and needs the counts below changed with it. Later columns without a caption still spell
// out "" because the flag comes after it.
constexpr RegisterColumn kColumns[] = {
    {"KIMLIKID", K::AutoIncrement, 0, "ID"},
    {"BELGETIPI", K::Text, 30, "Belge Tipi"},
    {"SERI", K::Text, 15, "Seri"},
    {"SERINO", K::Text, 15, "Seri No"},
    {"TCNO", K::Text, 25, "TC No"},
    {"SOYADI", K::Text, 25, "Soyadı"},
    {"ADI", K::Text, 25, "Adı"},
    {"BABAADI", K::Text, 25, "Baba Adı"},
    {"ANAADI", K::Text, 25, "Ana Adı"},
    {"DOGUMYERI", K::Text, 25, "Doğum Yeri"},
    {"DOGUMTARIHI", K::DateTime, 0, "D. Tarihi"},
    {"MEDENIHALI", K::Text, 1, "Mhali"},
    {"DINI", K::Text, 15, "Dini"},
    {"KANGRUBU", K::Text, 10, "Kan Gurubu"},
    {"NKO_IL", K::Text, 15},
    {"NKO_ILCE", K::Text, 20},
    {"NKO_MAHALLEKOY", K::Text, 20},
    {"NKO_CILTNO", K::Text, 8},
    {"NKO_AILESIRANO", K::Text, 8},
    {"NKO_SIRANO", K::Text, 8},
    {"C_VERILDIGIYER", K::Text, 15},
    {"C_VERILISNEDENI", K::Text, 15},
    {"C_KAYITNO", K::Text, 10},
    {"C_VERILISTARIHI", K::DateTime},
    {"SB_VERILDIGIILILCE", K::Text, 15},
    {"SB_BELGENO", K::Text, 15},
    {"SB_SINIF", K::Text, 5},
    {"SB_DUZENLEYEN", K::Text, 15},
    {"SB_VERILDIGITARIH", K::DateTime},
    {"KAYITZAMANI", K::DateTime},
    {"KAYITEDEN", K::Text, 30},
    {"KAYITNOTU", K::Text, 255},
    {"CEP", K::Text, 20},
    {"ONYUZ", K::Text, 255},
    {"ARKAYUZ", K::Text, 255},
    {"PASS_NO", K::Text, 50, "Pass No"},
    {"PASS_EXPIRE", K::DateTime},
    {"PASS_UYRUK", K::Text, 15, "Uyruk"},
    {"PASS_CINSIYET", K::Text, 15, "Cins"},
    {"TEL", K::Text, 50},
    {"EMAIL", K::Text, 50},
    {"ADRES", K::Text, 200},
    {"ODANO", K::Text, 50, "Oda"},
    {"CITARIHI", K::DateTime, 0, "CheckIn"},
    {"COUTTARIHI", K::DateTime, 0, "CheckOut", false, DateAndMinutes},
    {"YAKINLARI", K::Text, 200, "Yakını"},
    {"TARIH", K::DateTime, 0, "Tarih"},
    {"SAAT", K::DateTime, 0, "Saat", false, Minutes},
    {"SILINDI", K::Boolean},
    {"PASS_NATIONALID", K::Text, 50},
    {"PASS_IDNO", K::Text, 50},
    {"AKTARILDI", K::Integer},
    {"EKKART1IMG", K::Text, 250},
    {"EKKART2IMG", K::Text, 250},
    {"EKKART3IMG", K::Text, 250},
    {"EKKART4IMG", K::Text, 250},
    {"EKKART5IMG", K::Text, 250},
    {"EKKART1", K::Text, 250},
    {"EKKART2", K::Text, 250},
    {"EKKART3", K::Text, 250},
    {"EKKART4", K::Text, 250},
    {"EKKART5", K::Text, 250},
    {"KAYDEDEN", K::AnsiText, 100},
    {"DEGISTIREN", K::AnsiText, 100},
    {"YAZDIRAN", K::AnsiText, 20},
    {"HATASAYI", K::Integer, 0, "Eksik"},
    {"GIRISTARIHI", K::DateTime, 0, "Giriş Tarihi", true},
    {"GIRISSAATI", K::AnsiText, 10, "Giriş Saati", true},
    {"CIKISTARIHI", K::DateTime, 0, "Çıkış Tarihi", true},
    {"CIKISSAATI", K::AnsiText, 10, "Çıkış Saati", true},
    {"GELDIGI_DEPT", K::AnsiText, 100, "Gel.Departman", true},
    {"ARACPLAKA", K::AnsiText, 15, "Araç Plakası", true},
    {"SUBEADI", K::AnsiText, 30, "Şube", true},
    {"KKART", K::AnsiText, 200, "", true},
    {"ACIKLAMA", K::AnsiText, 150, "", true},
    {"KKART2", K::AnsiText, 10, "", true},
    {"REZNO", K::AnsiText, 20, "", true},
    {"ACENTA", K::AnsiText, 150, "", true},
    {"VOUCHER", K::AnsiText, 50, "", true},
    // Kept with the row beside the list: never listed, exported, printed or transferred.
    {"ALANKAYNAKLARI", K::LongText, 0, "", true},
};

// These are kept by hand and must match the table. HATASAYI is the 66th entry and the last without
// addedLater, VOUCHER is the 79th, and ALANKAYNAKLARI follows at index 79, counted from 0.
constexpr std::size_t kCreationColumnCount = 66;
constexpr std::size_t kRegisterColumnCount = 79;
constexpr std::size_t kEvidenceColumn = 79;

} // namespace

QString RegisterColumn::captionText() const {
    // Captions hold Turkish letters, so they are read as UTF-8, while the names are plain ASCII.
    // "NKO_IL" has no caption and is shown as "NKO_IL".
    const QString text = QString::fromUtf8(caption);
    return text.isEmpty() ? columnName() : text;
}

std::span<const RegisterColumn> registerColumns() {
    return std::span<const RegisterColumn>(kColumns).first(kRegisterColumnCount);
}

// The whole array converts to the span, so a column added at the end is included here without
// touching a count.
std::span<const RegisterColumn> kimlikTableColumns() {
    return kColumns;
}

const RegisterColumn& evidenceColumn() {
    return kColumns[kEvidenceColumn];
}

std::span<const RegisterColumn> creationColumns() {
    return std::span<const RegisterColumn>(kColumns).first(kCreationColumnCount);
}

int registerColumnIndex(QStringView name) {
    // The keys are the names as the table spells them, and only the name asked for goes through
    // fieldNameKey. A new column must therefore be spelled in the form that function returns, or
    // it will not be found.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> map;
        const auto columns = registerColumns();
        for (std::size_t i = 0; i < columns.size(); ++i)
            map.insert(QString::fromLatin1(columns[i].name), int(i));
        return map;
    }();
    return byName.value(fieldNameKey(name), -1);
}

// Built from registerColumns(), so the evidence column takes no part in the rule. The reference
// stays valid for the whole run.
const ColumnRule& registerColumnRule() {
    static const ColumnRule rule = [] {
        QStringList names;
        for (const RegisterColumn& column : registerColumns())
            names << column.columnName();
        return ColumnRule(names);
    }();
    return rule;
}

} // namespace vardelto
