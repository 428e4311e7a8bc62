#include "records/UserPasswords.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "records/PasswordHash.h"

#include <optional>

namespace vardelto {

namespace {

const QString kUsers = QStringLiteral("Users");
const QString kExampleCode = QStringLiteral("UserName");

const QString& usersFile(const AppContext& app) {
    if (app.settings.UserConfigIni.isEmpty())
        Durdur(QStringLiteral("Kullanıcı listesi bulunamadı: ayarlar okunmadı."));
    return app.settings.UserConfigIni;
}

// What the file holds under the key now, compared as the file compares keys.
std::optional<QString> storedValue(const AppContext& app, const QString& file,
                                   const QString& section, const QString& key) {
    for (const auto& [name, value] : app.ini.ReadSectionValues(file, section)) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Writes a value and checks it arrived: the store's write reports nothing when it fails.
void writeChecked(AppContext& app, const QString& file, const QString& section, const QString& key,
                  const QString& value) {
    app.ini.WriteIniFile(file, section, key, value);
    if (storedValue(app, file, section, key) != value)
        Durdur(QStringLiteral("Şifre kaydedilemedi: %1 dosyasına yazılamadı.")
                   .arg(app.ini.resolve(file)));
}

SettingId gateKey(PasswordGate gate) {
    return gate == PasswordGate::Admin ? SettingId::AdminSifre : SettingId::YazdirSifre;
}

QString& gateValue(Settings& settings, PasswordGate gate) {
    return gate == PasswordGate::Admin ? settings.AdminSifre : settings.YazdirSifre;
}

} // namespace

bool localUserPasses(AppContext& app, const QString& code, const QString& password) {
    app.UserName.clear();
    const QString& file = usersFile(app);
    const auto users = app.ini.ReadSectionValues(file, kUsers);
    if (users.isEmpty()) {
        // Shows the administrator the form of a line. Its password is the one the installation
        // set, or none anybody knows: a password known to all would open the program.
        const QString example = readSettingText(app, SettingId::OrnekKullaniciSifresi);
        app.ini.WriteIniFile(file, kUsers, kExampleCode,
                             example.isEmpty() ? lockedPassword() : hashPassword(example));
        return false;
    }
    for (const auto& [key, stored] : users) {
        if (key == code && passwordMatches(stored, password)) {
            app.UserName = code;
            return true;
        }
    }
    return false;
}

void setLocalUserPassword(AppContext& app, const QString& code, const QString& password) {
    // What the file could not keep as a key, or would read back as another one.
    if (code.isEmpty() || code != code.trimmed() || code.contains(QLatin1Char('=')) ||
        code.contains(QLatin1Char('\n')) || code.contains(QLatin1Char('\r')) ||
        code.startsWith(QLatin1Char('[')) || code.startsWith(QLatin1Char(';')))
        Durdur(QStringLiteral("Geçersiz kullanıcı kodu: \"%1\"").arg(code));
    const QString& file = usersFile(app);
    for (const auto& [key, stored] : app.ini.ReadSectionValues(file, kUsers)) {
        Q_UNUSED(stored);
        if (key != code && key.compare(code, Qt::CaseInsensitive) == 0)
            Durdur(
                QStringLiteral("Bu kullanıcı \"%1\" olarak kayıtlı; kodu aynen yazın.").arg(key));
    }
    writeChecked(app, file, kUsers, code, hashPassword(password));
}

const QString& gatePassword(const AppContext& app, PasswordGate gate) {
    return gate == PasswordGate::Admin ? app.settings.AdminSifre : app.settings.YazdirSifre;
}

bool gatePasses(const AppContext& app, PasswordGate gate, const QString& typed) {
    const QString& stored = gatePassword(app, gate);
    return stored.isEmpty() || passwordMatches(stored, typed);
}

void setGatePassword(AppContext& app, PasswordGate gate, const QString& password) {
    const SettingKey& key = settingKey(gateKey(gate));
    const QString value = password.isEmpty() ? QString() : hashPassword(password);
    writeChecked(app, kSettingsFile, key.sectionName(), key.keyName(), value);
    gateValue(app.settings, gate) = value;
}

} // namespace vardelto
