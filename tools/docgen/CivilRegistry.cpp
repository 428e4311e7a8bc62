/*
 * Makes up the civil registration and card data of a sample holder. A hash of the holder's number
 * and names seeds a random generator, and the fields are then drawn from it one after another,
 * mostly out of the fixed lists at the top. The same holder thus gets the same data each time. As
 * each draw depends on those before it, adding, removing or moving one changes the fields that
 * follow.
 */
#include "CivilRegistry.h"
#include "SampleRandom.h"

namespace vardelto::docgen {

namespace {

// Districts fill the array from the front, because pickDistrict() stops counting at the first
// null. At least one is needed, or there would be nothing to draw from.
struct Province {
    const char16_t* name;
    const char16_t* districts[4]; // unused places are null
};

// Short and long names alike: the readers must find "MUŞ" as well as "AFYONKARAHİSAR".
constexpr Province kProvinces[] = {
    {u"ANKARA", {u"ÇANKAYA", u"POLATLI", u"KEÇİÖREN", u"ETİMESGUT"}},
    {u"İSTANBUL", {u"KADIKÖY", u"ÜSKÜDAR", u"BEŞİKTAŞ", u"FATİH"}},
    {u"İZMİR", {u"KONAK", u"BORNOVA", u"KARŞIYAKA", u"ÖDEMİŞ"}},
    {u"KONYA", {u"SELÇUKLU", u"MERAM", u"EREĞLİ", nullptr}},
    {u"BURSA", {u"NİLÜFER", u"OSMANGAZİ", u"İNEGÖL", nullptr}},
    {u"ANTALYA", {u"MURATPAŞA", u"ALANYA", u"MANAVGAT", nullptr}},
    {u"TRABZON", {u"ORTAHİSAR", u"AKÇAABAT", u"OF", nullptr}},
    {u"VAN", {u"İPEKYOLU", u"ERCİŞ", nullptr, nullptr}},
    {u"KAHRAMANMARAŞ", {u"ONİKİŞUBAT", u"ELBİSTAN", nullptr, nullptr}},
    {u"AFYONKARAHİSAR", {u"SANDIKLI", u"DİNAR", nullptr, nullptr}},
    {u"MUŞ", {u"MALAZGİRT", u"VARTO", nullptr, nullptr}},
    {u"ESKİŞEHİR", {u"ODUNPAZARI", u"TEPEBAŞI", nullptr, nullptr}},
    {u"SAMSUN", {u"ATAKUM", u"BAFRA", nullptr, nullptr}},
    {u"DİYARBAKIR", {u"BAĞLAR", u"SUR", nullptr, nullptr}},
};

constexpr const char16_t* kNeighbourhoods[] = {
    u"ALSANCAK", u"KÜLTÜR",    u"ATATÜRK",   u"YENİŞEHİR", u"CUMHURİYET",    u"BAHÇELİEVLER",
    u"ESENTEPE", u"GÜZELYALI", u"KOCATEPE",  u"AKINCILAR", u"YEŞİLTEPE",     u"ÇAMLICA",
    u"HÜRRİYET", u"İSTİKLAL",  u"FEVZİPAŞA", u"ORTA",      u"KARAAĞAÇ KÖYÜ",
};
constexpr const char16_t* kMaritalStatuses[] = {u"BEKAR", u"EVLİ", u"DUL", u"BOŞANMIŞ"};
constexpr const char16_t* kBloodGroups[] = {u"0 Rh+", u"A Rh+", u"B Rh+", u"AB Rh+",
                                            u"0 Rh-", u"A Rh-", u"B Rh-", u"AB Rh-"};
constexpr const char16_t* kIssueReasons[] = {u"DOĞUM", u"YENİLEME", u"KAYIP", u"DEĞİŞİKLİK"};
// "B" stands twice, so it is drawn in two of six cases.
constexpr const char16_t* kLicenceClasses[] = {u"B", u"B", u"A2 B", u"B C", u"B BE", u"A B"};
// Series letters that OCR does not take for digits.
constexpr char16_t kSeriesLetters[] = u"ACDEFHKMNPRTUVY";

// Without leadingZero the first digit comes from 1 to 9, so five digits give 10000 to 99999 and
// the text keeps its full length when read as a number.
QString digits(SampleRandom& random, int count, bool leadingZero) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + (i == 0 && !leadingZero ? random.between(1, 9) : random.below(10)));
    return text;
}

