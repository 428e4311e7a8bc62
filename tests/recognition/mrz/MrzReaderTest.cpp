#include "docgen/DocumentKinds.h"
#include "docgen/DocumentRenderer.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/mrz/MachineReadableZoneReader.h"
#include "ocr/mrz/ZoneLineModel.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"

#include <QFontInfo>
#include <QJsonArray>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

struct KindFormat {
    const char* kind;
    const char* format;
};
constexpr KindFormat kFormats[] = {
    {"PASAPORT", "TD3"},       {"ALMAN KIMLIK2", "TD1"},  {"ALMAN KIMLIK", "TD2"},
    {"BELCIKA KIMLIK", "TD1"}, {"FRANSIZ KIMLIK", "FRA"}, {"BELCIKA2 KIMLIK", "TD1"},
    {"HOLLANDA", "TD1"},       {"ISVICRE KIMLIK", "TD1"},
};

// A confidence at which a reading is taken as it stands.
constexpr double kConfident = 0.5;

// The page as the OCR engine hands it over: grey, enlarged when its print is small.
std::optional<MrzZone> readZone(const QImage& image, double enlargement = 1.0) {
    const PixPtr grey = greyPixFromImage(image);
    const PixPtr page = scaled(grey.get(), enlargement);
    return readMachineReadableZone(page.get());
}

QStringList texts(const MrzZone& zone) {
    QStringList lines;
    for (const MrzLine& line : zone.lines)
        lines << line.text;
    return lines;
}

QRectF truthLineBox(const docgen::GeneratedDocument& page, int line) {
    const QJsonArray box = page.truth.value("mrzBoxes").toArray()[line].toArray();
    return QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
}

class EveryKind : public ::testing::TestWithParam<KindFormat> {};

} // namespace

