/*
 * Holds the field catalogue against a table typed by hand: the order, caption and group of each
 * field, and the register column it finds through ColumnRule. The table drives the first two
 * tests; the others cover mirrored fields, initial texts, groups and pages, lookup by name, and
 * the labels a person reads. Fields and groups are compared by position, so adding or moving one
 * in the catalogue means changing the same place in the table here.
 */
#include "fields/FieldCatalogue.h"
#include "fields/ColumnRule.h"

#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

using G = FieldGroup;

// Plain UTF-16 literals, turned into QString by str() where they are compared. An empty column
// means that storing finds none; showing finds none either, except for E_ODANO.
struct ExpectedField {
    const char16_t* name;
    const char16_t* caption;
    FieldGroup group;
    const char16_t* column; // the KIMLIK column of the field; empty when it has none
};

// Typed from the record's field tables, in screen order.
const ExpectedField kExpectedFields[] = {
    {u"EDIT_TCNO", u"TC Kimlik No", G::Identity, u"TCNO"},
    {u"EDIT_PASS_UYRUK", u"Uyruk", G::Identity, u"PASS_UYRUK"},
    {u"EDIT_PASS_CINSIYET", u"Cinsiyet", G::Identity, u"PASS_CINSIYET"},
    {u"EDIT_DOGUMTARIHI", u"Doğum Tarihi", G::Identity, u"DOGUMTARIHI"},
    {u"EDIT_SOYADI", u"Soyadı", G::Identity, u"SOYADI"},
    {u"EDIT_ADI", u"Adı", G::Identity, u"ADI"},
    {u"EDIT_PASS_NO", u"Pass No/Tarih ", G::Identity, u"PASS_NO"},
    {u"EDIT_SERI", u"Nüfus Seri", G::Identity, u"SERI"},
    {u"EDIT_SERINO", u" Nüfus Seri No", G::Identity, u"SERINO"},
    {u"EDIT_BABAADI", u"Baba Adı", G::Identity, u"BABAADI"},
    {u"EDIT_ANAADI", u"Ana Adı", G::Identity, u"ANAADI"},
    {u"EDIT_DOGUMYERI", u"Doğum Yeri", G::Identity, u"DOGUMYERI"},
    {u"EDIT_BELGETIPI", u"Türü", G::Identity, u"BELGETIPI"},
    {u"EDIT_KIMLIKID", u".", G::Identity, u"KIMLIKID"},
    {u"EDIT_PASS_EXPIRE", u".", G::Identity, u"PASS_EXPIRE"},
    {u"ERef", u"Ref Alanı", G::Identity, u""},
    {u"EDIT_ODANO", u"Oda No", G::Identity, u"ODANO"},
    {u"Edit_ACIKLAMA", u"Açıklama", G::Identity, u"ACIKLAMA"},
    {u"EDIT_ONYUZ", u"", G::FrontImage, u"ONYUZ"},
    {u"EDIT_REZNO", u"Rez.No", G::Stay, u"REZNO"},
    {u"E_CIN", u"C.In Tar.", G::Stay, u""},
    {u"E_COUT", u"C.Out Tar.", G::Stay, u""},
    {u"E_ODANO", u"Oda No", G::Stay, u""},
    {u"EDIT_ACENTA", u"Acenta", G::Stay, u"ACENTA"},
    {u"EDIT_VOUCHER", u"Voucher", G::Stay, u"VOUCHER"},
    {u"EDIT_NKO_CILTNO", u"Cilt No", G::Registry, u"NKO_CILTNO"},
    {u"EDIT_NKO_IL", u"İl", G::Registry, u"NKO_IL"},
    {u"EDIT_NKO_ILCE", u"İlçe", G::Registry, u"NKO_ILCE"},
    {u"EDIT_NKO_MAHALLEKOY", u"Mah", G::Registry, u"NKO_MAHALLEKOY"},
    {u"EDIT_NKO_AILESIRANO", u"Aile Sıra No", G::Registry, u"NKO_AILESIRANO"},
    {u"EDIT_NKO_SIRANO", u"Sıra", G::Registry, u"NKO_SIRANO"},
    {u"EDIT_C_VERILISTARIHI", u"Ver Tarih", G::Registry, u"C_VERILISTARIHI"},
    {u"EDIT_MEDENIHALI", u"M. Hali", G::Registry, u"MEDENIHALI"},
    {u"EDIT_KANGRUBU", u"Kan", G::Registry, u"KANGRUBU"},
    {u"EDIT_TEL", u"Tel", G::Extra, u"TEL"},
    {u"EDIT_EMAIL", u"EMail", G::Extra, u"EMAIL"},
    {u"EDIT_CITARIHI", u"Geliş - Ayrılış", G::Extra, u"CITARIHI"},
    {u"EDIT_COUTTARIHI", u"- ", G::Extra, u"COUTTARIHI"},
    {u"EDIT_ADRES", u"Adres", G::Extra, u"ADRES"},
    {u"EDIT_PASS_IDNO", u"Pasaport IDNo", G::Extra, u"PASS_IDNO"},
    {u"EDIT_KKART", u"K.Kartı", G::Extra, u"KKART"},
    {u"EDIT_KKART2", u"EDIT_KKART2", G::Extra, u"KKART2"},
    {u"EDIT_ARKAYUZ", u"", G::BackImage, u"ARKAYUZ"},
    {u"Edit_GIRISTARIHI", u"Geliş Tarihi", G::Visitor, u"GIRISTARIHI"},
    {u"Edit_GIRISSAATI", u"Saati", G::Visitor, u"GIRISSAATI"},
    {u"Edit_CIKISTARIHI", u"Ayrılış Tarihi", G::Visitor, u"CIKISTARIHI"},
    {u"Edit_CIKISSAATI", u"Saati", G::Visitor, u"CIKISSAATI"},
    {u"Edit_GELDIGI_DEPT", u"Departman", G::Visitor, u"GELDIGI_DEPT"},
    {u"Edit_ARACPLAKA", u"Plaka", G::Visitor, u"ARACPLAKA"},
    {u"EDIT_NULL", u"EDIT_NULL", G::Sink, u""},
};

