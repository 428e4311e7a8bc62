#pragma once

#include <QString>

namespace vardelto {

struct AppContext;
class RegisterModule;

// The connection dialog: provider, server, database and credentials, with a test of the
// connection. Implemented by the records subsystem's Qt dialog; tests script it.
class ConnectionChooser {
public:
    virtual ~ConnectionChooser() = default;
    // The chosen connection text, starting from ConStr (a new server text when it is empty);
    // ConStr unchanged when the person cancels.
    virtual QString DbSec(const QString& ConStr) = 0;
};

// "DB Bağlantısı": chooses the register's connection, writes it to "Connection String" when
// it is not empty and connects with it; a server database gets its KIMLIK table there.
void VeriTabaniTanimla(RegisterModule& module, ConnectionChooser& chooser);

// "Otel DB Bağlantısı" and "Mail List DB Seç": choose the hotel and the mail-list connections,
// kept in the settings record and written to their keys when not empty.
void OtelVeriTabaniTanimla(AppContext& app, ConnectionChooser& chooser);
void MailListVeriTabaniTanimla(AppContext& app, ConnectionChooser& chooser);

// The texts the hotel and mail-list connections use at every connect: the hotel's key as it
// stands now; the mail list's own text, or the register's when it has none.
QString hotelConnectionText(AppContext& app);
QString mailListConnectionText(AppContext& app);

} // namespace vardelto
