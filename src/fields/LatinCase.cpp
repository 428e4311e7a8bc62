/*
 * Changes case by adding or subtracting the fixed distance of 32, one character at a time, so the
 * length stays and "ı" or "İ" passes through.
 */
#include "fields/LatinCase.h"

namespace vardelto {

namespace {
constexpr char16_t kCaseDistance = u'a' - u'A';
}

QChar latinUpper(QChar c) {
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - kCaseDistance) : c;
}

QChar latinLower(QChar c) {
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + kCaseDistance) : c;
}

QString latinUpper(QString s) {
    for (QChar& c : s)
        c = latinUpper(c);
    return s;
}

QString latinLower(QString s) {
    for (QChar& c : s)
        c = latinLower(c);
    return s;
}

} // namespace vardelto
