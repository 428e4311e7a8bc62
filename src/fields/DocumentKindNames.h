#pragma once

#include <QString>

namespace vardelto {

// The document kinds the program knows by itself, as KimlikAdi holds them and the kind choice
// lists them. Taught definitions and zone card kinds go by their own names.
inline const QString kKimlikOnYuz = QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");
inline const QString kKimlikArkaYuz = QStringLiteral("TC Nüfus Cüzdanı-Arka Yüz");
inline const QString kPasaport = QStringLiteral("PASAPORT");
inline const QString kTanimsiz = QStringLiteral("TANIMSIZ");

} // namespace vardelto
