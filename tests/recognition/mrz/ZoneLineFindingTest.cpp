// Finding the lines of a zone among ink boxes laid out as real documents print them: steps that
// wander around the pitch, skew, fillers much lower than capitals, lines far apart, a line's end
// lost in a background print.
#include "ocr/mrz/InkComponents.h"
#include "ocr/mrz/ZoneAssembly.h"
#include "ocr/mrz/ZoneLineFinder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vardelto::mrz;

namespace {

const QString kPassportLine1 = QStringLiteral("P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<");
const QString kPassportLine2 = QStringLiteral("L898902C36UTO7408122F1204159ZE184226B<<<<<10");
const QString kCardLine1 = QStringLiteral("I<UTOD231458907<<<<<<<<<<<<<<<");
const QString kCardLine3 = QStringLiteral("ERIKSSON<<ANNA<MARIA<<<<<<<<<<");

struct Print {
    double pitch = 28;
    double height = 29;         // capitals and digits
    double fillerHeight = 0.85; // of a capital's
    double slope = 0;
    std::vector<double> steps; // the steps between neighbours, repeated; empty: the pitch
};

Print printOf(double slope, double fillerHeight = 0.85, std::vector<double> steps = {}) {
    Print print;
    print.slope = slope;
    print.fillerHeight = fillerHeight;
    print.steps = std::move(steps);
    return print;
}

// The ink box of every character of the line from its first drawn character on, the line's
// first cell centred at (x, y).
void drawLine(std::vector<QRect>& boxes, const QString& text, double x, double y,
              const Print& print, int firstDrawn = 0) {
    double centre = x;
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0)
            centre +=
                print.steps.empty() ? print.pitch : print.steps[size_t(i - 1) % print.steps.size()];
        if (i < firstDrawn)
            continue;
        const bool filler = text[i] == u'<';
        const double h = filler ? print.fillerHeight * print.height : print.height;
        const double w = filler ? 0.6 * print.height : 0.7 * print.height;
        const double cy = y + print.slope * (centre - x);
        boxes.emplace_back(int(std::lround(centre - w / 2)), int(std::lround(cy - h / 2)),
                           int(std::lround(w)), int(std::lround(h)));
    }
}

} // namespace

TEST(ZoneLineFinding, LinesAsRealDocumentsPrintThem) {
    struct Case {
        const char* what;
        Print print;
    };
    const double fiveDegrees = std::tan(5 * M_PI / 180);
    const Case cases[] = {
        {"steady pitch", printOf(0)},
        // The median step 3% above the mean: counted from the first mark with the median, the
        // far end of the line falls a cell out.
        {"steps wandering around the pitch", printOf(0, 0.85, {28, 28, 26})},
        {"skewed five degrees", printOf(fiveDegrees)},
        {"skewed five degrees the other way", printOf(-fiveDegrees)},
        {"fillers 30% lower than capitals", printOf(0, 0.7)},
    };
    for (const Case& c : cases) {
        std::vector<QRect> boxes;
        drawLine(boxes, kPassportLine2, 100, 500, c.print);
        const std::vector<GridLine> lines = findGridLines(boxes, kShortestLinePart);
        if (lines.empty()) {
            ADD_FAILURE() << "no line: " << c.what;
            continue;
        }
        EXPECT_EQ(lines.front().cellCount, 44) << c.what;
        EXPECT_NEAR(lines.front().firstCentreX, 100, 0.2 * c.print.pitch) << c.what;
    }
}

TEST(ZoneAssembly, LinesTakeTheirRowsByTheirDistance) {
    struct Case {
        const char* what;
        QString upper, lower;
        double spacing; // between the lines drawn, in pitches
        int firstDrawn; // of the upper line: the cells before it are lost
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"lines as the generator prints them", kPassportLine1, kPassportLine2, 1.6, 0, {0, 1}},
        {"lines as far apart as real passports print them",
         kPassportLine1,
         kPassportLine2,
         2.45,
         0,
         {0, 1}},
        {"an upper line whose first cells are lost",
         kPassportLine1,
         kPassportLine2,
         2.45,
         7,
         {0, 1}},
        {"a card's middle line missing", kCardLine1, kCardLine3, 3.4, 0, {0, 2}},
    };
    const Print print;
    for (const Case& c : cases) {
        std::vector<QRect> boxes;
        drawLine(boxes, c.upper, 100, 500, print, c.firstDrawn);
        drawLine(boxes, c.lower, 100, 500 + c.spacing * print.pitch, print);
        const auto zone = assembleZone(findGridLines(boxes, kShortestLinePart));
        const int length = int(c.upper.size());
        if (!zone || zone->lines.size() != 2) {
            ADD_FAILURE() << "not two lines: " << c.what;
            continue;
        }
        EXPECT_EQ(zone->lineLength, length) << c.what;
        EXPECT_EQ(zone->rows, c.rows) << c.what;
        for (const GridLine& line : zone->lines) {
            EXPECT_EQ(line.cellCount, length) << c.what;
            EXPECT_NEAR(line.firstCentreX, 100, 0.2 * print.pitch) << c.what;
        }
        // The lost cells are placed by the grid, with no ink of their own.
        for (int cell = 0; cell < length; ++cell)
            EXPECT_EQ(zone->lines[0].cellInk[cell].isEmpty(), cell < c.firstDrawn)
                << c.what << " cell " << cell;
    }
}

