/*
 * Answers for a person who is not there: texts go to stderr as UTF-8, questions with the refusal
 * they get in brackets, and the call returns at once instead of waiting.
 */
#include "core/Dialogs.h"

#include <cstdio>

namespace vardelto {

void NonInteractiveDialogs::ShowMessage(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

bool NonInteractiveDialogs::Confirm(const QString& text) {
    std::fprintf(stderr, "%s [Hayır]\n", text.toUtf8().constData());
    return false;
}

// The proposal in the third argument is left as it was, so only the false result tells the caller
// that nothing was entered.
bool NonInteractiveDialogs::InputQuery(const QString&, const QString& prompt, QString&) {
    std::fprintf(stderr, "%s [Vazgeç]\n", prompt.toUtf8().constData());
    return false;
}

std::optional<QString> NonInteractiveDialogs::chooseDocumentKind(const DocumentKindQuestion&) {
    std::fprintf(stderr, "%s [Vazgeç]\n", "Lütfen okunacak kimliği seçiniz veya yazınız");
    return std::nullopt;
}

std::optional<QString> NonInteractiveDialogs::pickImageFile() {
    std::fprintf(stderr, "Resim dosyası seçilemez: dosyayı komutta verin [Vazgeç]\n");
    return std::nullopt;
}

// The settings live in Vardelto.Ini beside the program; a script edits it there.
void NonInteractiveDialogs::openSettingsDialog() {}

} // namespace vardelto
