/*
 * Converts a control's path between its text and its list of positions; pathText({2, 1, 4}) gives
 * "2;1;4", and ParseStringToList followed by pathPositions leads back.
 */
#include "transfer/WindowPath.h"

namespace vardelto {

QStringList ParseStringToList(const QString& ps) {
    // Every ";" ends an element of the text with one ";" appended: the plain split.
    return ps.split(u';');
}

int pathElementValue(const QString& element) {
    qsizetype digits = element.startsWith(u'-') || element.startsWith(u'+') ? 1 : 0;
    if (digits == element.size())
        return 0;
    // Checked by hand because toInt would also accept surrounding blanks; " 2" counts as 0 here.
    for (qsizetype i = digits; i < element.size(); ++i) {
        if (element[i] < u'0' || element[i] > u'9')
            return 0;
    }
    bool ok = false;
    const int value = element.toInt(&ok);
    // A number too large for int passes the digit check but fails here, and counts as 0.
    return ok ? value : 0;
}

QList<int> pathPositions(const QStringList& elements) {
    QList<int> positions;
    positions.reserve(elements.size());
    for (const QString& element : elements)
        positions << pathElementValue(element);
    return positions;
}

QString pathText(const QList<int>& positions) {
    QStringList parts;
    for (int position : positions)
        parts << QString::number(position);
    return parts.join(u';');
}

} // namespace vardelto
