/*
 * Holds the fixed tables of field groups and fields and answers lookups on them. Each table is
 * built at its first use and stays unchanged, so the references and pointers handed out remain
 * valid while the program runs. Name lookups go through fieldNameKey on both sides: fieldIndex
 * turns a name into a position in the catalogue, and findField turns that position into the entry.
 */
#include "fields/FieldCatalogue.h"

#include <QHash>

namespace vardelto {

using namespace Qt::StringLiterals;

// groupInfo indexes this list with the enumeration value, so the order of the rows is part of the
// contract and not just layout.
const QList<FieldGroupInfo>& fieldGroups() {
    using G = FieldGroup;
    using P = FieldPage;
    // In the order of FieldGroup. gbOnyuz and GBKayitli are the names the fault count relies on;
    // the others are ours.
    static const QList<FieldGroupInfo> groups = {
        {G::Identity, P::Front, u"Kimlik Belgesinin "_s, u"gbOnyuz"_s},
        {G::FrontImage, P::Front, QString(), u"pnlOnyuzResim"_s},
        {G::Stay, P::Front, u"Konaklama Bilgileri"_s, u"gbKonaklama"_s},
        {G::Registry, P::Back, u"Nüfusa Kayıtlı Olduğu"_s, u"GBKayitli"_s},
        {G::Extra, P::Back, u"Ek Bilgiler"_s, u"gbEkBilgiler"_s},
        {G::BackImage, P::Back, QString(), u"pnlArkayuzResim"_s},
        {G::Visitor, P::Visitor, QString(), u"pnlZiyaretci"_s},
        {G::Sink, P::Diagnostic, QString(), u"gbKontrol"_s},
    };
    return groups;
}

// The position of a row is the number fieldIndex returns, so inserting or moving a row changes the
// index of the rows after it. The last value of a row, where set, names a partner field, and
// partners name each other: E_CIN names EDIT_CITARIHI, whose row names E_CIN. A change to one side
// needs the same change on the other.
const QList<FieldInfo>& fieldCatalogue() {
    using G = FieldGroup;
    // Screen order. Captions keep their odd blanks: language files and the screen use them as is.
    static const QList<FieldInfo> catalogue = {
        {u"EDIT_TCNO"_s, u"TC Kimlik No"_s, G::Identity, {}, {}},
        {u"EDIT_PASS_UYRUK"_s, u"Uyruk"_s, G::Identity, {}, {}},
        {u"EDIT_PASS_CINSIYET"_s, u"Cinsiyet"_s, G::Identity, {}, {}},
        {u"EDIT_DOGUMTARIHI"_s, u"Doğum Tarihi"_s, G::Identity, {}, {}},
        {u"EDIT_SOYADI"_s, u"Soyadı"_s, G::Identity, {}, {}},
        {u"EDIT_ADI"_s, u"Adı"_s, G::Identity, {}, {}},
        {u"EDIT_PASS_NO"_s, u"Pass No/Tarih "_s, G::Identity, {}, {}},
        {u"EDIT_SERI"_s, u"Nüfus Seri"_s, G::Identity, {}, {}},
        {u"EDIT_SERINO"_s, u" Nüfus Seri No"_s, G::Identity, {}, {}},
        {u"EDIT_BABAADI"_s, u"Baba Adı"_s, G::Identity, {}, {}},
        {u"EDIT_ANAADI"_s, u"Ana Adı"_s, G::Identity, {}, {}},
        {u"EDIT_DOGUMYERI"_s, u"Doğum Yeri"_s, G::Identity, {}, {}},
        {u"EDIT_BELGETIPI"_s, u"Türü"_s, G::Identity, {}, {}},
        {u"EDIT_KIMLIKID"_s, u"."_s, G::Identity, {}, {}},
        {u"EDIT_PASS_EXPIRE"_s, u"."_s, G::Identity, {}, {}},
        {u"ERef"_s, u"Ref Alanı"_s, G::Identity, {}, {}},
        {u"EDIT_ODANO"_s, u"Oda No"_s, G::Identity, {}, u"E_ODANO"_s},
        {u"Edit_ACIKLAMA"_s, u"Açıklama"_s, G::Identity, {}, {}},

        {u"EDIT_ONYUZ"_s, QString(), G::FrontImage, {}, {}},

        {u"EDIT_REZNO"_s, u"Rez.No"_s, G::Stay, {}, {}},
        {u"E_CIN"_s, u"C.In Tar."_s, G::Stay, {}, u"EDIT_CITARIHI"_s},
        {u"E_COUT"_s, u"C.Out Tar."_s, G::Stay, {}, u"EDIT_COUTTARIHI"_s},
        {u"E_ODANO"_s, u"Oda No"_s, G::Stay, {}, u"EDIT_ODANO"_s},
        {u"EDIT_ACENTA"_s, u"Acenta"_s, G::Stay, {}, {}},
        {u"EDIT_VOUCHER"_s, u"Voucher"_s, G::Stay, {}, {}},

        {u"EDIT_NKO_CILTNO"_s, u"Cilt No"_s, G::Registry, {}, {}},
        {u"EDIT_NKO_IL"_s, u"İl"_s, G::Registry, {}, {}},
        {u"EDIT_NKO_ILCE"_s, u"İlçe"_s, G::Registry, {}, {}},
        {u"EDIT_NKO_MAHALLEKOY"_s, u"Mah"_s, G::Registry, {}, {}},
        {u"EDIT_NKO_AILESIRANO"_s, u"Aile Sıra No"_s, G::Registry, {}, {}},
        {u"EDIT_NKO_SIRANO"_s, u"Sıra"_s, G::Registry, {}, {}},
        {u"EDIT_C_VERILISTARIHI"_s, u"Ver Tarih"_s, G::Registry, {}, {}},
        {u"EDIT_MEDENIHALI"_s, u"M. Hali"_s, G::Registry, {}, {}},
        {u"EDIT_KANGRUBU"_s, u"Kan"_s, G::Registry, {}, {}},

        {u"EDIT_TEL"_s, u"Tel"_s, G::Extra, {}, {}},
        {u"EDIT_EMAIL"_s, u"EMail"_s, G::Extra, {}, {}},
        {u"EDIT_CITARIHI"_s, u"Geliş - Ayrılış"_s, G::Extra, {}, u"E_CIN"_s},
        {u"EDIT_COUTTARIHI"_s, u"- "_s, G::Extra, {}, u"E_COUT"_s},
        {u"EDIT_ADRES"_s, u"Adres"_s, G::Extra, {}, {}},
        {u"EDIT_PASS_IDNO"_s, u"Pasaport IDNo"_s, G::Extra, {}, {}},
        {u"EDIT_KKART"_s, u"K.Kartı"_s, G::Extra, {}, {}},
        {u"EDIT_KKART2"_s, u"EDIT_KKART2"_s, G::Extra, {}, {}},

        {u"EDIT_ARKAYUZ"_s, QString(), G::BackImage, {}, {}},

        {u"Edit_GIRISTARIHI"_s, u"Geliş Tarihi"_s, G::Visitor, {}, {}},
        {u"Edit_GIRISSAATI"_s, u"Saati"_s, G::Visitor, {}, {}},
        {u"Edit_CIKISTARIHI"_s, u"Ayrılış Tarihi"_s, G::Visitor, {}, {}},
        {u"Edit_CIKISSAATI"_s, u"Saati"_s, G::Visitor, {}, {}},
        {u"Edit_GELDIGI_DEPT"_s, u"Departman"_s, G::Visitor, {}, {}},
        {u"Edit_ARACPLAKA"_s, u"Plaka"_s, G::Visitor, {}, {}},

        // Scan-info rows whose text only counts for scoring land here.
        {u"EDIT_NULL"_s, u"EDIT_NULL"_s, G::Sink, u"Silmeyin!"_s, {}},
    };
    return catalogue;
}

QString fieldLabel(const FieldInfo& field) {
    // "." followed "Pass No/Tarih " and "- " followed "Geliş - Ayrılış" on one line; the card's
    // expiry had its own name for a caption. Each box now has a caption of its own.
    static const QHash<QString, QString> labels = {
        {u"EDIT_PASS_NO"_s, u"Belge No"_s},
        {u"EDIT_KIMLIKID"_s, u"Kayıt No"_s},
        {u"EDIT_PASS_EXPIRE"_s, u"Geçerlilik Tarihi"_s},
        {u"EDIT_CITARIHI"_s, u"Geliş Tarihi"_s},
        {u"EDIT_COUTTARIHI"_s, u"Ayrılış Tarihi"_s},
        {u"EDIT_KKART2"_s, u"K.Kartı Son Kullanma"_s},
    };
    // The lookup uses the exact spelling of the name, so a key above must match its catalogue row
    // letter for letter. Fields without an entry fall back to their caption: EDIT_TCNO shows "TC
    // Kimlik No". For the fields listed above, the caption has no effect on the label.
    return labels.value(field.name, field.caption);
}

// A new group needs its row at the matching place in the table; a row out of order would silently
// return another group's page and names, and a missing last row would put the index out of range.
const FieldGroupInfo& groupInfo(FieldGroup group) {
    // The table lists the groups in the order of the enumeration.
    return fieldGroups()[static_cast<qsizetype>(group)];
}

QString pageCaption(FieldPage page) {
    // The visitor and diagnostic pages have no caption and give an empty string. In Qt widget
    // captions "&" makes the next character the shortcut key, here 1 and 2.
    switch (page) {
    case FieldPage::Front:
        return u"&1 Ön Yüz"_s;
    case FieldPage::Back:
        return u"&2 Arka Yüz"_s;
    case FieldPage::Visitor:
    case FieldPage::Diagnostic:
        break;
    }
    return {};
}

// Gives the form in which names are compared, so that letter case does not matter: "Edit_Adi" and
// "EDIT_ADI" both give "EDIT_ADI". ColumnRule builds and searches its column map with it too, so a
// change here affects which columns match as well as which fields are found.
QString fieldNameKey(QStringView name) {
    // Only a–z: a Turkish dotless ı must not turn a wrong name into a right one.
    QString key = name.toString();
    for (QChar& c : key) {
        // The distance between the cases is 32, so "e" (0x65) becomes "E" (0x45). Digits, "_" and
        // letters outside a–z stay as they are.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return key;
}

int fieldIndex(QStringView name) {
    // Built once, from the catalogue's own order. Names must differ by more than letter case: for
    // two rows with the same key, the later insert would replace the earlier one.
    static const QHash<QString, int> byKey = [] {
        QHash<QString, int> keys;
        const QList<FieldInfo>& catalogue = fieldCatalogue();
        for (int i = 0; i < catalogue.size(); ++i)
            keys.insert(fieldNameKey(catalogue[i].name), i);
        return keys;
    }();
    // "edit_pass_uyruk" gives 1, the second row; an unknown name gives -1.
    return byKey.value(fieldNameKey(name), -1);
}

const FieldInfo* findField(QStringView name) {
    // The -1 must be caught before indexing. The result points into the static catalogue, so the
    // caller must not delete it, and has to expect null for an unknown name.
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : &fieldCatalogue()[index];
}

} // namespace vardelto