// Some faces print the filler at two thirds of a capital's height: a name line, mostly fillers,
// still measures its letters, keeps their ink in its cells and stands with the data line.
TEST(ZoneAssembly, FillersFarLowerThanLettersKeepEveryLineAndItsLetters) {
    const QStringList card = {kCardLine1, QStringLiteral("7408122F1204159UTO<<<<<<<<<<<6"),
                              kCardLine3};
    const Print print = printOf(0, 0.65);
    std::vector<QRect> boxes;
    for (int line = 0; line < card.size(); ++line)
        drawLine(boxes, card[line], 100, 500 + 1.8 * print.pitch * line, print);
    const auto zone = assembleZone(findGridLines(boxes, kShortestLinePart));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->lineLength, 30);
    EXPECT_EQ(zone->rows, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(zone->lines.size(), 3u);
    for (int line = 0; line < 3; ++line) {
        EXPECT_NEAR(zone->lines[line].markHeight, print.height, 1.0) << line;
        for (int cell = 0; cell < 30; ++cell) {
            const int inkHeight = zone->lines[line].cellInk[cell].height();
            if (card[line][cell] == u'<')
                EXPECT_LT(inkHeight, print.height * 0.7) << line << " cell " << cell;
            else
                EXPECT_GE(inkHeight, print.height - 1) << line << " cell " << cell;
        }
    }
}

// A photo of a booklet: the zone turned five degrees, and in perspective, so the upper line,
// farther away, prints smaller and starts a quarter cell further in.
TEST(ZoneAssembly, AZoneTurnedAndInPerspectiveKeepsItsLinesTogether) {
    for (const double degrees : {5.0, -5.0}) {
        const double angle = degrees * M_PI / 180;
        const Print lower = printOf(std::tan(angle));
        Print upper = lower;
        upper.pitch = 0.98 * lower.pitch;
        upper.height = 0.98 * lower.height;
        const double spacing = 2.45 * lower.pitch;
        std::vector<QRect> boxes;
        drawLine(boxes, kPassportLine1, 300 + 0.25 * lower.pitch, 500, upper);
        drawLine(boxes, kPassportLine2, 300 - spacing * std::sin(angle),
                 500 + spacing * std::cos(angle), lower);
        const auto zone = assembleZone(findGridLines(boxes, kShortestLinePart));
        if (!zone || zone->lines.size() != 2) {
            ADD_FAILURE() << "not two lines at " << degrees << " degrees";
            continue;
        }
        EXPECT_EQ(zone->lineLength, 44) << degrees;
        EXPECT_EQ(zone->rows, (std::vector<int>{0, 1})) << degrees;
        for (const GridLine& line : zone->lines)
            EXPECT_FALSE(line.cellInk.front().isEmpty()) << degrees;
    }
}

TEST(InkComponents, SmallPrintIsEnlargedToAWorkingSize) {
    struct Case {
        int markHeight;
        bool enlarged;
    };
    const Case cases[] = {{6, true}, {9, true}, {13, true}, {16, false}, {40, false}};
    for (const Case& c : cases) {
        std::vector<QRect> boxes;
        for (int i = 0; i < 40; ++i)
            boxes.emplace_back(10 + 2 * c.markHeight * i, 50, c.markHeight * 2 / 3, c.markHeight);
        const double factor = enlargementForMarks(boxes);
        if (c.enlarged) {
            EXPECT_GT(factor, 1.0) << c.markHeight;
            EXPECT_GE(c.markHeight * factor, 14.0) << c.markHeight;
            EXPECT_LE(factor, 4.0) << c.markHeight;
        } else {
            EXPECT_EQ(factor, 1.0) << c.markHeight;
        }
    }
}
