// The identity card and the driving licence as the generator draws them: values where the
// readers' layouts and regions expect them, reference words in their places, nothing that the
// word list would join, and a ground truth with the record.
#include "DocGenTestSupport.h"

#include "definitions/DefinitionStore.h"
#include "fields/TextPredicates.h"
#include "recognition/Score.h"
#include "recognition/TCLayouts.h"
#include "support/LoadedApp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::docgen;
using namespace vardelto::docgen::testing;

namespace {

const QString kFront = QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");
const QString kBack = QStringLiteral("TC Nüfus Cüzdanı-Arka Yüz");

// One entry of the truth's visibleItems, with its box scaled so that checks use the same units at
// any dpi.
struct Printed {
    QString text;
    QString role;
    QString field;
    QRectF box; // 150-dpi pixels
};

// At 300 dpi the factor is 0.5, so a box starting at x = 600 comes back at 300. The order of the
// truth is kept.
QList<Printed> printedItems(const GeneratedDocument& page) {
    const double toStandard = 150.0 / page.truth.value("dpi").toInt();
    QList<Printed> items;
    for (const auto& value : page.truth.value("visibleItems").toArray()) {
        const QJsonObject item = value.toObject();
        const QJsonArray box = item.value("box").toArray();
        const QRectF pixels(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                            box[3].toDouble());
        items << Printed{item.value("text").toString(), item.value("role").toString(),
                         item.value("field").toString(),
                         QRectF(pixels.topLeft() * toStandard, pixels.size() * toStandard)};
    }
    return items;
}

// Returns the first value printed for the field, or null if there is none; labels are passed over
// by their role. The pointer leads into the caller's list, so that list has to outlive it and stay
// unchanged.
const Printed* valueOf(const QList<Printed>& items, const QString& field) {
    for (const Printed& item : items) {
        if (item.role == "value" && item.field == field)
            return &item;
    }
    return nullptr;
}

// Every row's expected point, taken from the anchor's centre, lies on its value's box as the
// layout search sees it. `fields` names the printed value of each row, in row order.
void expectRowsOnValues(const GeneratedDocument& page, const ScanLayout& rows,
                        const QStringList& fields) {
    // Kept in a variable for the whole function because the anchor and value pointers refer to its
    // elements.
    const QList<Printed> items = printedItems(page);
    const Printed* anchor = valueOf(items, fields[0]);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
    ASSERT_NE(anchor, nullptr);
    // Finds where the layout's zero point falls on this page. With the anchor's centre at (200,
    // 100) and row 0 at (20, 10) it is (180, 90), and a row at (60, 40) is then expected at (240,
    // 130).
    const QPointF origin = anchor->box.center() - QPointF(rows[0].x, rows[0].y);
    const double tolerance = Score::kPlacementTolerance;
    // Row 0 meets its own point by construction, so the later rows carry the test. `fields` needs
    // an entry for each row.
    for (int row = 0; row < rows.size(); ++row) {
        const Printed* value = valueOf(items, fields[row]);
        ASSERT_NE(value, nullptr) << fields[row].toStdString();
        const QPointF expected = origin + QPointF(rows[row].x, rows[row].y);
        // The box is widened by the tolerance on each side, so a point just outside the print
        // still counts as a hit.
        EXPECT_TRUE(
            value->box.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(expected))
            << rows[row].target.toStdString() << " " << value->text.toStdString();
    }
}

// No two printed texts on one line stand closer than the 30 pixels at which the word list joins
// phrases.
void expectNothingJoins(const GeneratedDocument& page) {
    const QList<Printed> items = printedItems(page);
    for (const Printed& a : items) {
        for (const Printed& b : items) {
            // Leaves pairs in which b starts no further left than a, so the gap below is measured
            // from the left text to the right one.
            if (&a == &b || a.box.left() > b.box.left())
                continue;
            // Both edges have to agree within 10 pixels; a tall text next to a small one therefore
            // does not count as the same line.
            const bool sameLine = std::abs(a.box.top() - b.box.top()) < 10 &&
                                  std::abs(a.box.bottom() - b.box.bottom()) < 10;
            if (sameLine) {
                // Overlapping texts give a negative gap and fail too. A text ending at 200 and the
                // next starting at 225 leave 25, which is too close.
                EXPECT_GE(b.box.left() - a.box.right(), 30.0)
                    << a.text.toStdString() << " | " << b.text.toStdString();
            }
        }
    }
}

} // namespace

