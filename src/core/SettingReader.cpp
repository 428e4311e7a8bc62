/*
 * Turns a setting id into a usable value: the key's row gives the file, section and key name, the
 * ini access in the context gives the text, and a text that breaks the rule of the key's kind is
 * reported and replaced by the default. The typed readers go through readSettingWithDefault and
 * convert what it returns. The replacement is not stored here, so a bad value is reported again at
 * the next read.
 */
#include "core/SettingReader.h"

#include "core/AppContext.h"
#include "core/LocalPath.h"
#include "core/PrivateSettingsFile.h"
#include "core/SettingValues.h"

namespace vardelto {

namespace {

// Reads and writes both pick the file here; otherwise a private key could be written to one file
// and looked up in another.
QString fileOf(AppContext& ctx, const SettingKey& key) {
    return key.file == SettingFile::Private ? privateSettingsFile(ctx.home) : kSettingsFile;
}

// Never the working folder, never a Windows path used as a folder name here.
QString folderOf(AppContext& ctx, const SettingKey& key, const QString& text,
                 const QString& defaultText) {
    if (const std::optional<QString> path = localPath(text, ctx.home))
        return *path;
    // The default is resolved the same way as a stored path. When that gives nothing either, the
    // root of the data folder is used, so the caller still gets a path.
    const QString used = localPath(defaultText, ctx.home).value_or(ctx.home.root());
    ctx.dialogs.ShowMessage(foreignPathMessage(
        QStringLiteral("[%1] %2").arg(key.sectionName(), key.keyName()), text, used));
    return used;
}

} // namespace

QString notANumberMessage(const SettingKey& key, const QString& text, const QString& defaultText) {
    // The values go into one arg call, so a stored text that itself holds %4 is shown as it is.
    return QStringLiteral("Ayar değeri sayı değil: [%1] %2 = %3. Varsayılan değer (%4) "
                          "kullanılıyor.")
        .arg(key.sectionName(), key.keyName(), text, defaultText);
}

QString notAChoiceMessage(const SettingKey& key, const QString& text, const QString& defaultText) {
    const QStringList choices = QString::fromUtf8(key.choices).split(QLatin1Char('|'));
    return QStringLiteral("Ayar değeri geçersiz: [%1] %2 = %3. Geçerli değerler: %4. Varsayılan "
                          "değer (%5) kullanılıyor.")
        .arg(key.sectionName(), key.keyName(), text, choices.join(QStringLiteral(", ")),
             defaultText);
}

QString readSettingWithDefault(AppContext& ctx, SettingId id, const QString& defaultText) {
    const SettingKey& key = settingKey(id);
    const QString text =
        ctx.ini.ReadIniFile(fileOf(ctx, key), key.sectionName(), key.keyName(), defaultText);
    // A mistyped number used to stop the whole load and leave every later setting empty (no
    // folders, no transfer method); one bad value now costs only its own key.
    if (key.kind == SettingKind::StrictInteger && !wholeNumber(text)) {
        ctx.dialogs.ShowMessage(notANumberMessage(key, text, defaultText));
        return defaultText;
    }
    if (key.kind == SettingKind::Folder)
        return folderOf(ctx, key, text, defaultText);
    if (!key.allows(text)) {
        ctx.dialogs.ShowMessage(notAChoiceMessage(key, text, defaultText));
        return defaultText;
    }
    return text;
}

void writeSettingText(AppContext& ctx, SettingId id, const QString& text) {
    const SettingKey& key = settingKey(id);
    ctx.ini.WriteIniFile(fileOf(ctx, key), key.sectionName(), key.keyName(), text);
}

QString readSettingText(AppContext& ctx, SettingId id) {
    return readSettingWithDefault(ctx, id, settingKey(id).defaultFor(ctx.home));
}

QString readSettingText(AppContext& ctx, SettingId id, const QString& runtimeDefault) {
    return readSettingWithDefault(ctx, id, runtimeDefault);
}

bool readSettingFlag(AppContext& ctx, SettingId id) {
    return flagValue(readSettingText(ctx, id));
}

// A mistyped Integer text arrives here unreported and becomes the row's fallback; a StrictInteger
// has already been exchanged for its default text.
int readSettingInteger(AppContext& ctx, SettingId id) {
    return integerValue(readSettingText(ctx, id), settingKey(id).fallback);
}

int readSettingInteger(AppContext& ctx, SettingId id, int runtimeDefault) {
    // With 800 given, a missing key and a stored "abc" both end as 800.
    return integerValue(readSettingWithDefault(ctx, id, QString::number(runtimeDefault)),
                        runtimeDefault);
}

double readSettingReal(AppContext& ctx, SettingId id) {
    return realValue(readSettingText(ctx, id), settingKey(id).fallback);
}

} // namespace vardelto
