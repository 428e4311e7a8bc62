/*
 * Creates the working folders and fills in the path fields of Settings that point into them. Both
 * functions write to the settings record they are given and take their base paths from ctx. A
 * folder that cannot be made is only logged, so the paths are set either way and the caller gets
 * no result to check.
 */
#include "records/SettingsFolders.h"

#include "core/AppContext.h"
#include "core/PrivateFiles.h"
#include "core/SettingKeys.h"
#include "records/ArchiveFolder.h"
#include "records/BuiltInDefinitions.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

namespace vardelto {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "vardelto.settings", QtWarningMsg)

// A folder that cannot be made shows up later, where a file in it is written and fails.
void makeFolder(const QString& path) {
    if (!makePrivateFolder(path))
        qCWarning(lcSettings) << "folder not created:" << path;
}

// The first target-window mapping once had another name; take it over once.
void takeOverOldMapping(const QString& configFolder) {
    const QString oldMapping = configFolder + QStringLiteral("PostInfo2.cfg");
    const QString mapping = configFolder + QStringLiteral("KimlikAktar1.cfg");
    // The copy runs only while the new name is free, so a mapping already in use is not
    // overwritten. The old file stays in place.
    if (QFile::exists(oldMapping) && !QFile::exists(mapping) && !QFile::copy(oldMapping, mapping))
        qCWarning(lcSettings) << "not copied:" << oldMapping << "to" << mapping;
}

} // namespace

void prepareTempFolder(AppContext& ctx, Settings& s) {
    s.tempFolder = ctx.home.path(QStringLiteral("temp/"));
    makeFolder(s.tempFolder);
    // The name is appended directly, so tempFolder has to end with its slash.
    s.OCRImageFile = s.tempFolder + QStringLiteral("LastOCRImage");
}

void prepareConfigFolder(AppContext& ctx, Settings& s) {
    makeFolder(archivePath(ctx));

    s.configFolder = ctx.home.path(QStringLiteral("Config/"));
    makeFolder(s.configFolder);
    takeOverOldMapping(s.configFolder);
    s.KimlikAktarIni = s.configFolder + QStringLiteral("KimlikAktar1.cfg");
    s.KimlikAktar2Ini = s.configFolder + QStringLiteral("KimlikAktar2.cfg");
    s.KimlikTanimIni = s.configFolder + QStringLiteral("KimlikTanim.cfg");

    // Needs the path set just above, and comes after Config/ has been made.
    ensureBuiltInDefinitions(ctx, s.KimlikTanimIni);

    s.WebAktarimIni = s.configFolder + QStringLiteral("WebAktarim.cfg");
    s.BarkodluKimlikTanimIni = s.configFolder + QStringLiteral("BarkodluKimlikTanim.cfg");
    // Taken from the ini store, not built from configFolder like its neighbours.
    s.VardeltoIni = ctx.ini.resolve(kSettingsFile);
    s.UserConfigIni = s.configFolder + QStringLiteral("UserConfig.Ini");
}

} // namespace vardelto
