#pragma once

#include "hotel/HotelDialect.h"
#include "records/register/DatabaseConnection.h"

namespace vardelto {

struct AppContext;

// The hotel system's database (dbKorvesta). Its connection text is read from "ConnectionStr" of
// "Otel Veritabani" at every open, so a text changed in the file takes effect at the next one.
// Use on one thread.
class HotelConnection {
public:
    explicit HotelConnection(AppContext& app);

    AppContext& app() { return m_app; }
    // Connects with the text the settings hold now; VardeltoError when it is empty or the
    // database cannot be reached.
    void open();
    void close() { m_db.close(); }
    // The connection, opened first when it is not.
    DatabaseConnection& db();
    // The dialect of the open connection, or of the text it will open with: statements are
    // often built before the first use opens it.
    HotelDialect dialect() const;

private:
    AppContext& m_app;
    DatabaseConnection m_db;
};

} // namespace vardelto