// The register's columns.
const QStringList kKimlikColumns =
    u"KIMLIKID BELGETIPI SERI SERINO TCNO SOYADI ADI BABAADI ANAADI DOGUMYERI DOGUMTARIHI "
    u"MEDENIHALI DINI KANGRUBU NKO_IL NKO_ILCE NKO_MAHALLEKOY NKO_CILTNO NKO_AILESIRANO "
    u"NKO_SIRANO C_VERILDIGIYER C_VERILISNEDENI C_KAYITNO C_VERILISTARIHI SB_VERILDIGIILILCE "
    u"SB_BELGENO SB_SINIF SB_DUZENLEYEN SB_VERILDIGITARIH KAYITZAMANI KAYITEDEN KAYITNOTU CEP "
    u"ONYUZ ARKAYUZ PASS_NO PASS_EXPIRE PASS_UYRUK PASS_CINSIYET TEL EMAIL ADRES ODANO "
    u"CITARIHI COUTTARIHI YAKINLARI TARIH SAAT SILINDI PASS_NATIONALID PASS_IDNO AKTARILDI "
    u"EKKART1IMG EKKART2IMG EKKART3IMG EKKART4IMG EKKART5IMG EKKART1 EKKART2 EKKART3 EKKART4 "
    u"EKKART5 KAYDEDEN DEGISTIREN YAZDIRAN HATASAYI GIRISTARIHI GIRISSAATI CIKISTARIHI "
    u"CIKISSAATI GELDIGI_DEPT ARACPLAKA SUBEADI KKART ACIKLAMA KKART2 REZNO ACENTA VOUCHER"_s.split(
        u' ');

// Without a length, fromUtf16 reads up to the terminating zero, so the argument must be a
// zero-terminated literal like those in the tables.
QString str(const char16_t* text) {
    return QString::fromUtf16(text);
}

TEST(FieldCatalogue, HoldsEveryFieldInScreenOrderWithCaptionAndGroup) {
    const QList<FieldInfo>& catalogue = fieldCatalogue();
    // Has to be fatal: the loop indexes the table by catalogue position and would read past its
    // end if the catalogue were longer.
    ASSERT_EQ(catalogue.size(), qsizetype(std::size(kExpectedFields)));
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const ExpectedField& expected = kExpectedFields[i];
        // Names the expected field in each failure. A field inserted in the middle shifts the ones
        // behind it, so the first name reported marks the place to look.
        SCOPED_TRACE(str(expected.name).toStdString());
        EXPECT_EQ(catalogue[i].name, str(expected.name));
        EXPECT_EQ(catalogue[i].caption, str(expected.caption));
        EXPECT_EQ(catalogue[i].group, expected.group);
    }
}

