/*
 * Points the register at an archive folder that has moved, changing the stored path texts and the
 * setting but no image file. The menu handler loops until it has a folder that exists, gives old
 * and new folder a closing separator, asks for confirmation, and then has the paths rewritten in a
 * transaction. The ArchivePath setting is written last, so a database error leaves it naming the
 * old folder.
 */
#include "records/register/ArchiveMove.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/LocalPath.h"
#include "core/SettingReader.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/RegisterModule.h"

#include <QDir>

namespace vardelto {

QString withClosingSeparator(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    // A text with both kinds of separator, or with neither, gets "/": "D:\Arsiv" becomes
    // "D:\Arsiv\", but "D:" becomes "D:/".
    const bool windows = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    return folder + (windows ? QLatin1Char('\\') : QLatin1Char('/'));
}

int moveArchivePaths(DatabaseConnection& db, const QString& oldFolder, const QString& newFolder) {
    const qsizetype length = oldFolder.size();
    int changed = 0;
    db.transaction();
    try {
        for (const char* column : {"ONYUZ", "ARKAYUZ"}) {
            // length + 1 is the 1-based position just behind the prefix: for "/arsiv/" the length
            // is 7 and the kept rest starts at 8.
            QSqlQuery update =
                db.exec(db.dialect().replacePrefixStatement(QString::fromLatin1(column)),
                        {newFolder, int(length + 1), int(length), oldFolder});
            // Qt reports -1 when the number of rows is unknown, which must not lower the sum. A
            // row with both paths changed counts twice.
            changed += qMax(0, update.numRowsAffected());
        }
        db.commit();
    } catch (const VardeltoError&) {
        db.rollback();
        throw;
    }
    return changed;
}

bool mnuChangeArvClick(RegisterModule& module, QString& yeniPath) {
    AppContext& app = module.app();
    for (;;) {
        // Editing a copy keeps yeniPath as it was when the question is cancelled.
        QString typed = yeniPath;
        if (!app.dialogs.InputQuery(QStringLiteral("Yol Değiştir"),
                                    QStringLiteral("Lütfen yeni yolu yazin."), typed))
            return false;
        yeniPath = typed;
        if (QDir(typed).exists())
            break;
        app.dialogs.ShowMessage(
            QStringLiteral("Klasöre ulaşılamadı. Lütfen doğru yazdığınızdan emin olun."));
    }
    const QString newFolder = withClosingSeparator(yeniPath);
    const SettingKey& key = settingKey(SettingId::ArchivePath);
    const QString stored = app.ini.ReadIniFile(kSettingsFile, key.sectionName(), key.keyName(),
                                               key.defaultFor(app.home));
    const QString oldFolder = withClosingSeparator(readSettingText(app, SettingId::ArchivePath));
    if (!app.dialogs.Confirm(QStringLiteral("Bu işlem kayılı olan resimlerin yol tanımının kalıcı "
                                            "olarak değişmesine neden olacak. Emin misin ?") +
                             QStringLiteral("\nEski Yol : ") + oldFolder +
                             QStringLiteral("\nYeni Yol : ") + newFolder))
        return false;
    try {
        moveArchivePaths(module.DB(), oldFolder, newFolder);
        // Rows of the Windows program begin with its folder as it was written there.
        if (isWindowsPath(stored))
            moveArchivePaths(module.DB(), withClosingSeparator(stored), newFolder);
    } catch (const VardeltoError& error) {
        app.dialogs.ShowMessage(error.text());
        return false;
    }
    app.ini.WriteIniFile(kSettingsFile, key.sectionName(), key.keyName(), newFolder);
    return true;
}

} // namespace vardelto
