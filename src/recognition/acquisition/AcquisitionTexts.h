#pragma once

#include <QString>

namespace vardelto::acquisitionTexts {

// The texts of scanning, the scanner check and image files, as the person at the desk reads
// them. Some end in a blank on purpose.
inline QString scanning() {
    return QStringLiteral("Kimlik Taranıyor...");
}
inline QString chooseScannerFirst() {
    return QStringLiteral("Lütfen Önce Tarayıcıyı Seçiniz");
}
inline QString noScanner() {
    return QStringLiteral("Bağlı Tarayıcı Bulunamadı!");
}
inline QString scannerNotInstalled(const QString& name) {
    return name + QStringLiteral(" Adlı Tarayıcı Yüklü Değil ! Lütfen Önce Yükleyiniz.");
}
inline QString scanCancelled() {
    return QStringLiteral("Tarama iptal edildi.");
}
inline QString scanFailed(const QString& reason) {
    return QStringLiteral("Tarama başarısız: %1").arg(reason);
}
inline QString checkSucceeded() {
    return QStringLiteral("Scanner Kontrolü Başarılı ");
}
inline QString checkFailed() {
    return QStringLiteral("Scanner Kontrolü Başarısız ; Lütfen Kapatıp Açınız ");
}
inline QString imageLoaded() {
    return QStringLiteral("Resim Yüklendi...");
}
inline QString imageNotFound() {
    return QStringLiteral("Resim Bulunamadı...");
}

} // namespace vardelto::acquisitionTexts
