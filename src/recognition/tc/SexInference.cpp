/*
 * Guesses the sex from texts already in the FieldSet and writes "M" or "F" into one shared field.
 * The two name functions search in opposite directions: one looks for built-in parts inside the
 * name, the other for the whole name inside a list's text. None of the three checks whether the
 * field is filled, so the caller's order decides which guess stands.
 */
#include "recognition/tc/SexInference.h"

#include "fields/FieldSet.h"

namespace vardelto {

namespace {

using namespace Qt::StringLiterals;

// Tested in this order; every male part before any female part.
const QStringList kMaleNameParts = {
    u"EMRE"_s,   u"MURAT"_s,  u"ÖMER"_s,  u"MUTLU"_s, u"KEMAL"_s, u"ALİ"_s,  u"MERT"_s,
    u"OSMAN"_s,  u"MEHMET"_s, u"KADİR"_s, u"HAKAN"_s, u"AHMET"_s, u"VELİ"_s, u"HASAN"_s,
    u"ATAKAN"_s, u"ŞABAN"_s,  u"ABDUL"_s, u"CEM"_s,   u"MUSTA"_s, u"BAR"_s,  u"ER"_s,
    u"CÜNEYT"_s, u"LEVENT"_s, u"FARUK"_s, u"FATİH"_s, u"HALİL"_s, u"KAZ"_s,  u"METE"_s,
    u"NİHAT"_s,  u"AYKUT"_s,  u"ONUR"_s,
};
const QStringList kFemaleNameParts = {
    u"NUR"_s,    u"AYŞE"_s,   u"CANAN"_s,  u"BERNA"_s,  u"DENİZ"_s, u"HATİCE"_s,  u"SERAP"_s,
    u"ZEYNEP"_s, u"SULTAN"_s, u"HÜLYA"_s,  u"DİLEK"_s,  u"ELİF"_s,  u"YASEMİN"_s, u"İREM"_s,
    u"FİLİZ"_s,  u"ESRA"_s,   u"YAĞMUR"_s, u"RAHİME"_s, u"EMİNE"_s, u"ÖZLEM"_s,
};

const QString kSexField = u"EDIT_PASS_CINSIYET"_s;

bool holdsAny(const QString& text, const QStringList& parts) {
    for (const QString& part : parts) {
        if (text.contains(part))
            return true;
    }
    return false;
}

} // namespace

void IsimdenCinsiyetAnla(FieldSet& fields) {
    const QString names = fields.text(u"EDIT_ADI");
    // "AYŞE NUR" holds no male part, so the female list is reached and gives "F".
    if (holdsAny(names, kMaleNameParts))
        fields.setText(kSexField, u"M"_s);
    else if (holdsAny(names, kFemaleNameParts))
        fields.setText(kSexField, u"F"_s);
}

void EkIsimdenCinsiyetAnla(FieldSet& fields, const QString& ErkekAdlari,
                           const QString& BayanAdlari) {
    const QString name = fields.text(u"EDIT_ADI");
    // Every string contains the empty one, so without this an empty name would count as male.
    if (name.isEmpty())
        return;
    if (ErkekAdlari.contains(name))
        fields.setText(kSexField, u"M"_s);
    else if (BayanAdlari.contains(name))
        fields.setText(kSexField, u"F"_s);
}

void SeriNodanCinsiyetAnla(FieldSet& fields) {
    // Blanks go first, so that a trailing one cannot hide the last digit.
    const QString series = fields.text(u"EDIT_SERI").remove(QLatin1Char(' '));
    if (series.isEmpty())
        return;
    const QChar last = series.back();
    if (last < u'0' || last > u'9')
        return;
    // "A35" ends in 5, which is odd and gives "M"; "A34" gives "F".
    fields.setText(kSexField, (last.unicode() - u'0') % 2 == 1 ? u"M"_s : u"F"_s);
}

} // namespace vardelto