// Clean and JPEG pages: every line exact, each character's cell on its printed line.
TEST_P(EveryKind, CleanAndJpegPagesReadExactly) {
    const QString kind = QString::fromLatin1(GetParam().kind);
    for (const int jpeg : {0, 35}) {
        const auto page = generatedPage(kind, 41, 300, {.jpegQuality = jpeg});
        const std::optional<MrzZone> zone = readZone(page.image);
        ASSERT_TRUE(zone) << kind.toStdString() << " JPEG " << jpeg;
        EXPECT_EQ(zone->format, QString::fromLatin1(GetParam().format));
        EXPECT_EQ(texts(*zone), page.mrzLines) << "JPEG " << jpeg;
        for (int l = 0; l < zone->lines.size(); ++l) {
            const MrzLine& line = zone->lines[l];
            EXPECT_GT(line.confidence, 0.8);
            ASSERT_EQ(line.cells.size(), line.text.size());
            const QRectF printed = truthLineBox(page, l);
            for (int c = 0; c < line.cells.size(); ++c) {
                const QPointF centre = QRectF(line.cells[c]).center();
                // The truth box is a capital's height; digits stand a little taller.
                EXPECT_TRUE(printed.adjusted(0, -0.3 * printed.height(), 0, 0.3 * printed.height())
                                .contains(centre))
                    << "line " << l << " cell " << c;
                if (c > 0) {
                    EXPECT_GT(centre.x(), QRectF(line.cells[c - 1]).center().x());
                }
            }
            EXPECT_TRUE(zone->bounds.contains(line.cells.front()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MrzReader, EveryKind, ::testing::ValuesIn(kFormats), [](const auto& info) {
    return QString::fromLatin1(info.param.kind).remove(u' ').toStdString();
});

// Noisy, blurred pages skewed either way and small pages enlarged as the engine enlarges them:
// nearly every line exact, and no wrong line presented as confident.
TEST(MrzReader, DegradedPagesReadNearlyEveryLine) {
    int lines = 0;
    int exact = 0;
    quint32 seed = 50;
    for (const bool small : {false, true}) {
        for (const KindFormat& kind : kFormats) {
            ++seed;
            docgen::Degradation degradation{.seed = seed};
            if (!small) {
                degradation.noiseSigma = seed % 2 ? 12 : 16;
                degradation.blurRadius = 1.0;
                degradation.skewDegrees = seed % 2 ? 2 : -2;
            }
            const auto page =
                generatedPage(QString::fromLatin1(kind.kind), seed, small ? 100 : 300, degradation);
            const std::optional<MrzZone> zone = readZone(page.image, small ? 3.5 : 1.0);
            for (int l = 0; l < page.mrzLines.size(); ++l) {
                ++lines;
                const bool same = zone && zone->lines.size() == page.mrzLines.size() &&
                                  zone->lines[l].text == page.mrzLines[l];
                exact += same;
                EXPECT_TRUE(same || !zone || zone->lines[l].confidence < kConfident)
                    << kind.kind << " seed " << seed << " line " << l;
            }
        }
    }
    EXPECT_GE(double(exact) / lines, 0.97) << exact << " of " << lines;
}

TEST(MrzReader, PagesWithoutAZoneGiveNothing) {
    // A passport page printed without its zone.
    docgen::DocumentKind kind = *docgen::findDocumentKind(u"PASAPORT");
    kind.zone = nullptr;
    const docgen::Person holder = docgen::adaptPersonToKind(kind, docgen::samplePerson(61));
    EXPECT_FALSE(readZone(docgen::renderPage(kind, holder, {}, 300).image));

    // A letter in a proportional font, and text in a fixed-pitch font at the zone's pitch.
    QImage letter(2000, 1200, QImage::Format_RGB888);
    letter.fill(Qt::white);
    {
        QPainter painter(&letter);
        painter.setPen(Qt::black);
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPixelSize(34);
        painter.setFont(serif);
        for (int i = 0; i < 8; ++i)
            painter.drawText(
                80, 120 + 60 * i,
                QStringLiteral("Dear guest, your room number %1 is ready for you.").arg(100 + i));
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPixelSize(42);
        painter.setFont(mono);
        // Two lines of 44 characters, as long as a passport's zone lines.
        painter.drawText(80, 800, QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOGS"));
        painter.drawText(80, 850, QStringLiteral("PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS 1234"));
    }
    letter.save("/tmp/mrzs/letter.png");
    EXPECT_FALSE(readZone(letter));

    QImage blank(1200, 800, QImage::Format_RGB888);
    blank.fill(Qt::white);
    EXPECT_FALSE(readZone(blank));
    EXPECT_FALSE(readMachineReadableZone(nullptr));
}

// A zone with one line painted over gives the other lines where check digits vouch for them,
// or nothing; never a wrong line presented as confident.
TEST(MrzReader, PaintedOverLineLeavesTheOthers) {
    struct Case {
        const char* kind;
        int paintedLine; // 0-based
        QColor paint;
        bool othersExpected; // the remaining lines carry check digits that place them
    };
    const Case cases[] = {
        {"PASAPORT", 0, Qt::black, true},       {"PASAPORT", 1, Qt::white, false},
        {"HOLLANDA", 1, Qt::white, true},       {"HOLLANDA", 2, Qt::black, true},
        {"FRANSIZ KIMLIK", 0, Qt::white, true},
    };
    for (const Case& c : cases) {
        auto page = generatedPage(QString::fromLatin1(c.kind), 71);
        const QRectF box = truthLineBox(page, c.paintedLine);
        {
            QPainter painter(&page.image);
            painter.fillRect(box.adjusted(-8, -0.3 * box.height(), 8, 0.3 * box.height()), c.paint);
        }
        const std::optional<MrzZone> zone = readZone(page.image);
        const std::string label = std::string(c.kind) + " line " + std::to_string(c.paintedLine);
        if (c.othersExpected) {
            ASSERT_TRUE(zone) << label;
        }
        if (!zone)
            continue;
        ASSERT_EQ(zone->lines.size(), page.mrzLines.size()) << label;
        EXPECT_TRUE(zone->lines[c.paintedLine].text.isEmpty()) << label;
        EXPECT_TRUE(zone->lines[c.paintedLine].cells.isEmpty()) << label;
        for (int l = 0; l < zone->lines.size(); ++l) {
            if (l == c.paintedLine)
                continue;
            const MrzLine& line = zone->lines[l];
            if (c.othersExpected) {
                EXPECT_EQ(line.text, page.mrzLines[l]) << label;
            }
            EXPECT_TRUE(line.text == page.mrzLines[l] || line.confidence < kConfident) << label;
        }
    }
}

// A page lying turned is read in the way its zone stands, and says how to turn it upright; an
// upright page is never turned.
TEST(MrzReader, TurnedPagesAreReadTheWayTheirZoneStands) {
    struct Case {
        const char* kind;
        int clockwise;    // how the page lies
        int quarterTurns; // clockwise quarter turns that bring it upright
    };
    const Case cases[] = {
        {"PASAPORT", 0, 0},         {"PASAPORT", 90, 3},      {"PASAPORT", 180, 2},
        {"PASAPORT", 270, 1},       {"ALMAN KIMLIK2", 90, 3}, {"ALMAN KIMLIK2", 270, 1},
        {"FRANSIZ KIMLIK", 180, 2}, {"HOLLANDA", 0, 0},       {"ALMAN KIMLIK", 270, 1},
    };
    for (const Case& c : cases) {
        const auto page =
            generatedPage(QString::fromLatin1(c.kind), 21, 300, {.rotationClockwise = c.clockwise});
        const std::optional<MrzZone> zone = readZone(page.image);
        const std::string label = std::string(c.kind) + " " + std::to_string(c.clockwise);
        ASSERT_TRUE(zone) << label;
        EXPECT_EQ(zone->quarterTurns, c.quarterTurns) << label;
        EXPECT_EQ(texts(*zone), page.mrzLines) << label;
    }
}

// A card printed with wrong check digits, as specimens are, is read as printed: its clean OCR-B
// leaves no cell in doubt. Upside down it is found the way it stands.
TEST(MrzReader, AZonePrintedWithWrongCheckDigitsIsReadAsPrinted) {
    // The number's, the birth date's and the composite check digits fail.
    const QStringList printed = {"I<ESPAAA1000014<00000023T<<<<<", "7212018F1101236ESP<<<<<<<<<<<8",
                                 "ESPANOLA<<CARMEN<<<<<<<<<<<<<<"};
    const QImage page = pageWithZone(QStringLiteral("HOLLANDA"), printed).image;
    for (const int turned : {0, 180}) {
        const std::optional<MrzZone> zone = readZone(page.transformed(QTransform().rotate(turned)));
        ASSERT_TRUE(zone) << turned;
        EXPECT_EQ(zone->format, "TD1");
        EXPECT_EQ(texts(*zone), printed) << turned;
        EXPECT_EQ(zone->quarterTurns, turned / 90) << turned;
    }
}

// Faint print loses the top of a stroke: the ink of the character left is shorter than the
// line's marks and its middle lower than the character's, yet the character reads.
TEST(MrzReader, ACharacterMissingTheTopOfItsStrokeReadsAsPrinted) {
    const QStringList printed = {"P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                                 "L898902C36UTO7408122F1204159ZE184226B<<<<<10"};
    for (const int dpi : {300, 100}) {
        for (const double lost : {0.2, 0.3, 0.4, 0.5}) {
            docgen::RenderedPage page = pageWithZone(QStringLiteral("PASAPORT"), printed, dpi);
            // The top of the data line's first cell, the L's stem, painted over.
            const QRectF line = page.zoneLineBoxes[1];
            const double pitch = line.width() / printed[1].size();
            {
                QPainter painter(&page.image);
                painter.fillRect(QRectF(line.left() - pitch / 2, line.top() - line.height(), pitch,
                                        line.height() * (1 + lost)),
                                 Qt::white);
            }
            const std::optional<MrzZone> zone = readZone(page.image);
            const std::string label = std::to_string(dpi) + " dpi, " + std::to_string(lost);
            ASSERT_TRUE(zone) << label;
            EXPECT_EQ(texts(*zone), printed) << label;
        }
    }
}

// A zone printed in a monospaced face other than OCR-B (a render, some cards), its fillers far
// lower than its letters, is found with every line and read as printed.
TEST(MrzReader, AZoneInAnotherMonospacedFaceIsRead) {
    const QStringList printed = {"I<UTOD231458907<<<<<<<<<<<<<<<", "7408122F1204159UTO<<<<<<<<<<<6",
                                 "ERIKSSON<<ANNA<MARIA<<<<<<<<<<"};
    for (const char* family : {"DejaVu Sans Mono", "Nimbus Mono PS"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(40);
        if (!QFontInfo(font).family().startsWith(QString::fromLatin1(family)) ||
            !QFontInfo(font).fixedPitch()) {
            ADD_FAILURE() << family << " is not installed";
            continue;
        }
        QImage page(1100, 520, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(80, 120, QStringLiteral("SPECIMEN CARD"));
            for (int line = 0; line < printed.size(); ++line)
                painter.drawText(80, 300 + 56 * line, printed[line]);
        }
        const std::optional<MrzZone> zone = readZone(page);
        ASSERT_TRUE(zone) << family;
        EXPECT_EQ(zone->format, "TD1") << family;
        EXPECT_EQ(texts(*zone), printed) << family;
    }
}

// The model trained on real zone lines ships with the program and reads a found line of a
// generated page, small or large print, as printed.
TEST(MrzReader, TheZoneLineModelReadsAFoundLine) {
    ASSERT_FALSE(mrz::zoneLineModelFolder().isEmpty());
    const QStringList printed = {"P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                                 "L898902C36UTO7408122F1204159ZE184226B<<<<<10"};
    for (const int dpi : {300, 100}) {
        const docgen::RenderedPage page = pageWithZone(QStringLiteral("PASAPORT"), printed, dpi);
        const PixPtr grey = greyPixFromImage(page.image);
        for (int l = 0; l < printed.size(); ++l) {
            const QRectF line = page.zoneLineBoxes[l];
            EXPECT_EQ(mrz::readLineWithModel(grey.get(), line.toAlignedRect(), line.height()),
                      printed[l])
                << dpi << " dpi, line " << l;
        }
    }
}
