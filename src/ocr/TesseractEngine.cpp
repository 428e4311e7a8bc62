#include "ocr/TesseractEngine.h"

#include "core/Errors.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/PageGeometry.h"
#include "ocr/PageOrientation.h"
#include "ocr/PageStraightening.h"
#include "ocr/PrintScale.h"
#include "ocr/TessdataLocator.h"
#include "ocr/TesseractResults.h"
#include "ocr/mrz/MachineReadableZoneReader.h"

#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

namespace vardelto {

namespace {

// A large page of small marks is mostly texture (a photo, a background print): enlarging it
// past this many pixels only costs.
constexpr double kLargestEnlargedPixels = 3e6;
// The median mark is about 2 mm tall on paper: the source resolution the recogniser is told
// follows from its height in pixels.
constexpr double kGlyphMillimetres = 2.0;
// A region is often cut tight around its text; the recogniser misreads letters that touch the
// image's edge (a D cut at its stem reads as an İ), so the region gets a white margin of half a
// mark all round.
constexpr double kRegionMarginGlyphs = 0.5;

constexpr double kZoneWorkingHeight = 12.0;
// A page with a machine-readable zone gets its fields from the zone, whose own reader reads it
// at any size; the rest of the page is read for the kinds' reference texts, which need their
// print legible rather than at its best: the zone's characters are brought to the small size.
double scaleForZonePage(double zoneHeight, double glyphHeight) {
    if (zoneHeight > 0 && zoneHeight < kZoneWorkingHeight)
        return std::min(kLargestEnlargement, kZoneWorkingHeight / zoneHeight);
    return std::min(1.0, scaleForGlyphs(std::max(zoneHeight, glyphHeight)));
}

double withinPixelBudget(double scale, const Pix* page) {
    const double pixels = double(pixGetWidth(page)) * pixGetHeight(page);
    return std::min(scale, std::max(1.0, std::sqrt(kLargestEnlargedPixels / pixels)));
}

int resolutionForGlyphs(double glyphHeight) {
    if (glyphHeight <= 0)
        return 300;
    const double dpi = glyphHeight / kGlyphMillimetres * 25.4;
    return std::clamp(static_cast<int>(dpi), 100, 600);
}

// Quarter turns clockwise that bring a page lying by the rotation code upright.
int uprightQuarterTurns(int rotation) {
    switch (rotation) {
    case RT_Clockwise:
        return 3;
    case RT_Counterclockwise:
        return 1;
    case RT_Upsidedown:
        return 2;
    default:
        return 0;
    }
}

// The rotation code of a page that stands upright after so many quarter turns clockwise.
int rotationForQuarterTurns(int turns) {
    switch (turns) {
    case 1:
        return RT_Counterclockwise;
    case 2:
        return RT_Upsidedown;
    case 3:
        return RT_Clockwise;
    default:
        return RT_NoRotation;
    }
}

int turnedHalfway(int rotation) {
    switch (rotation) {
    case RT_NoRotation:
        return RT_Upsidedown;
    case RT_Upsidedown:
        return RT_NoRotation;
    case RT_Clockwise:
        return RT_Counterclockwise;
    default:
        return RT_Clockwise;
    }
}

// A page read with this mean confidence needs no second reading the other way up; the fast
// mode settles for less before it reads a page twice.
constexpr int kGoodPageConfidence = 70;
constexpr int kFastGoodPageConfidence = 50;

struct UprightReading {
    OcrPage page;
    int confidence = 0; // the mean over the page's words
    QVector<EngineTextLine> lines;
};

// Reads the page already set on the reader.
UprightReading readUprightPage(tesseract::TessBaseAPI& reader, int rotation, double scale) {
    if (reader.Recognize(nullptr) != 0)
        Durdur(QStringLiteral("OCR işlemi başarısız oldu."));
    UprightReading reading;
    reading.page.rotation = rotation;
    reading.page.plainText = takeTesseractText(reader.GetUTF8Text());
    RecognisedText text = readRecognisedText(reader, scale);
    reading.page.blocks = std::move(text.blocks);
    reading.lines = std::move(text.lines);
    reading.confidence = reader.MeanTextConf();
    reader.Clear();
    return reading;
}

// Tesseract reads the OCR-B lines of a machine-readable zone badly (fillers become K, X or C,
// some are dropped); the zone reader's lines, checked by their check digits, take their place.
// The zone's cells are pixels of the upright page at the image's own scale.
void putMachineReadableZone(UprightReading& reading, const MrzZone& zone) {
    QVector<ZoneLineReading> lines;
    reading.page.zone.format = zone.format;
    for (const MrzLine& line : zone.lines) {
        reading.page.zone.lines.append(line.text);
        reading.page.zone.unsureCells.append(line.unsureCells);
        if (line.text.isEmpty())
            continue;
        lines.append(ZoneLineReading{line.text, line.cells});
    }
    putZoneLines(reading.page, reading.lines, lines);
}

// The height of the zone's characters: the print size of a page whose small marks may be mostly
// its background's fine lines and specks.
double zoneCharacterHeight(const MrzZone& zone) {
    std::vector<int> heights;
    for (const MrzLine& line : zone.lines)
        for (const QRect& cell : line.cells)
            heights.push_back(cell.height());
    if (heights.empty())
        return 0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

bool foundNothing(const OcrPage& page) {
    if (page.zone.found())
        return false;
    for (const OcrBlock& block : page.blocks) {
        for (const OcrParagraph& paragraph : block.paragraphs)
            for (const OcrWord& word : paragraph.words)
                if (!word.text.trimmed().isEmpty())
                    return false;
        for (const auto& cell : block.cells)
            for (const OcrParagraph& paragraph : cell)
                for (const OcrWord& word : paragraph.words)
                    if (!word.text.trimmed().isEmpty())
                        return false;
    }
    return true;
}

} // namespace

struct TesseractEngine::Recognisers {
    tesseract::TessBaseAPI page;
    tesseract::TessBaseAPI lines;
};

TesseractEngine::TesseractEngine(QString tessdataFolder, QStringList models)
    : m_tessdataFolder(std::move(tessdataFolder))
    , m_models(std::move(models)) {}

TesseractEngine::~TesseractEngine() = default;

bool TesseractEngine::isLoaded() const {
    QMutexLocker lock(&m_mutex);
    return m_recognisers != nullptr;
}

void TesseractEngine::unload() {
    QMutexLocker lock(&m_mutex);
    m_recognisers.reset();
}

void TesseractEngine::load() {
    QMutexLocker lock(&m_mutex);
    loadLocked();
}

void TesseractEngine::loadLocked() {
    if (m_recognisers)
        return;
    const QStringList missing = missingModels(m_tessdataFolder, m_models);
    if (!missing.isEmpty()) {
        Durdur(QStringLiteral("OCR dil modeli bulunamadı: %1 (%2 klasöründe). Lütfen "
                              "tesseract-ocr-%3 paketini kurunuz veya dil ayarını düzeltiniz.")
                   .arg(missing.join(QStringLiteral(", ")), m_tessdataFolder, missing.first()));
    }
    auto recognisers = std::make_unique<Recognisers>();
    const QByteArray folder = m_tessdataFolder.toLocal8Bit();
    const QByteArray models = m_models.join(QLatin1Char('+')).toUtf8();
    for (tesseract::TessBaseAPI* api : {&recognisers->page, &recognisers->lines}) {
        if (api->Init(folder.constData(), models.constData(), tesseract::OEM_LSTM_ONLY) != 0) {
            Durdur(QStringLiteral("OCR motoru yüklenemedi (%1, %2).")
                       .arg(m_tessdataFolder, QString::fromUtf8(models)));
        }
        api->SetVariable("debug_file", "/dev/null"); // keep the engine's chatter off stderr
    }
    m_recognisers = std::move(recognisers);
}

OcrPage TesseractEngine::recognizePage(const QImage& image, const OcrOptions& options) {
    QMutexLocker lock(&m_mutex);
    loadLocked();
    if (image.isNull())
        Durdur(QStringLiteral("Okunacak resim boş."));

    PixPtr grey = greyPixFromImage(image);
    const PageGeometry geometry = measurePageGeometry(grey.get());
    const StraighteningChoice straightening = chooseStraightening(grey.get(), geometry);
    // A straightened page is read from a grey copy of its own: the one of the page as it lies
    // is let go meanwhile (on a photo it is tens of megabytes) and made again if needed.
    const auto readWay = [&](const Straightening& way) {
        if (way.needed()) {
            grey.reset();
            return readStraightened(image, way, options);
        }
        if (!grey)
            grey = greyPixFromImage(image);
        return readPage(image, grey.get(), geometry, options);
    };
    OcrPage page = readWay(straightening.first);
    // Before a page is given up as holding nothing, it is read the next likeliest way straight.
    if (foundNothing(page) && straightening.second)
        page = readWay(*straightening.second);
    return page;
}

OcrPage TesseractEngine::readStraightened(const QImage& image, const Straightening& how,
                                          const OcrOptions& options) {
    QImage straight = straightenedImage(image, how);
    const PixPtr grey = greyPixFromImage(straight);
    OcrPage page = readPage(straight, grey.get(), measurePageGeometry(grey.get()), options);
    page.straightened = std::move(straight);
    return page;
}

OcrPage TesseractEngine::readPage(const QImage& image, Pix* grey, const PageGeometry& geometry,
                                  const OcrOptions& options) {
    // A machine-readable zone tells the page's way up by itself, surer than lines read both
    // ways and at a fraction of their cost, and its characters tell the size of the print.
    const std::optional<MrzZone> zone =
        readMachineReadableZone(grey, [&image] { return uncolouredPixFromImage(image); });
    const double glyphHeight = zone ? zoneCharacterHeight(*zone) : geometry.glyphHeight;
    const double scale = withinPixelBudget(
        zone ? scaleForZonePage(glyphHeight, geometry.glyphHeight) : scaleForGlyphs(glyphHeight),
        grey);
    const int resolution = resolutionForGlyphs(glyphHeight * scale);
    const PixPtr prepared = scaled(grey, scale);

    // The page's layout, found on the page recogniser while the line recogniser tells which
    // way up the page lies, serves the reading too.
    tesseract::TessBaseAPI& reader = m_recognisers->page;
    tesseract::TessBaseAPI& lineReader = m_recognisers->lines;
    auto setPage = [&](Pix* pix) {
        reader.SetPageSegMode(tesseract::PSM_AUTO);
        reader.SetImage(pix);
        reader.SetSourceResolution(resolution);
    };

    const auto uprightFor = [&](int code) {
        return rotateQuarterTurns(prepared.get(), uprightQuarterTurns(code));
    };
    // Without a zone, lines running along the image mean a quarter turn; which way is settled like
    // upside down.
    int rotation = zone                        ? rotationForQuarterTurns(zone->quarterTurns)
                   : geometry.linesAreVertical ? RT_Clockwise
                                               : RT_NoRotation;
    PixPtr upright = uprightFor(rotation);
    setPage(upright.get());
    const Uprightness judged =
        zone || geometry.glyphCount == 0
            ? Uprightness::Upright
            : judgeUprightness(reader, lineReader, upright.get(), glyphHeight * scale);
    if (judged == Uprightness::UpsideDown) {
        rotation = turnedHalfway(rotation);
        upright = uprightFor(rotation);
        setPage(upright.get());
    }
    UprightReading reading = readUprightPage(reader, rotation, scale);
    const int goodEnough = options.fastMode ? kFastGoodPageConfidence : kGoodPageConfidence;
    if (judged == Uprightness::Unsure && reading.confidence < goodEnough) {
        // No line told which way up the page lies: the way that reads better wins.
        const int other = turnedHalfway(rotation);
        PixPtr turnedPage = uprightFor(other);
        setPage(turnedPage.get());
        UprightReading turned = readUprightPage(reader, other, scale);
        if (turned.confidence > reading.confidence) {
            reading = std::move(turned);
            upright = std::move(turnedPage);
        }
    }
    if (zone)
        putMachineReadableZone(reading, *zone);
    return std::move(reading.page);
}

QString TesseractEngine::recognizeRegion(const QImage& image, const QRect& region,
                                         const OcrOptions& /*a region is read once either way*/) {
    QMutexLocker lock(&m_mutex);
    loadLocked();
    const QRect area = region.intersected(image.rect());
    if (area.isEmpty())
        return {};
    const PixPtr grey = greyPixFromImage(image.copy(area));
    const PageGeometry geometry = measurePageGeometry(grey.get());
    const double scale = scaleForGlyphs(geometry.glyphHeight);
    const PixPtr enlarged = scaled(grey.get(), scale);
    const double glyphs = geometry.glyphHeight > 0 ? geometry.glyphHeight * scale : kTargetGlyphs;
    const int margin = std::max(4, int(kRegionMarginGlyphs * glyphs));
    const PixPtr prepared(pixAddBorder(enlarged.get(), margin, 0xff));

    tesseract::TessBaseAPI& reader = m_recognisers->page;
    reader.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    reader.SetImage(prepared.get());
    reader.SetSourceResolution(resolutionForGlyphs(geometry.glyphHeight * scale));
    if (reader.Recognize(nullptr) != 0)
        Durdur(QStringLiteral("OCR işlemi başarısız oldu."));
    QString text = takeTesseractText(reader.GetUTF8Text());
    reader.Clear();
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace vardelto
