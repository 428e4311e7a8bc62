#pragma once

namespace vardelto {

class ConnectionChooser;
class FieldSet;
class HotelConnection;

// "Bilgileri Güncelle": runs "Konaklama Bilgi Sql" with each ":NAME" parameter bound to the
// shown record's field of that name, and writes every result column named after a field into
// that field. Without a hotel connection text the connection dialog comes first. A parameter
// without a field is reported and stays NULL; no row is reported too. True when a row came.
bool btnOtelBilgiClick(HotelConnection& hotel, FieldSet& record, ConnectionChooser& chooser);

} // namespace vardelto