// A number below `below` written with `width` digits, leading zeros kept, never all zeros.
QString zeroPadded(SampleRandom& random, int width, int below) {
    // With width 4 and below 1000, a draw of 42 gives "0042". The largest value is 999, so such a
    // number has at least one leading zero.
    return QStringLiteral("%1").arg(random.between(1, below - 1), width, 10, QLatin1Char('0'));
}

// N is deduced from the array, so entries can be added to a list without changing a count
// elsewhere.
template <std::size_t N> QString pick(const char16_t* const (&items)[N], SampleRandom& random) {
    return QString::fromUtf16(items[random.below(int(N))]);
}

QString pickDistrict(const Province& province, SampleRandom& random) {
    int count = 0;
    while (count < 4 && province.districts[count])
        ++count;
    return QString::fromUtf16(province.districts[random.below(count)]);
}

} // namespace

CivilRegistry sampleCivilRegistry(const Person& citizen) {
    // The slashes keep the parts apart: without them, surname "AB" with name "C" would hash like
    // "A" with "BC".
    SampleRandom random(
        stableHash(citizen.personalNumber + u'/' + citizen.surname + u'/' + citizen.givenNames));
    CivilRegistry r;
    // Copied as it is, so the caller must pass a citizen who already has a valid identity number.
    r.identityNumber = citizen.personalNumber;
    r.fatherName = sampleTurkishName(true, random.next());
    r.motherName = sampleTurkishName(false, random.next());
    const Province& birth = kProvinces[random.below(int(std::size(kProvinces)))];
    r.birthPlace = QString::fromUtf16(birth.name);

    // The last digit of the series tells the holder's sex: odd for men, even for women.
    const QStringView letters(kSeriesLetters);
    const int tens = random.below(10);
    // 2 * 0..4 gives an even digit from 0 to 8; adding 1 makes it odd, 1 to 9. Any sex other than
    // 'F' gets the odd digit.
    const int unit = 2 * random.below(5) + (citizen.sex == u'F' ? 0 : 1);
    // The view ends before the array's terminating null, so the null cannot be drawn as a letter.
    r.series =
        letters[random.below(int(letters.size()))] + QString::number(tens) + QString::number(unit);
    r.serialNumber = digits(random, 5, false);

    // In 60 % of cases the holder is registered where they were born. Otherwise one of the 14
    // provinces is drawn, which can be the birthplace again, so the two agree in about 63 %. The
    // second draw happens just in that case and shifts the draws after it.
    const Province& home =
        random.chance(0.6) ? birth : kProvinces[random.below(int(std::size(kProvinces)))];
    r.province = QString::fromUtf16(home.name);
    r.district = pickDistrict(home, random);
    r.neighbourhood = pick(kNeighbourhoods, random);
    r.volume = zeroPadded(random, 4, 1000);
    r.familyNumber = zeroPadded(random, 5, 10000);
    r.entryNumber = zeroPadded(random, 4, 1000);
    r.maritalStatus = pick(kMaritalStatuses, random);
    r.religion = QStringLiteral("İSLAM");
    r.bloodGroup = pick(kBloodGroups, random);
    // A fresh draw from the province of registration, so the issuing district may differ from
    // r.district.
    r.issuePlace = pickDistrict(home, random);
    r.issueReason = pick(kIssueReasons, random);
    // A card cannot be older than its holder, nor in these samples older than 1976.
    const QDate earliest = std::max(citizen.birthDate, QDate(1976, 1, 1));
    const QDate latest = QDate(2016, 12, 31);
    // A holder born after 2016 leaves no range to draw from, and the birth date itself is used.
    // Otherwise the + 1 lets the last day, 31 December 2016, be drawn too.
    r.issueDate = earliest >= latest
                      ? earliest
                      : earliest.addDays(random.below(int(earliest.daysTo(latest)) + 1));
    r.registerNumber = digits(random, 5, false);
    r.licenceNumber = digits(random, 6, false);
    r.licenceClasses = pick(kLicenceClasses, random);
    return r;
}

} // namespace vardelto::docgen
