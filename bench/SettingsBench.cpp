// Speed of the settings store on a large file: the load step and single reads of a file of some
// megabytes (hand-kept mapping sections grow this big), against parsing the file once, the
// baseline measured in the same run. Prints figures; never fails on a time.
#include "BenchFigures.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "records/IniDocument.h"
#include "records/SettingReader.h"
#include "records/SettingsLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

// Sections of generated keys until the text has about the given size.
QByteArray largeSettingsText(qsizetype size) {
    QByteArray text;
    for (int section = 0; text.size() < size; ++section) {
        text += "[Eslestirme " + QByteArray::number(section) + "]\n";
        for (int key = 0; key < 200; ++key)
            text += "Misafir alani " + QByteArray::number(key) + "=Değer " +
                    QByteArray::number(section * 200 + key) + "\n";
    }
    return text;
}

void figures(qsizetype size) {
    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext ctx(DataFolder(folder.path()), dialogs, status);
    InidenAyarlariOku(ctx, {}); // every key present: what follows only reads
    QFile file(ctx.ini.resolve(kSettingsFile));
    if (!file.open(QIODevice::Append))
        return;
    file.write(largeSettingsText(size));
    file.close();
    const QByteArray bytes = [&] {
        QFile again(ctx.ini.resolve(kSettingsFile));
        return again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
    }();

    const double parse = medianMs(5, [&] { IniDocument::fromBytes(bytes); });
    const double load = medianMs(5, [&] { InidenAyarlariOku(ctx, {}); });
    const double read = medianMs(201, [&] { readSettingText(ctx, SettingId::TARIHAYIRACI); });
    std::printf("%6.1f MB file  parse once %8.1f ms  load step %8.1f ms (x%.1f)  one read "
                "%7.3f ms (x%.4f)\n",
                bytes.size() / 1e6, parse, load, load / parse, read, read / parse);
}

} // namespace

int main(int argc, char** argv) {
    ensureRuntimeDirectory();
    QCoreApplication app(argc, argv);
    std::printf("Settings store: the load step (%zu keys) and one read, against parsing the file "
                "once (median of runs)\n",
                loadStepKeys().size());
    for (const qsizetype size : {qsizetype(100) << 10, qsizetype(1) << 20, qsizetype(10) << 20})
        figures(size);
    return 0;
}
