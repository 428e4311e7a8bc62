/*
 * Holds the fixed data from which CommandBar builds its tabs, groups, buttons and menus. Small
 * helpers turn each row into a CommandInfo of the right kind, and three accessors return lists
 * that are built on first use and then live until the program ends. The lists refer to each other
 * by plain text: rows name their tab as commandTabs spells it, drop-down rows name their owner,
 * and the application menu names its commands. Nothing here checks these links, so a renamed entry
 * has to be changed everywhere it is used.
 */
#include "shell/CommandTable.h"

namespace vardelto {

using namespace Qt::StringLiterals;

namespace {

using K = CommandKind;

// The braces fill CommandInfo by position, here and in the helpers below, so a field added or
// moved in the struct has to be followed in each of them.
CommandInfo command(const QString& tab, const QString& group, const QString& name,
                    const QString& caption, const QKeySequence& key = {}) {
    return {tab, group, name, caption, key, K::Button, {}, false};
}

// Toggles take no key. The last argument is the state at start-up; cbHizli is the one row that
// starts on.
CommandInfo toggle(const QString& tab, const QString& group, const QString& name,
                   const QString& caption, bool on = false) {
    return {tab, group, name, caption, {}, K::Toggle, {}, on};
}

// A choice row gives just the place, name and caption of the list; its entries are not part of the
// table.
CommandInfo choice(const QString& tab, const QString& group, const QString& name,
                   const QString& caption) {
    return {tab, group, name, caption, {}, K::Choice, {}, false};
}

// A command of owner's drop-down; with a group it stands on the group too.
CommandInfo menuCommand(const QString& tab, const QString& group, const QString& name,
                        const QString& caption, const QString& owner,
                        const QKeySequence& key = {}) {
    // BBDosyadanSec, with a group, gets a button and an entry in SBTara's menu; mnuAktarB2, with
    // an empty group, gets the entry in LBAktar's menu alone.
    return {tab, group, name, caption, key, K::Button, owner, false};
}

// An on/off entry for a drop-down, used for mnuKameradan under SBTara; it always starts off.
CommandInfo menuToggle(const QString& tab, const QString& group, const QString& name,
                       const QString& caption, const QString& owner) {
    return {tab, group, name, caption, {}, K::Toggle, owner, false};
}

} // namespace

// CommandBar finds a row's page by this exact text, so a tab used in commandTable must also appear
// here.
const QList<QString>& commandTabs() {
    static const QList<QString> tabs = {u"İşlemler"_s, u"Tanımlamalar"_s, u"Yardım"_s};
    return tabs;
}

// Row order is layout. Within a group each row takes the next grid slot, three to a column:
// SBTara, BBDosyadanSec and SBKaydet fill the first column and LBAktar opens the second, while
// mnuAktarB2, having no group, takes no slot. Groups are numbered by first appearance, so "Filtre"
// is VardeltoRibbonGroup3, and a new group placed before it would change that name. An owner's row
// has to come before the rows of its drop-down.
const QList<CommandInfo>& commandTable() {
    const QString work = u"İşlemler"_s;
    const QString defs = u"Tanımlamalar"_s;
    // The same text serves as tab and as group title; pages and groups are kept in separate
    // hashes, so the two do not clash.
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
        command(work, scan, u"SBTara"_s, u"&Tara"_s, QKeySequence(Qt::Key_F2)),
        menuToggle(work, {}, u"mnuKameradan"_s, u"Kameradan Tara"_s, u"SBTara"_s),
        menuCommand(work, scan, u"BBDosyadanSec"_s, u"&Dosyadan Seç"_s, u"SBTara"_s,
                    QKeySequence(Qt::CTRL | Qt::Key_O)),
        command(work, scan, u"SBKaydet"_s, u"Kaydet"_s, QKeySequence(Qt::CTRL | Qt::Key_F2)),
        command(work, scan, u"LBAktar"_s, u"Aktar"_s, QKeySequence(Qt::Key_F3)),
        menuCommand(work, {}, u"mnuAktarB2"_s, u"Aktar 2"_s, u"LBAktar"_s),
        command(work, scan, u"LblAktar2"_s, u"Aktar 2"_s),
        command(work, scan, u"SBAra"_s, u"Yazdır"_s, QKeySequence(Qt::Key_F4)),
        command(work, scan, u"LBTemizle"_s, u"Temizle"_s, QKeySequence(Qt::Key_F5)),
        command(work, scan, u"BtnKKart"_s, u"Ek Kartlar"_s),
        toggle(work, scan, u"bbSadeceKaydet"_s, u"Sadece Kaydet"_s),
        toggle(work, scan, u"bbototani"_s, u"Otomatik Tanı"_s),
        command(work, preview, u"SBSadeceOCR"_s, u"Tekrar &Oku"_s, QKeySequence(Qt::Key_F6)),
        command(work, preview, u"SBZoom"_s, u"Ekrana Sığdır"_s),
        command(work, preview, u"SBRotate"_s, u"Resmi Döndür"_s),
        command(work, preview, u"sbCrop"_s, u"Resmi Kırp"_s),
        toggle(work, filter, u"bbSadeceAktarilacaklar"_s, u"Sadece Aktarılacaklar"_s),
        toggle(work, filter, u"bbAktarRenkli"_s, u"Aktarılacaklar Renkli "_s),
        toggle(work, filter, u"bbSilinenler"_s, u"Silinenleri Göster"_s),
        command(work, program, u"LBKapat"_s, u"Kapat"_s, QKeySequence(Qt::Key_F11)),
        command(defs, definitions, u"SBAyar"_s, u"Genel Ayarlar"_s),
        command(defs, definitions, u"SBYazdirDesign"_s, u"Çıktı Dizaynı"_s),
        command(defs, definitions, u"bbDBBag"_s, u"DB Bağlantısı"_s),
        menuCommand(defs, {}, u"mnuDBAktar"_s, u"Veritabanı Aktar"_s, u"bbDBBag"_s),
        menuCommand(defs, {}, u"mnuImport"_s, u"Dış Dosyadan İçeri Aktar"_s, u"bbDBBag"_s),
        menuCommand(defs, {}, u"mnuChangeArv"_s, u"Arşiv Yolunu Değiştir"_s, u"bbDBBag"_s),
        menuCommand(defs, {}, u"mnuBakimYap"_s, u"Bakım Yap"_s, u"bbDBBag"_s),
        menuCommand(defs, {}, u"mnuMailDB"_s, u"Mail List DB Seç"_s, u"bbDBBag"_s),
        command(defs, definitions, u"sbDBBaglanti"_s, u"Otel DB Bağlantısı"_s),
        command(defs, definitions, u"sbGonderilecekForm"_s, u"Gönderilecek Form"_s),
        command(defs, definitions, u"sbSifreBelirle"_s, u"Şifre Belirle"_s),
        toggle(defs, mode, u"cbHizli"_s, u"Hızlı Mod Aktif"_s, true),
        toggle(defs, mode, u"bbTanit"_s, u"Form Tanıt"_s),
        toggle(defs, mode, u"cbOdaNoSor"_s, u"OdaNo Sor"_s),
        toggle(defs, mode, u"cbEksik"_s, u"Eksikler Renkli"_s),
        toggle(defs, mode, u"bbSadeceEksikler"_s, u"Sadece Eksikleri Göster"_s),
        toggle(defs, mode, u"bbScanner"_s, u"Scanner Kontrol"_s),
        command(defs, mode, u"mnuTusDizini"_s, u"Tuş Dizini Algıla"_s),
        choice(defs, look, u"mnuSkins"_s, u"Tema"_s),
        toggle(defs, look, u"cbTema"_s, u"Her Gün Yeni Bir Tema"_s),
        choice(defs, look, u"mnuLang"_s, u"Lang "_s),
        command(help, help, u"bbKlavuz"_s, u"Kullanma Klavuzu"_s),
        command(help, help, u"bbEgitimFilmi"_s, u"Eğitim Filmi"_s),
        command(help, help, u"bbSonGuncelleme"_s, u"Son Güncellemeler"_s),
        command(help, help, u"bbDestek"_s, u"www.vardelto.com"_s),
        command(help, help, u"bbOnline"_s, u"Online Destek Hattı"_s),
        command(help, help, u"bbEmail"_s, u"Görüşlerinizi İletin"_s),
        command({}, {}, u"dxBarButton1"_s, u"Tanımlamalar"_s),
        command({}, {}, u"dxBarButton5"_s, u"Programı Kapat"_s),
    };
    return table;
}

// The three help commands also have buttons on the "Yardım" tab. dxBarButton1 and dxBarButton5
// have neither tab nor group, so this menu is the one place that shows them.
const QList<QString>& applicationMenuCommands() {
    static const QList<QString> names = {u"bbKlavuz"_s, u"bbEgitimFilmi"_s, u"bbSonGuncelleme"_s,
                                         u"dxBarButton1"_s, u"dxBarButton5"_s};
    return names;
}

} // namespace vardelto
