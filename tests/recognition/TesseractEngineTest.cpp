/*
 * Runs the real Tesseract engine over generated documents whose printed contents and boxes are
 * known. Pages are read whole, by region and from a file; upright, turned and at low resolution.
 * Since recognition isn't exact, most checks compare the share of printed values found with a
 * threshold, or look for the surname. Nearly all tests use one shared engine; the unloading test
 * creates its own.
 */
#include "core/Errors.h"
#include "ocr/OcrEngineLoader.h"
#include "ocr/OcrLanguages.h"
#include "ocr/TessdataLocator.h"
#include "ocr/WordExtraction.h"
#include "recognition/Ocr.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

// The fast mode; OcrOptions{false} selects the accurate one.
const OcrOptions kFast{true};

// Finds the printed item whose text is exactly the given one; its box is stored as x, y, width and
// height. An unknown text gives an empty rectangle.
QRect truthBox(const docgen::GeneratedDocument& page, const QString& text) {
    for (const auto& item : page.truth.value("visibleItems").toArray()) {
        const QJsonObject object = item.toObject();
        if (object.value("text").toString() == text) {
            const QJsonArray box = object.value("box").toArray();
            return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        }
    }
    return {};
}

// The phrase holding the text, with its box back in pixels of a page of that dpi.
QRect readBox(const WordList& words, const QString& text, double dpi) {
    for (const SWord& w : words) {
        if (w.text.contains(text)) {
            // Word boxes are kept at 150 dpi, so they are scaled back to the page: at 100 dpi, x =
            // 150 becomes 100.
            const double f = dpi / 150.0;
            return QRect(QPoint(qRound(w.x1 * f), qRound(w.y1 * f)),
                         QPoint(qRound(w.x2 * f), qRound(w.y2 * f)));
        }
    }
    return {};
}

// Shared area divided by the area both boxes cover together: 1 for equal boxes, 0 for separate
// ones. Two 10x10 boxes shifted by 5 share 50 of 150, a third. With two empty boxes the result is
// 0 and no division by zero takes place.
double overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    const double shared = double(common.width()) * common.height();
    const double all = double(a.width()) * a.height() + double(b.width()) * b.height() - shared;
    return all > 0 ? shared / all : 0;
}

} // namespace

TEST(UprightPages, EveryKindReadsWithItsPrintedValues) {
    // Tesseract's own misreadings (Ö read as O, a date lost to the page layout) leave a few
    // values out; the page as a whole must still read.
    double total = 0;
    const QStringList kinds = docgen::kindNames();
    for (const QString& kind : kinds) {
        const auto page = generatedPage(kind, 11);
        const OcrPage read = sharedEngine().recognizePage(page.image, kFast);
        EXPECT_EQ(read.rotation, RT_NoRotation) << kind.toStdString();
        const double share = shareFound(printedValues(page), read.plainText);
        // The lower limit holds for each kind, while the mean below has to reach 0.8. One kind may
        // thus read badly, but not many.
        EXPECT_GE(share, 0.5) << kind.toStdString() << "\n" << read.plainText.toStdString();
        total += share;
    }
    EXPECT_GE(total / kinds.size(), 0.8);
}

struct TurnedPage {
    const char* kind;
    int clockwise;
    // The code says how the page lay, not how it was turned back: a page turned 90 degrees
    // clockwise gives RT_Clockwise.
    int expectedCode;
    docgen::Degradation extra;
};

class TurnedPages : public ::testing::TestWithParam<TurnedPage> {};

TEST_P(TurnedPages, ComeBackUprightWithTheirRotationCode) {
    const TurnedPage c = GetParam();
    docgen::Degradation degradation = c.extra;
    // Set after copying the extra degradation, so the turn always comes from the clockwise field,
    // whatever extra holds.
    degradation.rotationClockwise = c.clockwise;
    const auto page = generatedPage(c.kind, 21, 300, degradation);
    const OcrPage read = sharedEngine().recognizePage(page.image, kFast);
    EXPECT_EQ(read.rotation, c.expectedCode);
    const QString surname = page.truth.value("person").toObject().value("surname").toString();
    // The right code alone isn't enough: finding the surname shows that the text was read from the
    // page in its upright position.
    EXPECT_TRUE(read.plainText.contains(surname)) << read.plainText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Generated, TurnedPages,
    ::testing::Values(TurnedPage{"PASAPORT", 90, RT_Clockwise, {}},
                      TurnedPage{"PASAPORT", 180, RT_Upsidedown, {}},
                      TurnedPage{"PASAPORT", 270, RT_Counterclockwise, {}},
                      TurnedPage{"ALMAN KIMLIK2", 90, RT_Clockwise, {}},
                      TurnedPage{"FRANSIZ KIMLIK", 180, RT_Upsidedown, {}},
                      TurnedPage{"HOLLANDA", 270, RT_Counterclockwise, {}},
                      TurnedPage{"HOLLANDA", 0, RT_NoRotation, {0, 14, 1.0, 2.0}},
                      TurnedPage{"PASAPORT", 180, RT_Upsidedown, {35, 8, 0.8, -1.5}},
                      TurnedPage{"BELCIKA KIMLIK", 90, RT_Clockwise, {35, 0, 0, 0}}));

