/*
 * Reads the given image files in one recognition pass and prints the result as JSON or text. The
 * settings and the OCR engine are prepared first; then all pages go through the same record, so
 * the fields printed at the end are those of front and back together. Printing comes last, so a
 * VardeltoError while reading ends the command with 1 and leaves stdout empty.
 */
#include "cli/ReadCommand.h"

#include "cli/ReadingOutput.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "definitions/FieldRulesWiring.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ScreenSettings.h"
#include "recognition/ocr/OcrEngineLoader.h"
#include "records/DataModule.h"

#include <QJsonDocument>
#include <cstdio>

namespace vardelto::cli {

namespace {

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
    std::fflush(stream);
}

} // namespace

int runReadCommand(const CliArguments& arguments) {
    NonInteractiveDialogs dialogs;
    StderrStatusSink status(arguments.json);
    try {
        AppContext app(DataFolder::locate(arguments.home), dialogs, status);
        createDataModule(app);
        EkranveEditAyarlari(app);
        // Declared before the pass that is built on it, so the engine is destroyed after the pass.
        const auto engine = OcrEngineOlustur(app);
        // The window's fast-mode toggle starts as this setting says; here it stays so.
        const OcrOptions options{app.settings.AcilistaHizliModAktif};

        ShownRecord record;
        installFieldRules(record.fields(), app);
        RecognitionPass pass(app, record, *engine);
        // Nobody is there to pick the kind of a page that was not recognised.
        DecisionOptions decision = pass.decisionOptions();
        // The options are fetched, changed and set back, so the other decisions stay as the pass
        // had them.
        decision.OtomatikTaniFormu = false;
        pass.setDecisionOptions(decision);
        QList<PageReading> pages;
        for (qsizetype i = 0; i < arguments.files.size(); ++i) {
            // A second file is the back of the first.
            const bool back = arguments.back || i > 0;
            // The side is switched before the page is read. With two files i = 0 gives Front and i
            // = 1 Back; a single file with arguments.back set gives Back at once.
            record.showSide(back ? RecordSide::Back : RecordSide::Front);
            pages << pass.readFile(arguments.files[i], options);
        }

        const FieldSet& fields = record.fields();
        if (arguments.json) {
            print(
                stdout,
                QString::fromUtf8(
                    QJsonDocument(readingsToJson(pages, fields)).toJson(QJsonDocument::Indented)));
        } else {
            print(stdout, readingsToText(pages, fields));
        }
        return 0;
    } catch (const VardeltoError& error) {
        print(stderr, error.text() + QLatin1Char('\n'));
        return 1;
    }
}

} // namespace vardelto::cli
