/*
 * Turns a request for a sample identity document into an image, its zone lines and a JSON truth,
 * and writes them to disk. generate() first rejects unusable input, then fits the holder to the
 * kind. That one adapted holder feeds the zone, the drawn page and the truth, so the three agree.
 * The page is degraded before the truth is built, because the truth needs the degraded result. The
 * remaining functions translate names or repeat single steps of generate() for callers that need
 * no image.
 */
#include "DocGen.h"
#include "CivilRegistry.h"
#include "DocumentKinds.h"
#include "DocumentRenderer.h"
#include "FormRenderer.h"
#include "GroundTruth.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <optional>
#include <stdexcept>

namespace vardelto::docgen {

namespace {

constexpr int kMinDpi = 50;
constexpr int kMaxDpi = 1200;

// Marked noreturn so that requireKind() may end in this call without returning a reference.
[[noreturn]] void reject(const QString& message) {
    throw std::invalid_argument(message.toStdString());
}

// Returns the table's own element, not a copy; checkUnambiguous() relies on that because it
// compares addresses.
const DocumentKind& requireKind(const QString& name) {
    if (const DocumentKind* kind = findDocumentKind(name))
        return *kind;
    reject(QStringLiteral("unknown document kind \"%1\" (known: %2)")
               .arg(name, kindNames().join(QLatin1StringView(", "))));
}

// Runs on the holder as requested, before adaptation. A kind that records no sex therefore still
// needs M, F or X here; adaptPersonToKind() blanks it afterwards.
void validatePerson(const Person& person) {
    if (person.surname.trimmed().isEmpty())
        reject(QStringLiteral("the holder has no surname"));
    if (!person.birthDate.isValid() || !person.expiryDate.isValid())
        reject(QStringLiteral("the holder needs a valid birth date and expiry date"));
    if (person.sex != u'M' && person.sex != u'F' && person.sex != u'X')
        reject(QStringLiteral("the holder's sex must be M, F or X"));
}

// The reader tests kinds in table order and takes the first whose reference text occurs, so
// a document must not show the reference text of a kind tested before its own.
void checkUnambiguous(const DocumentKind& kind, const QStringList& texts) {
    for (const DocumentKind& earlier : documentKinds()) {
        // Compares addresses, so kind must be the element of documentKinds() itself; with a copy
        // the loop would go on to test the kind's own reference text and reject it. For ALMAN
        // KIMLIK the loop tests PASAPORT and ALMAN KIMLIK2, and a text with "IDD<<LEHMANN" fails
        // on the latter's "IDD<<L".
        if (&earlier == &kind)
            break;
        const QStringView reference(earlier.referenceText);
        for (const QString& text : texts) {
            // An empty reference text is contained in every string, so without the first test it
            // would reject all documents.
            if (!reference.isEmpty() && text.contains(reference))
                reject(QStringLiteral("the %1 document of this holder contains \"%2\", the "
                                      "reference text of %3: the reader would take it for that "
                                      "kind (text: %4)")
                           .arg(QString::fromUtf16(kind.name), reference.toString(),
                                QString::fromUtf16(earlier.name), text));
        }
    }
}

// QSaveFile replaces the target only in commit(), so a failure leaves an existing file as it was.
// A failed write() also makes commit() return false, which is why its own result is not tested.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace

QString zoneAdvanceName(ZoneAdvance advance) {
    return advance == ZoneAdvance::Natural ? QStringLiteral("natural") : QStringLiteral("pitch");
}

// Compares with zoneAdvanceName(), so both directions share one spelling. Matching is exact,
// including case; an unknown name gives nullopt.
std::optional<ZoneAdvance> zoneAdvanceFromName(QStringView name) {
    for (const ZoneAdvance advance : {ZoneAdvance::Pitch, ZoneAdvance::Natural}) {
        if (name == zoneAdvanceName(advance))
            return advance;
    }
    return std::nullopt;
}

QStringList kindNames() {
    QStringList names;
    for (const DocumentKind& kind : documentKinds())
        names << QString::fromUtf16(kind.name);
    return names;
}

QStringList zoneKindNames() {
    QStringList names;
    for (const DocumentKind& kind : documentKinds()) {
        if (kind.zone)
            names << QString::fromUtf16(kind.name);
    }
    return names;
}

QString referenceText(const QString& kindName) {
    return QString::fromUtf16(requireKind(kindName).referenceText);
}

QString kindSlug(QStringView kindName) {
    // File names in plain letters: "TC Nüfus Cüzdanı-Ön Yüz" → "tc-nufus-cuzdani-on-yuz".
    static const QString turkish = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    // Runs parallel to the string above: the letter at index 7, "Ğ", becomes the "g" at index 7.
    // Both must keep the same length and order.
    static const QString plain = QStringLiteral("cgiosucgiosu");
    QString slug;
    for (const QChar c : kindName) {
        const qsizetype at = turkish.indexOf(c);
        slug += at >= 0 ? plain[at] : c.toLower();
    }
    slug.replace(u' ', u'-');
    return slug;
}

Person personForKind(const QString& kindName, const Person& person) {
    return adaptPersonToKind(requireKind(kindName), person);
}

QStringList buildMachineReadableZone(const QString& kindName, const Person& person) {
    const DocumentKind& kind = requireKind(kindName);
    if (!kind.zone)
        return {};
    // Not a recursion: the layout argument selects the overload that takes a zone layout and its
    // values.
    return buildMachineReadableZone(*kind.zone,
                                    zoneValuesFor(kind, adaptPersonToKind(kind, person)));
}

GeneratedDocument generate(const DocumentSpec& request, const Degradation& degradation) {
    const DocumentKind& kind = requireKind(request.kindName);
    if (request.dpi < kMinDpi || request.dpi > kMaxDpi)
        reject(QStringLiteral("dpi must be between %1 and %2").arg(kMinDpi).arg(kMaxDpi));
    validatePerson(request.person);
    validateDegradation(degradation);

    const Person person = adaptPersonToKind(kind, request.person);
    const QStringList zone = kind.zone
                                 ? buildMachineReadableZone(*kind.zone, zoneValuesFor(kind, person))
                                 : QStringList();
    // Tested before drawing, so an ambiguous zone fails without the cost of a page.
    if (!request.allowAmbiguousZone)
        checkUnambiguous(kind, zone);
    // Filled for form kinds only, and so also decides which renderer draws the page.
    const std::optional<CivilRegistry> registry =
        kind.form ? std::optional(sampleCivilRegistry(person)) : std::nullopt;
    const RenderedPage page =
        registry ? renderFormPage(kind, person, *registry, request.dpi)
                 : renderPage(kind, person, zone, request.dpi, request.zoneDrawing);
    // The printed words are known only after rendering. No reference text in the table holds a
    // blank, so joining with blanks cannot create a match across two words.
    if (!request.allowAmbiguousZone)
        checkUnambiguous(kind, {printedWords(page.printed).join(u' ')});

    // Starts as a null rectangle, which the union ignores; without zone lines it stays null.
    QRectF zoneArea;
    for (const QRectF& line : page.zoneLineBoxes)
        zoneArea |= line;
    const DegradedImage degraded = degrade(page.image, degradation, zoneArea);
    GeneratedDocument document;
    document.image = degraded.image;
    document.mrzLines = zone;
    document.jpegBytes = degraded.jpegBytes;
    // TruthInput is filled by position, so the order of the values matters. The registry pointer
    // refers to the local optional and is valid only during this call.
    document.truth =
        buildGroundTruth(TruthInput{kind, request.dpi, person, zone, page, degraded, degradation,
                                    request.zoneDrawing, registry ? &*registry : nullptr});
    return document;
}

QString imageSuffix(const GeneratedDocument& document) {
    return document.jpegBytes.isEmpty() ? QStringLiteral("png") : QStringLiteral("jpg");
}

bool saveDocument(const GeneratedDocument& document, const QString& imagePath,
                  const QString& truthPath) {
    const QString suffix = QFileInfo(imagePath).suffix().toLower();
    bool imageWritten = false;
    if (suffix == u"jpg" || suffix == u"jpeg") {
        // Only the re-encoded bytes themselves: anything else would carry JPEG losses that the
        // truth does not mention.
        imageWritten = !document.jpegBytes.isEmpty() && writeFile(imagePath, document.jpegBytes);
    } else {
        // QImage::save() does not create folders, so they are made here as writeFile() does for
        // the other branch.
        QDir().mkpath(QFileInfo(imagePath).absolutePath());
        const QByteArray format = suffix.isEmpty() ? QByteArray("PNG") : suffix.toLatin1();
        imageWritten = document.image.save(imagePath, format.constData());
    }
    const QByteArray truth = QJsonDocument(document.truth).toJson(QJsonDocument::Indented);
    // The truth is written only after the image succeeded; if the truth then fails, the image
    // stays on disk.
    return imageWritten && writeFile(truthPath, truth);
}

} // namespace vardelto::docgen