TEST(FieldCatalogue, EveryFieldFindsItsRegisterColumnByTheRule) {
    const ColumnRule rule(kKimlikColumns);
    for (const ExpectedField& expected : kExpectedFields) {
        const QString name = str(expected.name);
        SCOPED_TRACE(name.toStdString());
        // The key is shown but assigned by the register; the room mirror's name shows the
        // room column, since showing takes any prefix.
        const QString stored = name == u"EDIT_KIMLIKID" ? QString() : str(expected.column);
        // E_ODANO without its prefix is ODANO, which is a column. E_CIN and E_COUT give CIN and
        // COUT, which are not, so those two mirrors show nothing from the register.
        const QString shown = name == u"E_ODANO" ? u"ODANO"_s : str(expected.column);
        // The text must not be empty, since the rule refuses to store an empty text and each field
        // would then seem to have no column.
        EXPECT_EQ(rule.storingColumn(name, u"x"), stored);
        EXPECT_EQ(rule.showingColumn(name), shown);
    }
}

TEST(FieldCatalogue, ThreeMirrorPairsPointAtEachOther) {
    const QList<std::pair<QString, QString>> pairs = {
        {u"E_CIN"_s, u"EDIT_CITARIHI"_s},
        {u"E_COUT"_s, u"EDIT_COUTTARIHI"_s},
        {u"E_ODANO"_s, u"EDIT_ODANO"_s},
    };
    // Counts the fields with a mirror over the whole catalogue. The pair checks below look at six
    // named fields and would miss a seventh that had a mirror too.
    int mirrored = 0;
    for (const FieldInfo& field : fieldCatalogue()) {
        if (!field.mirror.isEmpty())
            ++mirrored;
    }
    EXPECT_EQ(mirrored, 6);
    for (const auto& [left, right] : pairs) {
        // Fatal, because the lines below dereference both results.
        ASSERT_NE(findField(left), nullptr);
        ASSERT_NE(findField(right), nullptr);
        // Both directions are checked, since a link set on one side alone would still pass the
        // other check.
        EXPECT_EQ(findField(left)->mirror, right);
        EXPECT_EQ(findField(right)->mirror, left);
    }
}

TEST(FieldCatalogue, OnlyTheSinkHasAnInitialText) {
    for (const FieldInfo& field : fieldCatalogue()) {
        SCOPED_TRACE(field.name.toStdString());
        // QString treats null and empty as equal, so either form passes for the fields without an
        // initial text.
        EXPECT_EQ(field.initialText, field.name == u"EDIT_NULL" ? u"Silmeyin!"_s : QString());
    }
}

TEST(FieldCatalogue, GroupsSitOnTheirPagesWithTheirCaptions) {
    struct ExpectedGroup {
        FieldGroup group;
        FieldPage page;
        const char16_t* caption;
        const char16_t* objectName;
    };
    // The rows stand in the order of fieldGroups(), which the loop relies on when it compares
    // entry i with row i.
    const ExpectedGroup expected[] = {
        {G::Identity, FieldPage::Front, u"Kimlik Belgesinin ", u"gbOnyuz"},
        {G::FrontImage, FieldPage::Front, u"", u"pnlOnyuzResim"},
        {G::Stay, FieldPage::Front, u"Konaklama Bilgileri", u"gbKonaklama"},
        {G::Registry, FieldPage::Back, u"Nüfusa Kayıtlı Olduğu", u"GBKayitli"},
        {G::Extra, FieldPage::Back, u"Ek Bilgiler", u"gbEkBilgiler"},
        {G::BackImage, FieldPage::Back, u"", u"pnlArkayuzResim"},
        {G::Visitor, FieldPage::Visitor, u"", u"pnlZiyaretci"},
        {G::Sink, FieldPage::Diagnostic, u"", u"gbKontrol"},
    };
    ASSERT_EQ(fieldGroups().size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < fieldGroups().size(); ++i) {
        const FieldGroupInfo& info = groupInfo(expected[i].group);
        // Compares addresses, not contents: groupInfo() must return the list's own entry, not a
        // copy, and the entry must stand at the same position as in the table.
        EXPECT_EQ(&info, &fieldGroups()[i]);
        EXPECT_EQ(info.page, expected[i].page);
        EXPECT_EQ(info.caption, str(expected[i].caption));
        EXPECT_EQ(info.objectName, str(expected[i].objectName));
    }
    // In Qt labels the ampersand marks the next character as the keyboard shortcut, so it belongs
    // to the text and must not be dropped.
    EXPECT_EQ(pageCaption(FieldPage::Front), u"&1 Ön Yüz"_s);
    EXPECT_EQ(pageCaption(FieldPage::Back), u"&2 Arka Yüz"_s);
}

