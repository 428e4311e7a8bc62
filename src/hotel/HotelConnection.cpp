/*
 * Connects to the hotel database on first use through db(), while dialect() can answer without
 * connecting.
 */
#include "hotel/HotelConnection.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "records/register/ConnectionChoice.h"

namespace vardelto {

HotelConnection::HotelConnection(AppContext& app)
    : m_app(app)
    , m_db(QStringLiteral("hotel")) {}

void HotelConnection::open() {
    const QString text = hotelConnectionText(m_app);
    if (text.trimmed().isEmpty())
        Durdur(QStringLiteral("Otel veritabanı bağlantısı tanımlı değil."));
    m_db.open(parseConnectionText(text, m_app.home));
}

HotelDialect HotelConnection::dialect() const {
    // Once open, the engine in use decides, so a connection text edited since cannot produce
    // statements for the wrong engine.
    if (m_db.isOpen())
        return HotelDialect(m_db.parameters().engine);
    return HotelDialect(parseConnectionText(hotelConnectionText(m_app), m_app.home).engine);
}

DatabaseConnection& HotelConnection::db() {
    if (!m_db.isOpen())
        open();
    return m_db;
}

} // namespace vardelto
