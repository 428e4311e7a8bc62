#include "cli/CliArguments.h"

namespace vardelto::cli {

namespace {

const QStringList kCommands = {QStringLiteral("read")};

} // namespace

QString usageText() {
    return QStringLiteral(
        "Kullanım: vardelto-cli [--home KLASÖR] read [--json] [--back] DOSYA [DOSYA]\n"
        "  read   resim dosyalarını okur; ilk dosya ön yüz, ikincisi arka yüz\n"
        "  --back tek dosyayı arka yüz olarak okur\n"
        "  --json sonucu tek bir JSON nesnesi olarak yazar\n"
        "  --home ayarların ve kayıtların bulunduğu klasör\n");
}

std::optional<CliArguments> parseCliArguments(const QStringList& arguments, QString& error) {
    CliArguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--home")) {
            if (++i >= arguments.size()) {
                error = QStringLiteral("--home için klasör verilmedi.");
                return std::nullopt;
            }
            parsed.home = arguments[i];
        } else if (word.startsWith(QLatin1String("--home="))) {
            parsed.home = word.mid(7);
        } else if (word == QLatin1String("--json")) {
            parsed.json = true;
        } else if (word == QLatin1String("--back")) {
            parsed.back = true;
        } else if (word.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("Bilinmeyen seçenek: %1").arg(word);
            return std::nullopt;
        } else if (parsed.command.isEmpty()) {
            if (!kCommands.contains(word)) {
                error = QStringLiteral("Bilinmeyen komut: %1").arg(word);
                return std::nullopt;
            }
            parsed.command = word;
        } else {
            parsed.files << word;
        }
    }
    if (parsed.command.isEmpty()) {
        error = QStringLiteral("Komut verilmedi.");
        return std::nullopt;
    }
    if (parsed.command == QLatin1String("read") &&
        (parsed.files.isEmpty() || parsed.files.size() > 2)) {
        error = QStringLiteral("read bir veya iki resim dosyası bekler.");
        return std::nullopt;
    }
    if (parsed.back && parsed.files.size() != 1) {
        error = QStringLiteral("--back tek bir resim dosyası bekler.");
        return std::nullopt;
    }
    return parsed;
}

} // namespace vardelto::cli
