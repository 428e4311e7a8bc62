/*
 * Only ASCII letters change, by subtracting 32: 'i' (105) becomes 'I' (73), while 'ş' stays as it
 * is.
 */
#include "transfer/GetCharCode.h"

namespace vardelto {

QChar GetCharCode(QChar c, bool BuyukHarfeDonustur, bool IlkHarfBuyukDigerleriKucukDegistir) {
    if (!IlkHarfBuyukDigerleriKucukDegistir && BuyukHarfeDonustur && c >= u'a' && c <= u'z')
        return QChar(c.unicode() - 32);
    return c;
}

} // namespace vardelto