TEST(LowResolution, ReadsLikeAFullScanWithBoxesInTheImagesOwnPixels) {
    double fullShare = 0;
    double smallShare = 0;
    for (const char* kind : {"PASAPORT", "ALMAN KIMLIK", "HOLLANDA"}) {
        const auto full = generatedPage(kind, 31, 300);
        // The same kind and seed as the full page, so both carry the same data and their shares
        // can be compared.
        const auto small = generatedPage(kind, 31, 100);
        const OcrPage fullRead = sharedEngine().recognizePage(full.image, kFast);
        const OcrPage smallRead = sharedEngine().recognizePage(small.image, kFast);
        fullShare += shareFound(printedValues(full), fullRead.plainText);
        smallShare += shareFound(printedValues(small), smallRead.plainText);

        // The small page is enlarged to be read; its words must still sit on its own pixels.
        WordList words;
        // The 100 is the page's own resolution. Extraction converts the boxes from it to 150 dpi,
        // and readBox() converts them back with the same value; if the two differed, the boxes
        // would miss.
        KelimeleriCek_FR(smallRead, words, 100);
        const QString surname = full.truth.value("person").toObject().value("surname").toString();
        EXPECT_GT(overlap(readBox(words, surname, 100), truthBox(small, surname)), 0.5) << kind;
    }
    // The shares are sums over three pages, so the allowance of 0.3 is 0.1 a page on average.
    EXPECT_GE(smallShare, fullShare - 0.3) << smallShare << " vs " << fullShare;
}

TEST(Region, ReadsTheTextInsideABox) {
    const auto page = generatedPage("PASAPORT", 41);
    const QString surname = page.truth.value("person").toObject().value("surname").toString();
    // Leaves some margin around the printed surname, since a box cut right at the letters is
    // harder to read.
    const QRect box = truthBox(page, surname).adjusted(-15, -10, 15, 10);
    EXPECT_EQ(sharedEngine().recognizeRegion(page.image, box, kFast), surname);
    // A box wholly outside the image gives an empty text and not an error.
    EXPECT_EQ(sharedEngine().recognizeRegion(page.image, QRect(-50, -50, 10, 10), kFast), "");
}

TEST(Unload, TheEngineLetsGoOfItsModelsAndLoadsThemAgainWhenItReads) {
    // An engine of its own, so that unloading doesn't take the models away from the shared one the
    // other tests use.
    TesseractEngine engine(findTessdataFolder({}), tesseractModelsForLanguage("Turkish"));
    engine.load();
    ASSERT_TRUE(engine.isLoaded());
    UnloadSettings(engine);
    EXPECT_FALSE(engine.isLoaded());
    UnloadSettings(engine); // twice is harmless
    const auto page = generatedPage("PASAPORT", 41);
    const QString surname = page.truth.value("person").toObject().value("surname").toString();
    const QRect box = truthBox(page, surname).adjusted(-15, -10, 15, 10);
    // There is no load() call before this: reading brings the models back by itself.
    EXPECT_EQ(engine.recognizeRegion(page.image, box, kFast), surname);
    EXPECT_TRUE(engine.isLoaded());
}

TEST(UprightPages, TheAccurateModeReadsToo) {
    const auto page = generatedPage("PASAPORT", 42);
    const OcrPage read = sharedEngine().recognizePage(page.image, OcrOptions{false});
    EXPECT_GE(shareFound(printedValues(page), read.plainText), 0.8) << read.plainText.toStdString();
}

// Reads a page from a file into a context that already holds a word, then checks the errors for a
// missing file and for one that is no image.
TEST(OcrFile, FillsTheWordListAndTheTextOrSaysWhatIsWrong) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto page = generatedPage("PASAPORT", 51, 300, docgen::Degradation{60});
    const QString file = folder.filePath("sayfa.jpg");
    ASSERT_TRUE(docgen::saveDocument(page, file, folder.filePath("sayfa.json")));

    RecognitionContext context;
    context.dpi = 300;
    context.words = {SWord{"ÖNCEKİ", 0, 0, 1, 1}};
    EXPECT_EQ(OCR(sharedEngine(), file, context, kFast), RT_NoRotation);
    // The earlier word is still first, so OCR() appends to the word list. A caller that wants only
    // the new page has to clear the list before.
    EXPECT_EQ(context.words.first().text, "ÖNCEKİ");
    EXPECT_GT(context.words.size(), 10);
    const QString surname = page.truth.value("person").toObject().value("surname").toString();
    EXPECT_TRUE(context.plainText.contains(surname));

    QFile broken(folder.filePath("bozuk.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists but holds plain text under a .png name, so it gets past the existence check
    // and fails when it is decoded.
    broken.write("bu bir resim değil");
    broken.close();
    const std::pair<QString, QString> failures[] = {
        {folder.filePath("yok.png"), "Resim dosyası bulunamadı: "},
        {broken.fileName(), "Resim dosyası okunamadı: "},
    };
    for (const auto& [path, message] : failures) {
        try {
            OCR(sharedEngine(), path, context, kFast);
            // Reached only when no error was thrown. It records the failure without ending the
            // loop, so the other case still runs.
            ADD_FAILURE() << path.toStdString();
        } catch (const VardeltoError& error) {
            // Only the start is compared, message and path, so further detail may follow the path.
            EXPECT_TRUE(error.text().startsWith(message + path)) << error.text().toStdString();
        }
    }
}
