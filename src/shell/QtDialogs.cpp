/*
 * Answers the program logic's questions with modal Qt dialogs over the parent window, so the logic
 * itself needs no widgets. Each call blocks until the person has answered, and a cancelled
 * question comes back as false or as an empty optional.
 */
#include "shell/QtDialogs.h"

#include "recognition/ui/KimlikSec.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vardelto {

void QtDialogs::ShowMessage(const QString& text) {
    QMessageBox::information(m_parent, QApplication::applicationName(), text);
}

bool QtDialogs::Confirm(const QString& text) {
    // Cancel, Escape and No all count as false; only Yes confirms.
    return QMessageBox::question(m_parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) ==
           QMessageBox::Yes;
}

bool QtDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, value, &ok);
    // On Cancel the caller's value stays untouched.
    if (ok)
        value = answer;
    return ok;
}

std::optional<QString> QtDialogs::chooseDocumentKind(const DocumentKindQuestion& question) {
    return TFKimlikSec::ask(question, m_parent);
}

std::optional<QString> QtDialogs::pickImageFile() {
    const QString file = QFileDialog::getOpenFileName(
        m_parent, QStringLiteral("Resim Seç"), QString(),
        QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.gif *.webp);;"
                       "Tüm dosyalar (*)"));
    // Qt reports a cancelled dialog as an empty name.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void QtDialogs::openSettingsDialog() {
    // Does nothing until the window has set its command.
    if (m_openSettings)
        m_openSettings();
}

} // namespace vardelto
