#include "cli/ReadCommand.h"

#include "cli/ReadingOutput.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ocr/OcrEngineLoader.h"
#include "recognition/zone/ZoneCardDefinitions.h"

#include <QJsonDocument>
#include <cstdio>

namespace vardelto::cli {

namespace {

struct OcrSettings {
    QString language;
    double dpi = 300;
    bool fastMode = true;
};

OcrSettings readOcrSettings(IniStore& ini) {
    const QString vardelto = QStringLiteral("Vardelto");
    OcrSettings settings;
    settings.language = ini.ReadIniFile(vardelto, QStringLiteral("OCR"),
                                        QStringLiteral("VarsayilanDil"), QStringLiteral("Turkish"));
    bool ok = false;
    const int resolution =
        ini.ReadIniFile(vardelto, QStringLiteral("Scanner"), QStringLiteral("Default Resolution"),
                        QStringLiteral("300"))
            .toInt(&ok);
    settings.dpi = ok && resolution != 0 ? resolution : 300;
    settings.fastMode = ini.ReadIniFile(vardelto, QStringLiteral("Genel"),
                                        QStringLiteral("Acilista Hizli ModAktif"),
                                        QStringLiteral("1")) == QLatin1String("1");
    return settings;
}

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
        BarkodluKimlikTanimOku(app.ini, zoneCardDefinitionsFile(app.home.root()));
        const OcrSettings settings = readOcrSettings(app.ini);
        const auto engine = OcrEngineOlustur(app.ini, app.home, settings.language);

        app.recognition.dpi = settings.dpi;
        ShownRecord record;
        RecognitionPass pass(app, record, *engine);
        QList<PageReading> pages;
        for (qsizetype i = 0; i < arguments.files.size(); ++i) {
            // A second file is the back of the first.
            record.showSide(i == 0 ? RecordSide::Front : RecordSide::Back);
            pages << pass.readFile(arguments.files[i], OcrOptions{settings.fastMode});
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
