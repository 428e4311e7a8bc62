#include "shell/HandOverText.h"

namespace vardelto {

namespace {

const QString kFront = QStringLiteral("ONYUZ");
const QString kBack = QStringLiteral("ARKAYUZ");

// An empty image stays empty: it asks the running program to scan. Not QDir's own resolving:
// it takes a name beginning with ":" for one of Qt's resources and leaves it as it is.
QString absoluteImage(const QString& image, const QDir& workingFolder) {
    if (image.isEmpty() || image.startsWith(QLatin1Char('/')))
        return image;
    QString folder = workingFolder.absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + image;
}

QString marker(const QString& page) {
    return page == kBack ? QStringLiteral(":ARKA:") : QStringLiteral(":ON:");
}

} // namespace

QString handOverText(const QStringList& arguments, const QDir& workingFolder) {
    const QString first = arguments.value(0);
    for (const QString& page : {kBack, kFront}) {
        // Scanner button software passes "ONYUZ/<image>" or "ARKAYUZ/<image>" as one argument.
        if (first.startsWith(page + QLatin1Char('/')))
            return marker(page) + absoluteImage(first.mid(page.size() + 1), workingFolder);
        if (first == page)
            return marker(page) + absoluteImage(arguments.value(1), workingFolder);
    }
    return absoluteImage(first, workingFolder);
}

} // namespace vardelto