TEST(FormKinds, TheCardFrontStandsWhereTheFrontLayoutExpectsIt) {
    // Listed in the row order of tcOnRows(), with the identity number first as the anchor. A
    // change in the layout's order has to be repeated here.
    const QStringList fields = {"identityNumber", "surname",    "givenNames",
                                "fatherName",     "motherName", "birthPlace",
                                "birthDate",      "series",     "serialNumber"};
    // Many seeds are tried because the length of names and places moves the centre of a value and
    // the gap to its neighbour.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const GeneratedDocument page = make(kFront, 300, seed);
        expectRowsOnValues(page, tcOnRows({}), fields);
        expectNothingJoins(page);
    }
}

TEST(FormKinds, TheCardBackStandsWhereTheBackLayoutExpectsIt) {
    // Same rule as for the front, in the row order of tcArkaRows(); here the family number is the
    // anchor.
    const QStringList fields = {"familyNumber", "province",    "district",      "neighbourhood",
                                "volume",       "entryNumber", "maritalStatus", "religion",
                                "bloodGroup",   "issuePlace",  "issueReason",   "registerNumber"};
    for (quint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const GeneratedDocument page = make(kBack, 300, seed);
        expectRowsOnValues(page, tcArkaRows(), fields);
        expectNothingJoins(page);
    }
}

TEST(FormKinds, TheReferenceWordsStandInTheirBands) {
    // The limits are in 150-dpi pixels, and the whole word has to lie between them. They hold at
    // each dpi because printedItems() scales the boxes.
    const struct {
        QString kind;
        QString reference;
        double low;
        double high;
    } cases[] = {{kFront, "ZDANI", 20, 100}, {kBack, "MAHALLE", 100, 160}};
    for (const auto& c : cases) {
        for (int dpi : {150, 300, 600}) {
            int found = 0;
            for (const Printed& item : printedItems(make(c.kind, dpi, 5))) {
                // The reference may be just a part of the printed word, so it is searched for
                // inside the text.
                if (!item.text.contains(c.reference))
                    continue;
                ++found;
                EXPECT_GT(item.box.top(), c.low) << dpi;
                EXPECT_LT(item.box.bottom(), c.high) << dpi;
            }
            // Exactly one hit is needed: none would leave the band unchecked, and a second would
            // make the reference word ambiguous.
            EXPECT_EQ(found, 1) << c.kind.toStdString();
        }
    }
}

