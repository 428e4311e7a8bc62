/*
 * Turns the command line into a CliArguments, or into an empty result with a message in error, and
 * holds the usage text. parseCliArguments walks the words once, trying the options before plain
 * words; checkCommand then judges the combination, and the --back rule comes last. The helpers
 * report through the one error string, which has to be empty on entry: any text in it counts as a
 * failure.
 */
#include "cli/CliArguments.h"

namespace vardelto::cli {

namespace {

// Matched by exact case. A command added here needs its own rule in checkCommand, which otherwise
// lets any number of files through.
const QStringList kCommands = {QStringLiteral("read"),       QStringLiteral("scan"),
                               QStringLiteral("list"),       QStringLiteral("show"),
                               QStringLiteral("import-mdb"), QStringLiteral("sifre-ata")};

// The value of an option given as "--name VALUE" or "--name=VALUE"; empty optional when the
// word is not that option.
std::optional<QString> optionValue(const QStringList& arguments, qsizetype& i, const QString& name,
                                   const QString& what, QString& error) {
    const QString& word = arguments[i];
    // Only the "=" right after the name separates: "--home=a=b" gives "a=b", and "--home=" gives
    // an empty value that still counts as found.
    if (word.startsWith(name + QLatin1Char('=')))
        return word.mid(name.size() + 1);
    if (word != name)
        return std::nullopt;
    // Moves the caller's index onto the value, so its loop steps past it. The next word is taken
    // whatever it looks like, even one beginning with "--".
    if (++i >= arguments.size()) {
        error = QStringLiteral("%1 için %2 verilmedi.").arg(name, what);
        // An empty string and not nullopt, which would send the caller on to try the word as
        // another option; the error text is what marks the failure.
        return QString();
    }
    return arguments[i];
}

bool readDay(const QString& text, const QString& option, QDate& day, QString& error) {
    // A day that does not exist, such as 2024-02-30, comes back invalid and is refused like a
    // wrong format.
    day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        error = QStringLiteral("%1 YYYY-AA-GG biçiminde bir tarih bekler: %2").arg(option, text);
    return day.isValid();
}

// Tests options foreign to the command first, then the number of files. Every path that reaches a
// closing return answers by whether error is still empty.
bool checkCommand(const CliArguments& parsed, QString& error) {
    const QString& command = parsed.command;
    // A valid date means the option was given, since readDay refuses invalid ones.
    const bool listOptions = parsed.from.isValid() || parsed.to.isValid() || parsed.deleted;
    if (listOptions && command != QLatin1String("list")) {
        error = QStringLiteral("--from, --to ve --deleted yalnızca list ile kullanılır.");
        return false;
    }
    // Exactly one target is wanted: "--kullanici A --yonetici" counts 2 and is refused, as is 0.
    const int targets = (parsed.userCode.isEmpty() ? 0 : 1) + (parsed.adminGate ? 1 : 0) +
                        (parsed.printGate ? 1 : 0);
    if (command == QLatin1String("sifre-ata")) {
        if (targets != 1 || !parsed.files.isEmpty())
            error =
                QStringLiteral("sifre-ata --kullanici KOD, --yonetici veya --yazdir "
                               "seçeneklerinden birini bekler; şifre standart girişten okunur.");
        return error.isEmpty();
    }
    // sifre-ata has already returned, so a target here belongs to another command.
    if (targets > 0) {
        error = QStringLiteral("--kullanici, --yonetici ve --yazdir yalnızca sifre-ata ile "
                               "kullanılır.");
        return false;
    }
    if (parsed.save && command != QLatin1String("read") && command != QLatin1String("scan")) {
        error = QStringLiteral("--save yalnızca read ve scan ile kullanılır.");
        return false;
    }
    // For show, toInt gives 0 for text that is no number, so "show abc" fails just as "show 0"
    // does.
    if (command == QLatin1String("read") && (parsed.files.isEmpty() || parsed.files.size() > 2))
        error = QStringLiteral("read bir veya iki resim dosyası bekler.");
    else if (command == QLatin1String("scan") && !parsed.files.isEmpty())
        error = QStringLiteral("scan dosya almaz; sayfalar tarayıcıdan gelir.");
    else if (command == QLatin1String("list") && !parsed.files.isEmpty())
        error = QStringLiteral("list dosya almaz.");
    else if (command == QLatin1String("show") &&
             (parsed.files.size() != 1 || parsed.files.first().toInt() <= 0))
        error = QStringLiteral("show bir kayıt numarası bekler.");
    else if (command == QLatin1String("import-mdb") && parsed.files.size() != 1)
        error = QStringLiteral("import-mdb bir Access (.mdb) dosyası bekler.");
    return error.isEmpty();
}

} // namespace

// Nothing ties this text to kCommands or to the options parsed below; a change there has to be
// carried over by hand.
QString usageText() {
    return QStringLiteral(
        "Kullanım: vardelto-cli [--home KLASÖR] KOMUT ...\n"
        "  read [--json] [--save] [--back] DOSYA [DOSYA]\n"
        "                                resim dosyalarını okur; ilk dosya ön "
        "yüz, ikincisi arka yüz;\n"
        "                                --back tek dosyayı arka yüz olarak okur\n"
        "  scan [--json] [--save]        ayarlardaki tarayıcıdan tarar ve okur\n"
        "  --save resimleri arşive, kaydı kayıt defterine yazar\n"
        "  list [--from YYYY-AA-GG] [--to YYYY-AA-GG] [--deleted] [--json]\n"
        "                                kayıtları listeler (varsayılan: bugün)\n"
        "  show NUMARA [--json]          bir kaydı gösterir\n"
        "  import-mdb DOSYA              eski Access kayıt defterini aktarır\n"
        "  sifre-ata --kullanici KOD | --yonetici | --yazdir\n"
        "                                yerel kullanıcının, yönetici veya yazdırma "
        "şifresini\n"
        "                                standart girişten okuyup özetlenmiş olarak yazar\n"
        "  --json sonucu JSON olarak yazar\n"
        "  --home ayarların ve kayıtların bulunduğu klasör\n"
        "  -- seçeneklerin sonu: ardından gelen her sözcük dosya adıdır\n");
}

std::optional<CliArguments> parseCliArguments(const QStringList& arguments, QString& error) {
    CliArguments parsed;
    // The first plain word names the command, the others are its files.
    const auto takeWord = [&parsed, &error](const QString& word) {
        // Once the command is set, even a command's name is a file: "read list" reads a file
        // called list.
        if (!parsed.command.isEmpty()) {
            parsed.files << word;
        } else if (kCommands.contains(word)) {
            parsed.command = word;
        } else {
            error = QStringLiteral("Bilinmeyen komut: %1").arg(word);
            return false;
        }
        return true;
    };
    // After "--" every word is plain, so a file may begin with "--".
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        // The command itself may still come after "--", and a second "--" is then an ordinary
        // word.
        if (optionsEnded) {
            if (!takeWord(word))
                return std::nullopt;
        } else if (word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (auto home = optionValue(arguments, i, QStringLiteral("--home"),
                                           QStringLiteral("klasör"), error)) {
            // A missing value needs no test here; the error check at the loop's end catches it.
            parsed.home = *home;
        } else if (auto from = optionValue(arguments, i, QStringLiteral("--from"),
                                           QStringLiteral("tarih"), error)) {
            // error is looked at first, so that the message about a missing value is not replaced
            // by readDay's about a bad date.
            if (!error.isEmpty() || !readDay(*from, QStringLiteral("--from"), parsed.from, error))
                return std::nullopt;
        } else if (auto to = optionValue(arguments, i, QStringLiteral("--to"),
                                         QStringLiteral("tarih"), error)) {
            if (!error.isEmpty() || !readDay(*to, QStringLiteral("--to"), parsed.to, error))
                return std::nullopt;
        } else if (auto code = optionValue(arguments, i, QStringLiteral("--kullanici"),
                                           QStringLiteral("kullanıcı kodu"), error)) {
            parsed.userCode = *code;
            // "--kullanici=" gets this far with an empty code, which checkCommand would take for
            // an option not given.
            if (error.isEmpty() && code->isEmpty())
                error = QStringLiteral("--kullanici için kullanıcı kodu verilmedi.");
        } else if (word == QLatin1String("--yonetici")) {
            parsed.adminGate = true;
        } else if (word == QLatin1String("--yazdir")) {
            parsed.printGate = true;
        } else if (word == QLatin1String("--json")) {
            parsed.json = true;
        } else if (word == QLatin1String("--deleted")) {
            parsed.deleted = true;
        } else if (word == QLatin1String("--save")) {
            parsed.save = true;
        } else if (word == QLatin1String("--back")) {
            parsed.back = true;
        } else if (word.startsWith(QLatin1String("--"))) {
            // Has to follow all known options. A word with a single dash is not caught and goes to
            // takeWord as a plain word.
            error = QStringLiteral("Bilinmeyen seçenek: %1").arg(word);
            return std::nullopt;
        } else if (!takeWord(word)) {
            return std::nullopt;
        }
        if (!error.isEmpty())
            return std::nullopt;
    }
    if (parsed.command.isEmpty()) {
        error = QStringLiteral("Komut verilmedi.");
        return std::nullopt;
    }
    if (!checkCommand(parsed, error))
        return std::nullopt;
    // Two files already mean front and back, so "read --back a b" passes checkCommand but is
    // refused here.
    if (parsed.back && (parsed.command != QLatin1String("read") || parsed.files.size() != 1)) {
        error = QStringLiteral("--back tek bir resim dosyası bekler.");
        return std::nullopt;
    }
    return parsed;
}

} // namespace vardelto::cli
