/*
 * Loads the settings in one ordered pass: each key is read into m_texts with a default,
 * afterReading then does the work tied to that key, and the collected texts go into ctx.settings.
 * The order of the keys matters, because some defaults come from texts read earlier and the
 * upgrades expect filled settings. The object lives for a single call and keeps references to the
 * context and the upgrades.
 */
#include "records/SettingsLoad.h"

#include "core/AppContext.h"
#include "core/PrivateSettingsFile.h"
#include "core/SettingReader.h"
#include "core/SettingTexts.h"
#include "records/SettingsFolders.h"

namespace vardelto {

namespace {

using Id = SettingId;

class SettingsLoad {
public:
    SettingsLoad(AppContext& ctx, const RegisterUpgrades& upgrades)
        : m_ctx(ctx)
        , m_upgrades(upgrades) {}

    void run() {
        for (const SettingKey& key : loadStepKeys()) {
            // The default is worked out before the read, so it can draw only on keys that came
            // earlier in the list.
            m_texts.set(key.id, readSettingWithDefault(m_ctx, key.id, defaultOf(key)));
            afterReading(key.id);
        }
        // Fills the settings again so that keys read after GiristeKullaniciSor arrive too.
        fillSettings(m_ctx.settings, m_texts);
    }

private:
    // With OnSuccess a failed upgrade keeps its "0" and is tried again at the next load; with
    // Always it gets a single attempt.
    enum class MarkDone { OnSuccess, Always };

    QString defaultOf(const SettingKey& key) const {
        switch (key.id) {
        case Id::AktarimMetodu:
            return transferMethodDefault();
        case Id::TusDizini2:
        case Id::KisiyeGoreTusDizini1:
            // Both keys fall back to the TusDizini text, so TusDizini must be read before them.
            return m_texts.text(Id::TusDizini);
        case Id::MailCStr:
            // The value already in the settings record serves as the default.
            return m_ctx.settings.MailCStr;
        case Id::MailPassword:
            return passwordInMainFile().value_or(QString());
        default:
            return key.defaultFor(m_ctx.home);
        }
    }

    // Older versions kept the mail password in Vardelto.Ini, which support staff read; read there
    // without writing the key back.
    std::optional<QString> passwordInMainFile() const {
        const SettingKey& key = settingKey(Id::MailPassword);
        for (const auto& [name, value] :
             m_ctx.ini.ReadSectionValues(kSettingsFile, key.sectionName())) {
            // The first name that matches in any letter case wins, and an empty value still counts
            // as found.
            if (name.compare(key.keyName(), Qt::CaseInsensitive) == 0)
                return value;
        }
        return std::nullopt;
    }

    // Once the private file holds the old value, it leaves Vardelto.Ini; while it does not (the
    // private file could not be written), it stays where it was.
    void movePasswordOutOfMainFile() {
        const std::optional<QString> old = passwordInMainFile();
        // An absent or empty old value needs no move, and one that differs from the text just
        // loaded is left where it is.
        if (!old || old->isEmpty() || m_texts.text(Id::MailPassword) != *old)
            return;
        const SettingKey& key = settingKey(Id::MailPassword);
        const QString privateFile = m_ctx.ini.resolve(privateSettingsFile(m_ctx.home));
        // Reads the private file back, because only an equal value found there shows that the
        // password was stored.
        for (const auto& [name, value] :
             m_ctx.ini.ReadSectionValues(privateFile, key.sectionName())) {
            if (name.compare(key.keyName(), Qt::CaseInsensitive) == 0 && value == *old) {
                // After this write the next load stops at the first check above.
                m_ctx.ini.WriteIniFile(kSettingsFile, key.sectionName(), key.keyName(), QString());
                return;
            }
        }
    }

    // A file of an older version keeps its transfer method; a new file gets KeyStroke.
    QString transferMethodDefault() const {
        // The first flag that is set decides: with both TusDiziniIleGonder and KeyStrokeGonder set
        // the result is "5", not "4". All four flags must be read before AktarimMetodu.
        if (m_texts.flag(Id::WebeAktar))
            return QStringLiteral("1");
        if (m_texts.flag(Id::TusDiziniIleGonder))
            return QStringLiteral("5");
        if (m_texts.flag(Id::KeyStrokeGonder))
            return QStringLiteral("4");
        if (m_texts.flag(Id::SendKeysIleGonder))
            return QStringLiteral("3");
        return QStringLiteral("4");
    }

    // Ties each step to a place in the key order, so moving a key in loadStepKeys() moves its step
    // as well.
    void afterReading(SettingId id) {
        switch (id) {
        case Id::MailPassword:
            movePasswordOutOfMainFile();
            break;
        case Id::PostPencereClass2:
            prepareTempFolder(m_ctx, m_ctx.settings);
            break;
        case Id::ButtonDataPath:
            prepareConfigFolder(m_ctx, m_ctx.settings);
            break;
        case Id::GiristeKullaniciSor:
            // The last key before the upgrades: they see the settings as loaded.
            fillSettings(m_ctx.settings, m_texts);
            break;
        case Id::VeritabaniGuncellemeleriYapildi2:
            runUpgrade(id, m_upgrades.upgrade2, MarkDone::OnSuccess);
            break;
        case Id::VeritabaniGuncellemeleriYapildi3:
            runUpgrade(id, m_upgrades.upgrade3, MarkDone::Always);
            break;
        case Id::VeritabaniGuncellemeleriYapildi4:
            runUpgrade(id, m_upgrades.upgrade4, MarkDone::Always);
            break;
        default:
            break;
        }
    }

    void runUpgrade(SettingId flag, const RegisterUpgrade& upgrade, MarkDone markDone) {
        if (m_texts.text(flag) != QLatin1String("0") || !upgrade)
            return;
        const std::optional<QString> error = upgrade();
        if (error)
            m_ctx.dialogs.ShowMessage(*error);
        if (!error || markDone == MarkDone::Always) {
            const SettingKey& key = settingKey(flag);
            // Only the file changes: m_texts keeps the "0" that was read, and the final fill still
            // uses it.
            m_ctx.ini.WriteIniFile(kSettingsFile, key.sectionName(), key.keyName(),
                                   QStringLiteral("1"));
        }
    }

    AppContext& m_ctx;
    const RegisterUpgrades& m_upgrades;
    // The texts read so far, used for dependent defaults, flag checks and both fills.
    SettingTexts m_texts;
};

} // namespace

void InidenAyarlariOku(AppContext& ctx, const RegisterUpgrades& upgrades) {
    SettingsLoad(ctx, upgrades).run();
}

} // namespace vardelto
