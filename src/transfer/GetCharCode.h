#pragma once

#include <QChar>

namespace vardelto {

// The character the keystroke-message method sends for c: a–z as capitals when
// BuyukHarfeDonustur is on, unless IlkHarfBuyukDigerleriKucukDegistir leaves the casing to the
// field rules.
QChar GetCharCode(QChar c, bool BuyukHarfeDonustur, bool IlkHarfBuyukDigerleriKucukDegistir);

} // namespace vardelto
