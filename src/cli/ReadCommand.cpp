#include "cli/ReadCommand.h"

#include "cli/ReadingOutput.h"
#include "core/DataFolder.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "recognition/FieldSet.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ocr/OcrEngineLoader.h"
#include "records/IniStore.h"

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
    try {
        const DataFolder home = DataFolder::locate(arguments.home);
        IniStore ini(home, dialogs);
        const OcrSettings settings = readOcrSettings(ini);
        const auto engine = OcrEngineOlustur(ini, home, settings.language);

        RecognitionContext context;
        context.dpi = settings.dpi;
        FieldSet fields;
        RecognitionPass pass(*engine, context, fields);
        QList<PageReading> pages;
        for (const QString& file : arguments.files)
            pages << pass.readFile(file, OcrOptions{settings.fastMode});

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
