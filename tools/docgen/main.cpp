/*
 * Turns a command line into one run of the document generator and saves an image and a JSON file
 * for each chosen kind. The option helpers convert the text values, and main copies the results
 * into a Degradation and a ZoneDrawing that the closing loop passes to generate. Both are built
 * once, before the loop, so with "all" each kind gets the same holder seed, drawing and damage
 * settings. Bad input goes through fail, which ends the process with code 2, so code after a check
 * can rely on it. Written paths go to stdout and errors to stderr, which lets a script read the
 * paths alone.
 */
#include "DocGen.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

using namespace vardelto::docgen;

namespace {

// Declared noreturn so that callers need no return after it: the helpers go on to use the
// converted value, and main dereferences an optional, straight after a check that calls this.
[[noreturn]] void fail(const QString& message) {
    // The stream is a temporary that is destroyed, and so flushed, at the end of this statement. A
    // named local would still hold the text when std::exit runs, because std::exit does not
    // destroy local objects.
    QTextStream(stderr) << "vardelto-docgen: " << message << '\n';
    std::exit(2);
}

// The fallback is returned only when the option is absent. An option that is present but does not
// parse ends the program instead of quietly becoming the fallback.
double numberOption(const QCommandLineParser& parser, const QString& name, double fallback) {
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("--%1 needs a number, not \"%2\"").arg(name, parser.value(name)));
    return value;
}

int wholeOption(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    // toInt rejects fractions as well as words, so "--dpi 300.5" ends in the message below and is
    // not cut to 300.
    const int value = parser.value(name).toInt(&ok);
    if (!ok)
        fail(QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(name, parser.value(name)));
    return value;
}

ZoneMarks zoneMarksOption(const QCommandLineParser& parser) {
    ZoneMarks marks;
    if (!parser.isSet(QStringLiteral("marks")))
        return marks;
    // Marks add up: "ring,tint" sets penRing and tint and leaves penLine as it was. The parts are
    // compared exactly and not trimmed, so "ring, line" fails on " line", and an empty value or a
    // trailing comma fails on the empty part.
    for (const QString& mark : parser.value(QStringLiteral("marks")).split(u',')) {
        if (mark == u"ring")
            marks.penRing = true;
        else if (mark == u"line")
            marks.penLine = true;
        else if (mark == u"tint")
            marks.tint = true;
        else
            fail(QStringLiteral("--marks knows ring, line and tint, not \"%1\"").arg(mark));
    }
    return marks;
}

QSize photoFrameOption(const QCommandLineParser& parser) {
    // Without the option the result is a default QSize, which Qt treats as invalid, so it can be
    // told apart from a frame somebody asked for.
    if (!parser.isSet(QStringLiteral("photo")))
        return {};
    const QStringList sides = parser.value(QStringLiteral("photo")).split(u'x');
    bool wide = false;
    bool high = false;
    // "2160x3840" splits into two parts and gives QSize(2160, 3840). With any other number of
    // parts, such as "2160" or "1x2x3", neither toInt runs, both flags stay false and the check
    // below reports the value.
    const QSize frame =
        sides.size() == 2 ? QSize(sides[0].toInt(&wide), sides[1].toInt(&high)) : QSize();
    if (!wide || !high)
        fail(QStringLiteral("--photo needs WIDTHxHEIGHT, not \"%1\"")
                 .arg(parser.value(QStringLiteral("photo"))));
    return frame;
}

} // namespace

