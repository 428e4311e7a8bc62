#pragma once

#include <QStringView>

namespace vardelto::mrz {

// Whether a zone's state field (issuing state or nationality, fillers included) holds a code
// ICAO 9303 knows: a state's three letters (ISO 3166-1 and codes since withdrawn that documents
// still carry), Germany's "D<<", the codes of organisations, of stateless persons and refugees
// (XXA, XXB, XXC, XXX) and of the specimen state UTO; or no code at all, only fillers.
bool isStateCode(QStringView field);

} // namespace vardelto::mrz
