/*
 * Lets the person choose the register, hotel and mail-list connections and supplies the texts that
 * the last two connect with. The chooser starts from the present text, and its answer goes to the
 * settings file unless it is empty. Only the register is reconnected at once.
 */
#include "records/register/ConnectionChoice.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "core/SettingValues.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterSchema.h"

namespace vardelto {

namespace {

void writeSetting(AppContext& app, SettingId id, const QString& value) {
    const SettingKey& key = settingKey(id);
    app.ini.WriteIniFile(kSettingsFile, key.sectionName(), key.keyName(), value);
}

} // namespace

void VeriTabaniTanimla(RegisterModule& module, ConnectionChooser& chooser) {
    AppContext& app = module.app();
    const QString chosen = chooser.DbSec(readSettingText(app, SettingId::ConnectionString));
    if (chosen.isEmpty())
        return;
    // Stored before reconnecting, because connect() is not handed the text. A cancelled dialog
    // returns the old text, so a text that is not empty is written again and the register
    // reconnected.
    writeSetting(app, SettingId::ConnectionString, chosen);
    app.settings.UseSQLServer = namesServerBackEnd(chosen);
    module.disconnect();
    module.connect(RegisterModule::MissingRegister::Create);
    if (app.settings.UseSQLServer && createKimlikTable(module.DB()))
        module.noteTableCreated();
}

void OtelVeriTabaniTanimla(AppContext& app, ConnectionChooser& chooser) {
    app.settings.OtelCStr = chooser.DbSec(app.settings.OtelCStr);
    if (!app.settings.OtelCStr.isEmpty())
        writeSetting(app, SettingId::OtelCStr, app.settings.OtelCStr);
}

void MailListVeriTabaniTanimla(AppContext& app, ConnectionChooser& chooser) {
    app.settings.MailCStr = chooser.DbSec(app.settings.MailCStr);
    if (!app.settings.MailCStr.isEmpty())
        writeSetting(app, SettingId::MailCStr, app.settings.MailCStr);
}

// Read from the key, not from settings.OtelCStr: an empty choice clears only the latter.
QString hotelConnectionText(AppContext& app) {
    return readSettingText(app, SettingId::OtelCStr);
}

QString mailListConnectionText(AppContext& app) {
    if (!app.settings.MailCStr.isEmpty())
        return app.settings.MailCStr;
    return readSettingText(app, SettingId::ConnectionString);
}

} // namespace vardelto
