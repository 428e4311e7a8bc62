// The taught definitions: regions in the definition file, reference texts and fixed values in
// Vardelto.Ini, rectangle texts and the 150-dpi units.
#include "definitions/DefinitionStore.h"

#include "definitions/StandardRect.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vardelto;

// Found by the test framework beside the type, so failures print the four numbers.
namespace vardelto {
static void PrintTo(const StandardRect& r, std::ostream* out) {
    *out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}
} // namespace vardelto

namespace {

// The framework builds a new fixture for each test, so what one test writes through its store is
// written through that test's own LoadedApp. m_app stands before m_store because the store's
// initialiser already dereferences it.
class DefinitionStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_app.valid()); }
    // Reads the ini directly and not through the store, so a test can see what was really written.
    // The fallback "<yok>" keeps a missing key apart from a key holding an empty text.
    QString setting(const QString& section, const QString& key) {
        return m_app->ini.ReadIniFile("Vardelto", section, key, "<yok>");
    }
    LoadedApp m_app;
    DefinitionStore m_store{*m_app};
};

} // namespace

// A part that is missing or not a number becomes 0 in its own place and the others keep theirs:
// "a,20,b,40" gives 0,20,0,40. Blanks around a number are accepted and a fifth number is ignored.
TEST(StandardRect, ReadsFourIntegersAndZeroForAnythingElse) {
    const struct {
        const char* text;
        StandardRect rect;
    } cases[] = {
        {"183,56,253,72", {183, 56, 253, 72}}, {"10,20,30", {10, 20, 30, 0}},
        {"a,20,b,40", {0, 20, 0, 40}},         {"", {0, 0, 0, 0}},
        {"-5, 7 ,9,11", {-5, 7, 9, 11}},       {"1,2,3,4,5", {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseStandardRect(c.text), c.rect) << c.text;
    EXPECT_EQ(standardRectText({183, 56, 253, 72}), "183,56,253,72");
}

// Stored units are 1/150 inch, so a value is multiplied by the scan's dpi and divided by 150: 56 *
// 300 / 150 = 112. The negative case separates truncation from rounding down, which would turn
// -6.67 into -7.
TEST(StandardRect, ConvertsToScanPixelsTruncatingTowardZero) {
    EXPECT_EQ(toScanPixels(56, 300), 112);
    EXPECT_EQ(toScanPixels(55, 200), 73); // 73.33
    EXPECT_EQ(toScanPixels(-5, 200), -6); // -6.67
    EXPECT_EQ(toScanPixels(100, 150), 100);
    // The four edges are doubled to 398, 182, 922 and 228. QRect takes width and height, hence 922
    // - 398 = 524 and 228 - 182 = 46.
    EXPECT_EQ(scanPixelRect({199, 91, 461, 114}, 300), QRect(398, 182, 524, 46));
}

TEST_F(DefinitionStoreTest, AFreshInstallationHoldsBothDrivingLicences) {
    EXPECT_EQ(m_store.definitionNames(), QStringList({"Ehliyet", "Ehliyet Arka"}));
    EXPECT_EQ(m_store.referenceAreaText("Ehliyet"), "183,56,253,72");
    EXPECT_EQ(m_store.referenceArea("Ehliyet"), (StandardRect{183, 56, 253, 72}));
    const auto entries = m_store.entries("Ehliyet");
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1], qMakePair(QString("EDIT_ADI"), QString("199,91,461,114")));
    EXPECT_EQ(entries[2], qMakePair(QString("EDIT_SOYADI"), QString("196,126,464,147")));
    // Names match without regard to case: the reference list spells the back "ehliyet Arka".
    EXPECT_EQ(m_store.entries("ehliyet ARKA").size(), 9);
    EXPECT_EQ(m_store.fixedValue("ehliyet Arka", DefinitionDefault::Uyruk), "TUR");
    EXPECT_EQ(m_store.fixedValue("EHLIYET", DefinitionDefault::BelgeTipi), "Sürücü Belgesi");
}

TEST_F(DefinitionStoreTest, MissingFixedValuesAreWrittenWithTheirDefaults) {
    // With no value stored, the document type defaults to the part of the name before the dash,
    // here "Ehliyet". "Pasaport2" has no dash and gets an empty type, while the nationality
    // defaults to "TUR".
    EXPECT_EQ(m_store.fixedValue("Ehliyet-Ön", DefinitionDefault::BelgeTipi), "Ehliyet");
    EXPECT_EQ(setting("Ehliyet-Ön KIMLIK DEFAULTS", "BELGE TIPI"), "Ehliyet");
    EXPECT_EQ(m_store.fixedValue("Pasaport2", DefinitionDefault::BelgeTipi), "");
    EXPECT_EQ(m_store.fixedValue("Pasaport2", DefinitionDefault::Uyruk), "TUR");
    EXPECT_EQ(setting("Pasaport2 KIMLIK DEFAULTS", "UYRUK"), "TUR");
    // A value written by hand wins.
    m_app.setSetting("Pasaport2 KIMLIK DEFAULTS", "UYRUK", "DEU");
    EXPECT_EQ(m_store.fixedValue("Pasaport2", DefinitionDefault::Uyruk), "DEU");
}

TEST_F(DefinitionStoreTest, RegionsAndReferenceTextsAreWrittenAtOnce) {
    m_store.writeRegion("Otel Kartı", "ERef", {10, 20, 60, 34});
    m_store.writeRegion("Otel Kartı", "EDIT_ADI", {70, 40, 300, 60});
    m_store.writeReferenceText("Otel Kartı", "MİSAFİR");
    // A new store sees them: nothing is cached.
    DefinitionStore other(*m_app);
    EXPECT_EQ(other.definitionNames().last(), "Otel Kartı");
    EXPECT_EQ(other.referenceArea("Otel Kartı"), (StandardRect{10, 20, 60, 34}));
    EXPECT_EQ(other.entries("Otel Kartı").last().second, "70,40,300,60");
    EXPECT_EQ(setting("Kimlik Ref Alanlari", "Otel Kartı"), "MİSAFİR");
    EXPECT_EQ(m_store.referenceAreaText("Bilinmeyen"), "");
}

// The file is removed after the store was built, so the calls must cope with its absence at the
// time they read. They answer with empty lists and a zero rectangle instead of failing.
TEST_F(DefinitionStoreTest, AMissingDefinitionFileIsAnEmptyStore) {
    ASSERT_TRUE(QFile::remove(m_app->settings.KimlikTanimIni));
    EXPECT_TRUE(m_store.definitionNames().isEmpty());
    EXPECT_TRUE(m_store.entries("Ehliyet").isEmpty());
    EXPECT_EQ(m_store.referenceArea("Ehliyet"), (StandardRect{0, 0, 0, 0}));
}
