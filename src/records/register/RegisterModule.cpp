#include "records/register/RegisterModule.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "core/SettingValues.h"
#include "records/register/RegisterSchema.h"

#include <QFile>
#include <QFileInfo>

namespace vardelto {

namespace {

// Whether an existing file can be the register: an SQLite database starts with its own header.
// An empty file or anything else is refused, never replaced by a new register: it may be the
// register itself, cut or damaged, and the person must decide.
bool holdsSqliteHeader(const QString& file) {
    QFile register_(file);
    return register_.open(QIODevice::ReadOnly) &&
           register_.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

RegisterModule::RegisterModule(AppContext& app)
    : m_app(app)
    , m_db(QStringLiteral("register"))
    , m_table(m_db) {}

void RegisterModule::connect(MissingRegister missing) {
    const QString text = readSettingText(m_app, SettingId::ConnectionString);
    m_app.settings.UseSQLServer = namesServerBackEnd(text);
    if (m_db.isOpen() && text == m_connectedText)
        return;
    const ConnectionSpec parameters = parseConnectionText(text, m_app.home);
    if (!parameters.notice.isEmpty())
        m_app.dialogs.ShowMessage(parameters.notice);
    // An empty register made in place of a missing one would hide every record: only the
    // default one is made on first use, or one the person has just chosen.
    if (parameters.engine == DatabaseEngine::SQLite && missing == MissingRegister::Report &&
        !QFileInfo::exists(parameters.file) && parameters.file != defaultRegisterFile(m_app.home))
        Durdur(QStringLiteral("Kayıt veritabanı bulunamadı: %1. Dosyayı yerine koyun ya da "
                              "\"Kimlik Veritabani\" bölümündeki \"Connection String\" ayarını "
                              "düzeltin.")
                   .arg(parameters.file));
    if (parameters.engine == DatabaseEngine::SQLite && QFileInfo(parameters.file).isFile() &&
        !holdsSqliteHeader(parameters.file))
        Durdur(QStringLiteral("Kayıt veritabanı açılamadı: %1 boş ya da bir SQLite veritabanı "
                              "değil. Program bu dosyayı değiştirmez; yedekten geri yükleyin ya "
                              "da \"Kimlik Veritabani\" bölümündeki \"Connection String\" "
                              "ayarını düzeltin.")
                   .arg(parameters.file));
    m_db.open(parameters);
    m_connectedText = text;
    if (parameters.engine == DatabaseEngine::SQLite && !hasTable(m_db, kKimlikTable)) {
        if (createKimlikTable(m_db))
            m_tableCreated = true;
    } else {
        ensureDateIndex(m_db);
    }
}

DatabaseConnection& RegisterModule::DB() {
    if (!m_db.isOpen())
        connect();
    return m_db;
}

void RegisterModule::KimlikTableAcDuzelt() {
    try {
        connect();
        m_table.open();
    } catch (const VardeltoError&) {
        AlterTable(m_table, kKimlikTable);
    }
}

void RegisterModule::AlterTable(RegisterTable& t, const QString& TableName) {
    addMissingColumns(DB(), m_app.dialogs, TableName);
    t.open();
}

void RegisterModule::disconnect() {
    m_table.close();
    m_db.close();
    m_connectedText.clear();
}

} // namespace vardelto