TEST(FieldCatalogue, FindsNamesWithoutRegardToLatinCase) {
    // A match gives the name as the catalogue spells it, whatever the case of the query. The whole
    // name must match: EDIT_AD does not find EDIT_ADI, a leading blank is not trimmed, and a null
    // query finds nothing.
    const std::pair<QString, QString> cases[] = {
        {u"Edit_adi"_s, u"EDIT_ADI"_s},
        {u"edit_aciklama"_s, u"Edit_ACIKLAMA"_s},
        {u"EDIT_GIRISTARIHI"_s, u"Edit_GIRISTARIHI"_s},
        {u"eref"_s, u"ERef"_s},
        {u"e_cin"_s, u"E_CIN"_s},
        {u"EDIT_NULL"_s, u"EDIT_NULL"_s},
        // Turkish dotted and dotless i are other letters, not case variants.
        {u"EDİT_ADI"_s, QString()},
        {u"EDıT_ADI"_s, QString()},
        {u"EDIT_AD"_s, QString()},
        {u" EDIT_ADI"_s, QString()},
        {QString(), QString()},
    };
    for (const auto& [query, expected] : cases) {
        SCOPED_TRACE(query.toStdString());
        const FieldInfo* field = findField(query);
        EXPECT_EQ(field ? field->name : QString(), expected);
        // fieldIndex() must agree with findField(): an index of zero or more exactly where a field
        // is expected, and a negative one elsewhere.
        EXPECT_EQ(fieldIndex(query) >= 0, !expected.isEmpty());
    }
}

TEST(FieldCatalogue, APersonReadsACaptionOfEveryFieldTheyFill) {
    // Captions that only made sense beside another box get their own; the rest read as stored.
    const std::pair<QString, QString> cases[] = {
        {u"EDIT_KIMLIKID"_s, u"Kayıt No"_s},
        {u"EDIT_PASS_EXPIRE"_s, u"Geçerlilik Tarihi"_s},
        {u"EDIT_PASS_NO"_s, u"Belge No"_s},
        {u"EDIT_CITARIHI"_s, u"Geliş Tarihi"_s},
        {u"EDIT_COUTTARIHI"_s, u"Ayrılış Tarihi"_s},
        {u"EDIT_KKART2"_s, u"K.Kartı Son Kullanma"_s},
        {u"EDIT_TCNO"_s, u"TC Kimlik No"_s},
        {u"EDIT_SERINO"_s, u" Nüfus Seri No"_s},
        {u"EDIT_NKO_IL"_s, u"İl"_s},
        {u"EDIT_KKART"_s, u"K.Kartı"_s},
        {u"E_CIN"_s, u"C.In Tar."_s},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        const FieldInfo* field = findField(name);
        ASSERT_NE(field, nullptr);
        // The label is compared untrimmed, so the leading blank of the EDIT_SERINO caption has to
        // come through unchanged.
        EXPECT_EQ(fieldLabel(*field), expected);
    }
    // Every field a person types into reads as words: no placeholder, no field name.
    for (const FieldInfo& field : fieldCatalogue()) {
        // The sink's caption is its own field name and the image fields have empty captions, so
        // all three groups would fail the checks below without being boxes a person types into.
        if (field.group == G::Sink || field.group == G::FrontImage || field.group == G::BackImage)
            continue;
        SCOPED_TRACE(field.name.toStdString());
        // Trimmed first, so blanks cannot make up the length: the stored caption of
        // EDIT_COUTTARIHI, a dash and a blank, would count as one character.
        const QString label = fieldLabel(field).trimmed();
        EXPECT_GE(label.size(), 2);
        // Asks for two letters in a row. The Turkish letters are listed because A-Z and a-z do not
        // include them; without them the shortest label, İl, would fail.
        EXPECT_TRUE(label.contains(QRegularExpression(u"[A-Za-zÇĞİÖŞÜçğıöşü]{2}"_s)));
        // Compares with the name after its first underscore, such as KKART2 for EDIT_KKART2. ERef
        // has no underscore, so indexOf gives -1 and mid(0) takes the whole name. Case counts,
        // which lets the label Tel pass for EDIT_TEL.
        EXPECT_FALSE(label.contains(field.name.mid(field.name.indexOf(u'_') + 1)));
    }
}

} // namespace