TEST(FormKinds, DrivingLicenceValuesFillTheBuiltInRegions) {
    LoadedApp app;
    // The store below is built from the loaded application, so a failed load must stop the test
    // first.
    ASSERT_TRUE(app.valid());
    DefinitionStore store(*app);
    for (const QString& kind : {QString("Ehliyet"), QString("ehliyet Arka")}) {
        for (quint32 seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(QString("%1 %2").arg(kind).arg(seed).toStdString());
            const GeneratedDocument page = make(kind, 300, seed);
            const QList<Printed> items = printedItems(page);
            for (const auto& [key, rectText] : store.entries(kind)) {
                const StandardRect r = parseStandardRect(rectText);
                // The region is built from two corners, while a printed box has a corner and a
                // size; both are in 150-dpi pixels when they are compared.
                const QRectF region(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
                int inside = 0;
                for (const Printed& item : items) {
                    // The "ERef" entry marks the place of the reference word and not of a value,
                    // so it gets a position check and is left out of the two checks on values.
                    if (key == "ERef" && item.text.startsWith(referenceText(kind))) {
                        // The reference word's top-left is the area's top-left.
                        EXPECT_NEAR(item.box.left(), r.left, 2.0);
                        EXPECT_NEAR(item.box.top(), r.top, 1.0);
                    }
                    // A label that merely touches a value's region fails, since part of it would
                    // then lie in the area meant for the value.
                    if (item.role != "value" && key != "ERef") {
                        EXPECT_FALSE(region.intersects(item.box)) << item.text.toStdString();
                    }
                    // Only a value lying wholly inside counts, so one cut by the region's edge is
                    // missed and the count stays at 0.
                    inside += item.role == "value" && region.contains(item.box);
                }
                if (key != "ERef") {
                    EXPECT_EQ(inside, 1) << key.toStdString();
                }
            }
        }
    }
}

TEST(FormKinds, TheTruthHoldsTheRecordAndTheRegistration) {
    // The licence back further down uses the same seed, 12, which is why its record can be
    // compared with the registry of this card.
    const GeneratedDocument front = make(kFront, 300, 12);
    const QJsonObject record = front.truth.value("record").toObject();
    const QJsonObject registry = front.truth.value("registry").toObject();
    const QJsonObject person = front.truth.value("person").toObject();
    EXPECT_EQ(front.truth.value("kind").toString(), kFront);
    EXPECT_TRUE(isValidTCNO(record.value("EDIT_TCNO").toString()));
    EXPECT_EQ(record.value("EDIT_TCNO"), registry.value("identityNumber"));
    EXPECT_EQ(record.value("EDIT_SOYADI"), person.value("surname"));
    EXPECT_EQ(record.value("EDIT_PASS_UYRUK").toString(), "TC");
    EXPECT_EQ(record.value("EDIT_BELGETIPI").toString(), "NÜFUS CUZDANI");
    // The record has the date as dd.MM.yyyy and the person has it in ISO form, so both are parsed
    // before comparing.
    EXPECT_EQ(QDate::fromString(record.value("EDIT_DOGUMTARIHI").toString(), "dd.MM.yyyy"),
              QDate::fromString(person.value("birthDate").toString(), Qt::ISODate));
    EXPECT_FALSE(record.contains("EDIT_PASS_CINSIYET")) << "the card does not print the sex";

    const QJsonObject licenceBack = make("ehliyet Arka", 300, 12).truth.value("record").toObject();
    EXPECT_EQ(licenceBack.value("EDIT_NKO_IL"), registry.value("province"));
    EXPECT_EQ(licenceBack.value("EDIT_NKO_ILCE"), registry.value("district"));
    // The same holder's nationality is TUR on the licence back but TC on the identity card.
    EXPECT_EQ(licenceBack.value("EDIT_PASS_UYRUK").toString(), "TUR");
}

TEST(FormKinds, HoldersAreTurkishCitizensWithASeriesTellingTheirSex) {
    int foreign = 0;
    for (quint32 seed = 1; seed <= 60; ++seed) {
        const Person holder = samplePerson(seed);
        // Counts the samples that start out foreign, so the check after the loop can prove that
        // the change to a Turkish citizen was put to work.
        foreign += holder.nationality != "TUR";
        const GeneratedDocument page = make(kFront, 150, seed);
        const QJsonObject person = page.truth.value("person").toObject();
        EXPECT_EQ(person.value("nationality").toString(), "TUR");
        EXPECT_EQ(person.value("sex").toString(), QString(holder.sex));
        const QString series = page.truth["registry"]["series"].toString();
        // The characters are indexed below, so the length has to be certain first.
        ASSERT_EQ(series.size(), 3);
        EXPECT_TRUE(series[0].isUpper() && series[1].isDigit() && series[2].isDigit());
        // The last digit tells the sex, odd for male: a series ending in 07 needs M, one ending in
        // 12 must not have it.
        EXPECT_EQ(series[2].digitValue() % 2 == 1, holder.sex == u'M') << series.toStdString();
        // The same holder always gets the same card.
        EXPECT_EQ(page.truth, make(kFront, 150, seed).truth);
    }
    EXPECT_GT(foreign, 5) << "foreign holders were drawn and given Turkish names";
}

// Letters lose their marks and their case, including the dotless ı, and a space or hyphen becomes
// a hyphen, so "Cüzdanı-Ön" gives "cuzdani-on".
TEST(FormKinds, SlugsAreInPlainLetters) {
    EXPECT_EQ(kindSlug(kFront), "tc-nufus-cuzdani-on-yuz");
    EXPECT_EQ(kindSlug(kBack), "tc-nufus-cuzdani-arka-yuz");
    EXPECT_EQ(kindSlug(u"ehliyet Arka"), "ehliyet-arka");
}
