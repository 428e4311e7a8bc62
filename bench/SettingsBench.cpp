// Speed of the settings store on a large file: the load step and single reads of a file of some
// megabytes (hand-kept mapping sections grow this big), against parsing the file once, the
// baseline measured in the same run. Prints figures; never fails on a time. --short: files of
// 100 kB and 1 MB, one run of each.
#include "BenchFigures.h"
#include "core/AppContext.h"
#include "core/IniDocument.h"
#include "core/ProcessSetup.h"
#include "core/SettingReader.h"
#include "records/SettingsLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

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

void figures(qsizetype size, int runs, int reads) {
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

    const QByteArray path = QFile::encodeName(ctx.ini.resolve(kSettingsFile));
    const double parse = medianMs(runs, [&] { IniDocument::fromBytes(bytes); });
    // As after an edit by hand: the file's times change, so the load reads it again once.
    const double changed = medianMs(runs, [&] {
        ::utimensat(AT_FDCWD, path.constData(), nullptr, 0);
        InidenAyarlariOku(ctx, {});
    });
    const double unchanged = medianMs(runs, [&] { InidenAyarlariOku(ctx, {}); });
    const double read = medianMs(reads, [&] { readSettingText(ctx, SettingId::TARIHAYIRACI); });
    std::printf("%6.1f MB  parse once %8.1f ms  load step: file changed %8.1f ms (x%.2f), "
                "unchanged %6.2f ms (x%.4f)  one read %6.3f ms\n",
                bytes.size() / 1e6, parse, changed, changed / parse, unchanged, unchanged / parse,
                read);
}

} // namespace

int main(int argc, char** argv) {
    const bool shortRun = takeShortFlag(argc, argv);
    ensureRuntimeDirectory();
    QCoreApplication app(argc, argv);
    std::printf("Settings store: the load step (%zu keys) and one read, against parsing the file "
                "once (median of runs)\n",
                loadStepKeys().size());
    QList<qsizetype> sizes = {qsizetype(100) << 10, qsizetype(1) << 20};
    if (!shortRun)
        sizes << (qsizetype(10) << 20);
    for (const qsizetype size : sizes)
        figures(size, shortRun ? 1 : 5, shortRun ? 11 : 201);
    return 0;
}
