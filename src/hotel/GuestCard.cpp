/*
 * Maps the shown identity record onto the columns of a guest card, in memory only.
 * guestCardSettings gathers the options, and fillGuestCard works on its own copy of the card
 * through a CardFiller and returns it. Some columns are written unconditionally, others by rule F;
 * the address columns come last because they depend on what was filled before them.
 */
#include "hotel/GuestCard.h"

#include "core/AppContext.h"
#include "fields/FieldRulesWiring.h"
#include "fields/FieldSet.h"
#include "fields/TextNormalisers.h"
#include "hotel/HotelValues.h"

namespace vardelto {

namespace {

// NULL and the empty text count as empty; a text of blanks does not.
bool isEmptyValue(const QVariant& value) {
    return value.isNull() || value.toString().isEmpty();
}

// Keeps references to the card, record and settings, so it must not outlive the call that made it.
class CardFiller {
public:
    CardFiller(QSqlRecord& card, const FieldSet& record, const GuestCardSettings& settings,
               bool overwrite)
        : m_card(card)
        , m_record(record)
        , m_settings(settings)
        , m_overwrite(overwrite) {}

    // The register column's text of the shown record.
    QString field(const char* column) const {
        return m_record.text(QStringLiteral("EDIT_") + QLatin1String(column));
    }
    // The same text as field() gives, passed through the capitalisation rule for names and places.
    QString ihb(const char* column) const {
        return IlkHarfBuyukDigerleriKucuk(field(column), m_settings.rules);
    }
    // Qt compares column names here without regard to case.
    bool has(const QString& column) const { return m_card.indexOf(column) >= 0; }
    QVariant value(const QString& column) const { return m_card.value(column); }

