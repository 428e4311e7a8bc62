#include "shell/HandOverText.h"

namespace vardelto {

QString handOverText(const QStringList& arguments) {
    const QString first = arguments.value(0);
    const QString front = QStringLiteral("ONYUZ");
    const QString back = QStringLiteral("ARKAYUZ");
    const qsizetype slash = first.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        // Scanner button software passes "ONYUZ/<file>" or "ARKAYUZ/<file>" as one argument.
        const QString afterSlash = first.mid(slash + 1);
        if (first.contains(back))
            return QStringLiteral(":ARKA:") + afterSlash;
        if (first.contains(front))
            return QStringLiteral(":ON:") + afterSlash;
        return first;
    }
    if (first == back)
        return QStringLiteral(":ARKA:") + arguments.value(1);
    if (first == front)
        return QStringLiteral(":ON:") + arguments.value(1);
    return first;
}

} // namespace vardelto