int main(int argc, char** argv) {
    // Rendering needs a platform plugin but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the variable has to be
    // set before this line. A value that the caller has already put in the environment is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vardelto-docgen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes synthetic identity documents (image + JSON ground truth)."));
    parser.addHelpOption();
    // Entries with a third string take a value. Those without one (finger, pattern, list-kinds)
    // are plain switches and are only ever asked about with isSet.
    parser.addOptions({
        {QStringLiteral("kind"), QStringLiteral("Document kind, or \"all\"."),
         QStringLiteral("NAME")},
        {QStringLiteral("dpi"), QStringLiteral("Resolution (50-1200, default 300)."),
         QStringLiteral("N")},
        {QStringLiteral("seed"),
         QStringLiteral(
             "Seed of the holder, the noise, the perspective and the light (default 1)."),
         QStringLiteral("N")},
        {QStringLiteral("jpeg"), QStringLiteral("Re-encode as JPEG at quality Q (1-100)."),
         QStringLiteral("Q")},
        {QStringLiteral("noise"), QStringLiteral("Gaussian noise sigma in grey levels."),
         QStringLiteral("S")},
        {QStringLiteral("blur"), QStringLiteral("Gaussian blur sigma in pixels."),
         QStringLiteral("R")},
        {QStringLiteral("skew"), QStringLiteral("Skew in degrees, -3 to 3, clockwise positive."),
         QStringLiteral("D")},
        {QStringLiteral("rotate"), QStringLiteral("Quarter turn clockwise: 90, 180 or 270."),
         QStringLiteral("DEG")},
        {QStringLiteral("tilt"),
         QStringLiteral("The page lying at any angle, -180 to 180 degrees, clockwise positive."),
         QStringLiteral("D")},
        {QStringLiteral("marks"),
         QStringLiteral("Marks drawn over the zone, comma-separated: \"ring\" (a pen ring round "
                        "it), \"line\" (a pen line through it), \"tint\" (a highlighter's "
                        "tint)."),
         QStringLiteral("LIST")},
        {QStringLiteral("photo"),
         QStringLiteral("A hand-held phone photo of the page on a desk, WIDTHxHEIGHT pixels "
                        "(for example 2160x3840)."),
         QStringLiteral("SIZE")},
        {QStringLiteral("finger"),
         QStringLiteral("In the photo, a finger over a side edge of the page.")},
        {QStringLiteral("zone"),
         QStringLiteral("How the machine-readable zone is drawn: \"pitch\" (OCR-B stretched to "
                        "10 characters to the inch, the default) or \"natural\" (OCR-B at the "
                        "font's own advance, as other renderers print it)."),
         QStringLiteral("WAY")},
        {QStringLiteral("pattern"),
         QStringLiteral("Guilloche curves, a tinted gradient and a faint photo-like texture "
                        "behind the zone instead of the plain band.")},
        {QStringLiteral("light"),
         QStringLiteral("Uneven light: a brightness gradient and vignette; the darkest place "
                        "keeps 1-S of its light (0-0.6)."),
         QStringLiteral("S")},
        {QStringLiteral("perspective"),
         QStringLiteral("Perspective as in a phone photo: page corners move by up to P of the "
                        "page's size (0-0.08); the whole page stays in the image."),
         QStringLiteral("P")},
        {QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("DIR")},
        {QStringLiteral("list-kinds"), QStringLiteral("Print the document kinds and exit.")},
    });
    // process ends the program itself for --help, for an unknown option and for a missing value,
    // so the code below sees only a command line that parsed.
    parser.process(app);

    // Answered before the checks for --kind and --out, so that the list can be printed without
    // giving either.
    if (parser.isSet(QStringLiteral("list-kinds"))) {
        QTextStream out(stdout);
        for (const QString& name : kindNames())
            out << name << '\n';
        return 0;
    }
    // No positional arguments are declared, and the parser merely collects them. Without this
    // check a word left over from a mistyped command would be ignored.
    if (!parser.positionalArguments().isEmpty())
        fail(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    if (!parser.isSet(QStringLiteral("kind")))
        fail(QStringLiteral("--kind NAME|all is required (kinds: %1)")
                 .arg(kindNames().join(QLatin1StringView(", "))));
    if (!parser.isSet(QStringLiteral("out")))
        fail(QStringLiteral("--out DIR is required"));

    const QString kind = parser.value(QStringLiteral("kind"));
    const QStringList kinds = kind == u"all" ? kindNames() : QStringList{kind};
    // "all" is not itself a kind name, so it needs its own exception here. The list built above
    // from an unknown name is never used, because fail does not return.
    if (!kindNames().contains(kind) && kind != u"all")
        fail(QStringLiteral("unknown document kind \"%1\" (kinds: %2, or all)")
                 .arg(kind, kindNames().join(QLatin1StringView(", "))));
    quint32 seed = 1;
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        // toUInt also reports overflow: 4294967295 is accepted, while 4294967296 clears ok and is
        // refused rather than wrapped round to 0.
        seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            fail(QStringLiteral("--seed needs a whole number from 0 to 4294967295, not \"%1\"")
                     .arg(parser.value(QStringLiteral("seed"))));
    }

    Degradation degradation;
    // An absent option gives 0 here, and so would an explicit "--jpeg 0". That is why the check
    // further down asks isSet as well: it refuses a given quality below 1 and lets the absent case
    // through.
    degradation.jpegQuality = wholeOption(parser, QStringLiteral("jpeg"), 0);
    degradation.noiseSigma = numberOption(parser, QStringLiteral("noise"), 0);
    degradation.blurRadius = numberOption(parser, QStringLiteral("blur"), 0);
    degradation.skewDegrees = numberOption(parser, QStringLiteral("skew"), 0);
    degradation.rotationClockwise = wholeOption(parser, QStringLiteral("rotate"), 0);
    degradation.perspective = numberOption(parser, QStringLiteral("perspective"), 0);
    degradation.unevenLight = numberOption(parser, QStringLiteral("light"), 0);
    degradation.tiltDegrees = numberOption(parser, QStringLiteral("tilt"), 0);
    degradation.zoneMarks = zoneMarksOption(parser);
    degradation.handHeld = {photoFrameOption(parser), parser.isSet(QStringLiteral("finger"))};
    // The same number also picks the holder through samplePerson in the loop, so one seed fixes
    // both the person and the random part of the damage.
    degradation.seed = seed;
    if (parser.isSet(QStringLiteral("jpeg")) && degradation.jpegQuality < 1)
        fail(QStringLiteral("--jpeg needs a quality between 1 and 100"));

    ZoneDrawing drawing;
    if (parser.isSet(QStringLiteral("zone"))) {
        const std::optional<ZoneAdvance> advance =
            zoneAdvanceFromName(parser.value(QStringLiteral("zone")));
        // An empty optional means that the name is unknown. When --zone is not given at all, the
        // block is skipped and drawing keeps the advance it was constructed with.
        if (!advance)
            fail(QStringLiteral("--zone needs \"pitch\" or \"natural\", not \"%1\"")
                     .arg(parser.value(QStringLiteral("zone"))));
        drawing.advance = *advance;
    }
    drawing.backgroundPattern = parser.isSet(QStringLiteral("pattern"));

    const QDir outDir(parser.value(QStringLiteral("out")));
    // mkpath also succeeds when the folder already exists, so repeated runs can write to the same
    // place.
    if (!QDir().mkpath(outDir.absolutePath()))
        fail(QStringLiteral("cannot create the folder %1").arg(outDir.absolutePath()));

    QTextStream out(stdout);
    for (const QString& name : kinds) {
        DocumentSpec request;
        request.kindName = name;
        request.dpi = wholeOption(parser, QStringLiteral("dpi"), 300);
        request.person = samplePerson(seed);
        request.zoneDrawing = drawing;
        // Declared outside the try block because the saving below needs it. The catch ends the
        // program, so the lines after it run only with a document that generate returned.
        GeneratedDocument document;
        try {
            document = generate(request, degradation);
        } catch (const std::exception& error) {
            fail(QString::fromUtf8(error.what()));
        }
        // The name holds the kind's slug and the seed, for example a slug followed by "-7" for
        // seed 7, but neither the resolution nor the damage. Runs that differ only in those need
        // separate output folders to keep both results.
        const QString base = outDir.filePath(kindSlug(name) + u'-' + QString::number(seed));
        const QString imagePath = base + u'.' + imageSuffix(document);
        const QString truthPath = base + QStringLiteral(".json");
        // One result covers both files, so the message has to name both paths.
        if (!saveDocument(document, imagePath, truthPath))
            fail(QStringLiteral("cannot write %1 or %2").arg(imagePath, truthPath));
        out << imagePath << '\n' << truthPath << '\n';
    }
    return 0;
}