    // Writes empty values too, so an empty field of the record clears the stored column.
    void always(const QString& column, const QVariant& value) {
        if (has(column))
            m_card.setValue(column, value);
    }
    // FieldaTextAktar: empty values never clear a column; a filled one changes only when asked.
    void ruleF(const QString& column, const QString& value) {
        if (!has(column) || value.isEmpty())
            return;
        // With "111" stored and "222" shown, the column keeps "111" unless overwrite is on; an
        // empty column takes "222" either way.
        if (isEmptyValue(m_card.value(column)) || m_overwrite)
            m_card.setValue(column, value);
    }

private:
    QSqlRecord& m_card;
    const FieldSet& m_record;
    const GuestCardSettings& m_settings;
    bool m_overwrite;
};

// M becomes E and F becomes K; any other text, the empty one included, passes through unchanged.
QString cardSex(const QString& sex) {
    if (sex == QLatin1String("M"))
        return QStringLiteral("E");
    if (sex == QLatin1String("F"))
        return QStringLiteral("K");
    return sex;
}

} // namespace

// Copies the values, so a setting changed later shows only in the next call.
GuestCardSettings guestCardSettings(const AppContext& app) {
    const Settings& s = app.settings;
    GuestCardSettings settings;
    settings.rules = fieldRuleSettings(s);
    settings.ulkeyeUyrukYaz = s.VeritabaniAktarimindaUlkeyeUyrukYaz;
    settings.adresNufusKaydindan =
        s.VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar;
    settings.adres1Alani = s.MISAFIRADRES1ALANI;
    settings.adres2Alani = s.MISAFIRADRES2ALANI;
    return settings;
}

QDate birthDateOf(const FieldSet& record, const GuestCardSettings& settings) {
    const auto date =
        dateFromShortText(record.text(u"EDIT_DOGUMTARIHI").trimmed(), settings.rules.shortDate);
    // The zero date stands in for an unreadable one, so callers get a date value in either case.
    return date ? *date : zeroDate();
}

// The card is taken by value: the caller's record stays as it was and can be compared with the
// result.
QSqlRecord fillGuestCard(QSqlRecord card, const FieldSet& record, const GuestCardSettings& settings,
                         bool overwrite) {
    CardFiller f(card, record, settings, overwrite);
    f.always(QStringLiteral("KIMLIKON"), f.field("ONYUZ"));
    f.always(QStringLiteral("KIMLIKARKA"), f.field("ARKAYUZ"));
    f.always(QStringLiteral("AD"), f.ihb("ADI"));
    f.always(QStringLiteral("SOYAD"), f.ihb("SOYADI"));
    f.always(QStringLiteral("KIMLIKTURU"), f.field("BELGETIPI"));
    const QString passNo = f.field("PASS_NO");
    // The passport number goes first; the serial number is used only when that is empty.
    f.always(QStringLiteral("KIMLIKNO"), passNo.isEmpty() ? f.field("SERINO") : passNo);
    f.always(QStringLiteral("VATNO"), f.field("TCNO"));
    f.always(QStringLiteral("DOGUMTARIHI"), birthDateOf(record, settings));
    const QString uyruk = f.field("PASS_UYRUK");
    // Only the exact code TUR is rewritten; other codes are stored as they are.
    f.always(QStringLiteral("UYRUK"), uyruk == QLatin1String("TUR") ? QStringLiteral("TC") : uyruk);
    // From here to NSIRANO rule F applies, so details already on the card survive unless overwrite
    // is on.
    f.ruleF(QStringLiteral("TEL1"), f.field("TEL"));
    f.ruleF(QStringLiteral("EMAIL"), f.field("EMAIL"));
    f.ruleF(QStringLiteral("BABAADI"), f.ihb("BABAADI"));
    f.ruleF(QStringLiteral("DOGUMYERI"), f.ihb("DOGUMYERI"));
    f.ruleF(QStringLiteral("ANNEADI"), f.ihb("ANAADI"));
    f.ruleF(QStringLiteral("MHALI"), f.field("MEDENIHALI"));
    f.ruleF(QStringLiteral("NKOIL"), f.ihb("NKO_IL"));
    f.ruleF(QStringLiteral("NKOILCE"), f.ihb("NKO_ILCE"));
    f.ruleF(QStringLiteral("NKOMAHALLE"), f.ihb("NKO_MAHALLEKOY"));
    f.ruleF(QStringLiteral("NCILT"), f.field("NKO_CILTNO"));
    f.ruleF(QStringLiteral("NAILESIRA"), f.field("NKO_AILESIRANO"));
    f.ruleF(QStringLiteral("NSIRANO"), f.field("NKO_SIRANO"));
    // Not rule F: a shown address replaces the stored one even with overwrite off, while an empty
    // one leaves it alone.
    if (!f.field("ADRES").isEmpty())
        f.always(QStringLiteral("ADRES1"), f.ihb("ADRES"));
    // Takes the record's own code, not the TC written to UYRUK above.
    if (settings.ulkeyeUyrukYaz)
        f.always(QStringLiteral("ULKE"), f.ihb("PASS_UYRUK"));
    const QString sex = cardSex(f.field("PASS_CINSIYET"));
    f.always(QStringLiteral("CINSIYETI"), sex);
    // The title follows the converted sex; for any other value KUNVAN keeps what it had.
    if (sex == QLatin1String("E"))
        f.always(QStringLiteral("KUNVAN"), QStringLiteral("Mr"));
    else if (sex == QLatin1String("K"))
        f.always(QStringLiteral("KUNVAN"), QStringLiteral("Mrs"));

    // Has to run after ADRES1 is filled: when the first address column is ADRES1, an address from
    // the record then wins and the place of registration only fills a gap.
    if (settings.adresNufusKaydindan) {
        // The column names come from the settings; only columns the card has are touched.
        const QString first = settings.adres1Alani;
        const QString second = settings.adres2Alani;
        if (f.has(first) && isEmptyValue(f.value(first)))
            f.always(first, f.field("NKO_IL"));
        if (f.has(second) && isEmptyValue(f.value(second)))
            f.always(second, f.field("NKO_ILCE"));
        // A second chance for the first column: if NKO_IL was empty too, the birthplace goes in.
        // The trim makes a column of blanks count as empty here, though the test above left it
        // alone.
        if (f.has(first) && f.value(first).toString().trimmed().isEmpty())
            f.always(first, f.field("DOGUMYERI"));
    }
    return card;
}

} // namespace vardelto
