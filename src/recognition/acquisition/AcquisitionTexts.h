#pragma once

#include <QSize>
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
// A page larger than the program reads, made smaller on load.
inline QString imageScaledDown(QSize original, QSize loaded, int effectiveDpi) {
    return QStringLiteral("Resim küçültülerek yüklendi: %1×%2 yerine %3×%4 piksel, %5 dpi")
        .arg(original.width())
        .arg(original.height())
        .arg(loaded.width())
        .arg(loaded.height())
        .arg(effectiveDpi);
}

// A picture whose file ends before its data does: what it shows may be missing a part.
inline QString imageCutShort(const QString& fileName) {
    return QStringLiteral("Resim dosyası eksik veya bozuk: %1. Sayfanın bir kısmı okunamamış "
                          "olabilir; alanları belgeyle karşılaştırın.")
        .arg(fileName);
}

} // namespace vardelto::acquisitionTexts
