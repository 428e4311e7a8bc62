#include "shell/CommandTable.h"

namespace vardelto {

using namespace Qt::StringLiterals;

const QList<QString>& commandTabs() {
    static const QList<QString> tabs = {u"İşlemler"_s, u"Tanımlamalar"_s, u"Yardım"_s};
    return tabs;
}

const QList<CommandInfo>& commandTable() {
    using K = CommandKind;
    const QString work = u"İşlemler"_s;
    const QString defs = u"Tanımlamalar"_s;
    const QString help = u"Yardım"_s;
    const QString scan = u"Tarama İşlemleri"_s;
    const QString preview = u"Kimlik Önizleme"_s;
    const QString filter = u"Filtre"_s;
    const QString program = u"Program"_s;
    const QString definitions = u"Tanımlar"_s;
    const QString mode = u"Çalışma Modu"_s;
    const QString look = u"Görünüm"_s;
    // Captions keep their odd blanks: language files key on them as they stand.
    static const QList<CommandInfo> table = {
        {work, scan, u"SBTara"_s, u"&Tara"_s, QKeySequence(Qt::Key_F2), K::Button, {}, false},
        {work, {}, u"mnuKameradan"_s, u"Kameradan Tara"_s, {}, K::Toggle, u"SBTara"_s, false},
        {work, scan, u"BBDosyadanSec"_s, u"&Dosyadan Seç"_s, {}, K::Toggle, u"SBTara"_s, false},
        {work,
         scan,
         u"SBKaydet"_s,
         u"Kaydet"_s,
         QKeySequence(Qt::CTRL | Qt::Key_F2),
         K::Button,
         {},
         false},
        {work, scan, u"LBAktar"_s, u"Aktar"_s, QKeySequence(Qt::Key_F3), K::Button, {}, false},
        {work, {}, u"mnuAktarB2"_s, u"Aktar 2"_s, {}, K::Button, u"LBAktar"_s, false},
        {work, scan, u"LblAktar2"_s, u"Aktar 2"_s, {}, K::Button, {}, false},
        {work, scan, u"SBAra"_s, u"Yazdır"_s, QKeySequence(Qt::Key_F4), K::Button, {}, false},
        {work, scan, u"LBTemizle"_s, u"Temizle"_s, QKeySequence(Qt::Key_F5), K::Button, {}, false},
        {work, scan, u"BtnKKart"_s, u"Ek Kartlar"_s, {}, K::Button, {}, false},
        {work, scan, u"bbSadeceKaydet"_s, u"Sadece Kaydet"_s, {}, K::Toggle, {}, false},
        {work, scan, u"bbototani"_s, u"Otomatik Tanı"_s, {}, K::Toggle, {}, false},
        {work,
         preview,
         u"SBSadeceOCR"_s,
         u"Tekrar &Oku"_s,
         QKeySequence(Qt::Key_F6),
         K::Button,
         {},
         false},
        {work, preview, u"SBZoom"_s, u"Ekrana Sığdır"_s, {}, K::Button, {}, false},
        {work, preview, u"SBRotate"_s, u"Resmi Döndür"_s, {}, K::Button, {}, false},
        {work, preview, u"sbCrop"_s, u"Resmi Kırp"_s, {}, K::Button, {}, false},
        {work,
         filter,
         u"bbSadeceAktarilacaklar"_s,
         u"Sadece Aktarılacaklar"_s,
         {},
         K::Toggle,
         {},
         false},
        {work, filter, u"bbAktarRenkli"_s, u"Aktarılacaklar Renkli "_s, {}, K::Toggle, {}, false},
        {work, filter, u"bbSilinenler"_s, u"Silinenleri Göster"_s, {}, K::Toggle, {}, false},
        {work, program, u"LBKapat"_s, u"Kapat"_s, QKeySequence(Qt::Key_F11), K::Button, {}, false},

        {defs, definitions, u"SBAyar"_s, u"Genel Ayarlar"_s, {}, K::Button, {}, false},
        {defs, definitions, u"SBYazdirDesign"_s, u"Çıktı Dizaynı"_s, {}, K::Button, {}, false},
        {defs, definitions, u"bbDBBag"_s, u"DB Bağlantısı"_s, {}, K::Button, {}, false},
        {defs, {}, u"mnuDBAktar"_s, u"Veritabanı Aktar"_s, {}, K::Button, u"bbDBBag"_s, false},
        {defs,
         {},
         u"mnuImport"_s,
         u"Dış Dosyadan İçeri Aktar"_s,
         {},
         K::Button,
         u"bbDBBag"_s,
         false},
        {defs,
         {},
         u"mnuChangeArv"_s,
         u"Arşiv Yolunu Değiştir"_s,
         {},
         K::Button,
         u"bbDBBag"_s,
         false},
        {defs, {}, u"mnuBakimYap"_s, u"Bakım Yap"_s, {}, K::Button, u"bbDBBag"_s, false},
        {defs, {}, u"mnuMailDB"_s, u"Mail List DB Seç"_s, {}, K::Button, u"bbDBBag"_s, false},
        {defs, definitions, u"sbDBBaglanti"_s, u"Otel DB Bağlantısı"_s, {}, K::Button, {}, false},
        {defs,
         definitions,
         u"sbGonderilecekForm"_s,
         u"Gönderilecek Form"_s,
         {},
         K::Button,
         {},
         false},
        {defs, mode, u"cbHizli"_s, u"Hızlı Mod Aktif"_s, {}, K::Toggle, {}, true},
        {defs, mode, u"bbTanit"_s, u"Form Tanıt"_s, {}, K::Toggle, {}, false},
        {defs, mode, u"cbOdaNoSor"_s, u"OdaNo Sor"_s, {}, K::Toggle, {}, false},
        {defs, mode, u"cbEksik"_s, u"Eksikler Renkli"_s, {}, K::Toggle, {}, false},
        {defs, mode, u"bbSadeceEksikler"_s, u"Sadece Eksikleri Göster"_s, {}, K::Toggle, {}, false},
        {defs, mode, u"bbScanner"_s, u"Scanner Kontrol"_s, {}, K::Toggle, {}, false},
        {defs, mode, u"mnuTusDizini"_s, u"Tuş Dizini Algıla"_s, {}, K::Button, {}, false},
        {defs, look, u"mnuSkins"_s, u"Tema"_s, {}, K::Choice, {}, false},
        {defs, look, u"cbTema"_s, u"Her Gün Yeni Bir Tema"_s, {}, K::Toggle, {}, false},
        {defs, look, u"mnuLang"_s, u"Lang "_s, {}, K::Choice, {}, false},

        {help, help, u"bbKlavuz"_s, u"Kullanma Klavuzu"_s, {}, K::Button, {}, false},
        {help, help, u"bbEgitimFilmi"_s, u"Eğitim Filmi"_s, {}, K::Button, {}, false},
        {help, help, u"bbSonGuncelleme"_s, u"Son Güncellemeler"_s, {}, K::Button, {}, false},
        {help, help, u"bbDestek"_s, u"www.vardelto.com"_s, {}, K::Button, {}, false},
        {help, help, u"bbOnline"_s, u"Online Destek Hattı"_s, {}, K::Button, {}, false},
        {help, help, u"bbEmail"_s, u"Görüşlerinizi İletin"_s, {}, K::Button, {}, false},

        {{}, {}, u"dxBarButton1"_s, u"Tanımlamalar"_s, {}, K::Button, {}, false},
        {{}, {}, u"dxBarButton5"_s, u"Programı Kapat"_s, {}, K::Button, {}, false},
    };
    return table;
}

const QList<QString>& applicationMenuCommands() {
    static const QList<QString> names = {u"bbKlavuz"_s, u"bbEgitimFilmi"_s, u"bbSonGuncelleme"_s,
                                         u"dxBarButton1"_s, u"dxBarButton5"_s};
    return names;
}

} // namespace vardelto
