/*
 * Holds one table, kKeys, that gives each SettingId its section, key name, default text, kind and,
 * where it has one, the Settings member its value goes to. An id is also the index of its row, so
 * settingKey finds a row without searching, and the rows before AcilistaOtomatikYedekleme form the
 * load step while the others are handed out as on-demand keys. The static_asserts below the table
 * check order, count and member types, so a misplaced row stops the build. Nothing here opens a
 * settings file: a row only tells its default and whether a text is allowed.
 */
#include "core/SettingKeys.h"

#include "core/DataFolder.h"
#include "core/Settings.h"

#include <QStringList>

#include <iterator>

namespace vardelto {

namespace {

using Id = SettingId;
// The kind names down to Folder fill the fifth column of the table. A kind fixes the type of
// member a row may point to, which destinationsSuitTheirKinds checks; a Flag needs a bool. Flag
// defaults are written "0" or "1". A setting with a third state needs another kind:
// KopyadirEtiketi, whose key name speaks of 1 and 2 beside its default 0, is a Text row.
constexpr auto Flag = SettingKind::Flag;
// Points to an int, as Integer does, but its rows give no number after the destination:
// MailSmtpPort has just the default text "25". Moving a row between the two kinds passes the type
// check, so the build will not tell that the number has to be added or dropped.
constexpr auto StrictInteger = SettingKind::StrictInteger;
// Each Integer row gives a number after its destination, separate from the default text. The two
// may differ: SendKeysBeklemeSuresi has the text "20" and the number 10, so changing one does not
// change the other.
constexpr auto Integer = SettingKind::Integer;
constexpr auto Real = SettingKind::Real;
// Kept as a QString, whatever the text looks like: ScannerSure has "200", KKartNo "1,16" and
// ButtonDataSil "0". Turning such a row into a number or a flag means changing the type of its
// Settings member too; the check after the table refuses one without the other.
constexpr auto Text = SettingKind::Text;
// Held in a QString like Text. The four Folder defaults, "EkKart/", "Button_Data/JPEG", "Yedek/"
// and "Archive/", are also own folders in LocalPath.cpp, where a Windows path such as
// "D:\Eski\Archive\" becomes the Archive folder of the data folder. With a default renamed here
// alone, such a path would still lead to the old name.
constexpr auto Folder = SettingKind::Folder;
using S = Settings;
// Marks a row whose default is worked out at run time. The text in such a row is not the last
// word: AktarimMetodu shows "4", and defaultFor returns just that, as it does not look at the
// mark. Code that needs the real default has to test for Derived first.
constexpr auto Derived = DefaultSource::Derived;

// The register lives in a SQLite file of the data folder; old files may still name Jet. Paths
// of defaults are relative, so a moved or copied data folder uses its own files.
constexpr const char* kConnectionString = "Provider=SQLite;Data Source=DB/KIMLIK.db";
// Finds the latest stay for one KIMLIKNO: rows are sorted by COUTTARIHI, newest first, and TOP 1
// keeps the first. The test for an empty :EDIT_TCNO keeps a blank number from matching guests
// whose KIMLIKNO is blank. Stays whose ODA begins with T are left out when they start and end on
// the same day; one that ends a day later is kept. The conditions on M and R drop rows without a
// match there, so the LEFT JOINs work as inner joins here.
constexpr const char* kKonaklamaBilgiSql =
    "SELECT TOP 1  R.KNO AS EDIT_REZNO, R.CITARIHI AS EDIT_CITARIHI, R.COUTTARIHI AS "
    "EDIT_COUTTARIHI,R.ODANO EDIT_ODANO,R.ACENTAKODU AS EDIT_ACENTA ,R.VNO AS EDIT_VOUCHER FROM "
    "REZKISI K LEFT JOIN MISAFIR M ON M.MID = K.MID LEFT JOIN RES R ON R.KNO = K.KNO WHERE "
    "(:EDIT_TCNO <> '' AND M.KIMLIKNO = :EDIT_TCNO) AND NOT (LEFT(R.ODA,1) = 'T' AND R.CITARIHI "
    "= R.COUTTARIHI) ORDER BY R.COUTTARIHI DESC";
// {TAB} is a key, a name in square brackets a value to fill in. If the cursor starts in field 1
// and each {TAB} moves one field on, the seven leading ones reach field 8 for PASS_UYRUK;
// BELGETIPI then goes to 9, PASS_NO to 10, TCNO to 11 and SERINO to 12. The four after SERINO skip
// three fields, so PASS_CINSIYET lands in 16. Adding or dropping one {TAB} shifts every later
// value. Three rows share this text: TusDizini, TusDizini2 and KisiyeGoreTusDizini1.
constexpr const char* kTusDizini =
    "{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}[PASS_UYRUK]{TAB}[BELGETIPI]{TAB}[PASS_NO]{TAB}[TCNO]{TAB}"
    "[SERINO]{TAB}{TAB}{TAB}{TAB}[PASS_CINSIYET]{TAB}[DOGUMTARIHI]{TAB}[DOGUMYERI]{TAB}[BABAADI]"
    "{TAB}[ANAADI]{TAB}[PASS_UYRUK]{TAB}[NKO_IL]{TAB}[NKO_ILCE]{TAB}[NKO_MAHALLEKOY]";
// Lists the persons of RES rows with DURUM 'R' whose CITARIHI equals @TARIH, sorted by ODANO and
// name. A person needs a RES row to appear, but the LEFT JOIN keeps one without a MISAFIR row,
// whose DOGUMTARIHI is then NULL. The space that ends a literal is part of the SQL: without the
// one after "INNER JOIN RES ON " the joined text would read "ONRES.KNO".
constexpr const char* kOtelResSql =
    "SELECT ODANO,SIRA,REZKISI.AD,REZKISI.SOYAD,RES.KNO,RES.DURUM, RES.CITARIHI, "
    "RES.COUTTARIHI,REZKISI.REZKISIID,REZKISI.MID , M.DOGUMTARIHI  FROM REZKISI INNER JOIN RES ON "
    "RES.KNO=REZKISI.KNO LEFT JOIN MISAFIR M ON M.MID = REZKISI.MID  WHERE  RES.DURUM='R' AND "
    "RES.CITARIHI=@TARIH ORDER BY ODANO,AD,SOYAD ";
// Differs from kOtelResSql only in DURUM='I'. Both give the same columns in the same order, so a
// column added to one belongs in the other as well.
constexpr const char* kOtelCheckInSql =
    "SELECT ODANO,SIRA,REZKISI.AD,REZKISI.SOYAD,RES.KNO,RES.DURUM, RES.CITARIHI, "
    "RES.COUTTARIHI,REZKISI.REZKISIID,REZKISI.MID , M.DOGUMTARIHI  FROM REZKISI INNER JOIN RES ON "
    "RES.KNO=REZKISI.KNO LEFT JOIN MISAFIR M ON M.MID = REZKISI.MID  WHERE  RES.DURUM='I' AND "
    "RES.CITARIHI=@TARIH ORDER BY ODANO,AD,SOYAD ";

// Rows in SettingId order. Derived defaults: the transfer method follows the four older transfer
// flags; both passport and person-1 key sequences follow "Tus Dizini"; the mail-list connection
// keeps its current value; the mail password takes the one an older Vardelto.Ini held.
constexpr SettingKey kKeys[] = {
    {Id::ConnectionString, "Kimlik Veritabani", "Connection String", kConnectionString, Text},
    {Id::KonaklamaSql, "Konaklama", "Konaklama Bilgi Sql", kKonaklamaBilgiSql, Text,
     &S::KonaklamaSql},
    {Id::KonaklamaListeSql, "Konaklama", "Konaklama Liste Sql", "", Text, &S::KonaklamaListeSql},
    {Id::ZiyaretciModu, "Genel", "Ziyaretçi Sistemi Modu", "0", Flag, &S::ZiyaretciModu},
    {Id::KameraModu, "Kamera", "Kamera Modu", "0", Flag, &S::KameraModu},
    {Id::KameraZoom, "Kamera", "Kamera Zoom", "100", Real, &S::KameraZoom, 100},
    {Id::KKartNo, "KKarti", "Kart No", "1,16", Text, &S::KKartNo},
    {Id::KKartST, "KKarti", "Kart Son Kullanma Tarihi", "17,4", Text, &S::KKartST},
    {Id::SubeAdi, "Genel", "Sube Adi", "", Text, &S::SubeAdi},
    {Id::TCKimlikHataliysaOneGetir, "Genel", "TC Kimlik Hataliysa Ekrani One Getir", "0", Flag,
     &S::TCKimlikHataliysaOneGetir},
    {Id::TCKimlikArkayuzuYerlestirMesajiVer, "Genel", "TCKimlik Arkayuzu Yerlestir Mesaji Ver", "0",
     Flag, &S::TCKimlikArkayuzuYerlestirMesajiVer},
    {Id::ArkaYuzIcinHataSayma, "Genel", "Arka Yuz Icin Hata Sayma", "0", Flag,
     &S::ArkaYuzIcinHataSayma},
    {Id::AdreseUyruguYaz, "Kaydet", "Kaydederken Bosise Adrese Uyrugu Yaz", "0", Flag,
     &S::AdreseUyruguYaz},
    {Id::KaydederkenOdaNoSor, "Kaydet", "Kaydederken Bosise Odanosunu Sor", "0", Flag,
     &S::KaydederkenOdaNoSor},
    {Id::AcilistaEksiklerAktif, "Genel", "Acilista Eksikler Aktif", "0", Flag,
     &S::AcilistaEksiklerAktif},
    {Id::AcilistaHizliModAktif, "Genel", "Acilista Hizli ModAktif", "1", Flag,
     &S::AcilistaHizliModAktif},
    {Id::AcilistaSadeceKaydetAktif, "Genel", "Acilista Sadece Kaydet Aktif", "0", Flag,
     &S::AcilistaSadeceKaydetAktif},
    {Id::OtomatikTaniFormu, "Genel", "Taninmayan Kimlikleri Sectir", "1", Flag,
     &S::OtomatikTaniFormu},
    {Id::ScannerKontrolAktif, "Scanner", "Scanner Kontrol Aktif", "0", Flag,
     &S::ScannerKontrolAktif},
    {Id::ScannerSure, "Scanner", "Scanner Kontrol Sure dk Aralıgı", "200", Text, &S::ScannerSure},
    {Id::KopyadirEtiketiGoster, "Genel", "Kopyadir Etiketi Goster", "1", Flag,
     &S::KopyadirEtiketiGoster},
    {Id::VeritabaniAktarimindaUlkeyeUyrukYaz, "Rezervasyon",
     "Veritabani Aktariminda Ulkeye Uyruk Yaz", "1", Flag, &S::VeritabaniAktarimindaUlkeyeUyrukYaz},
    {Id::VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar, "Rezervasyon",
     "Misafir Adres Bilgilerine Nufus Kayıt IL ve ILCE yi aktar", "1", Flag,
     &S::VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar},
    {Id::KeyStrokeGonder, "Aktarim", "Aktarırken KeyStroke Gonder", "0", Flag, &S::KeyStrokeGonder},
    {Id::SendKeysIleGonder, "Aktarim", "Aktarırken SendKeys Ile Gonder", "0", Flag,
     &S::SendKeysIleGonder},
    {Id::TusDiziniIleGonder, "Aktarim", "Aktarırken TusDizinineGore Gonder", "0", Flag,
     &S::TusDiziniIleGonder},
    {Id::WebeAktar, "Aktarim", "Web Sayfasina Aktarim Yapilacak", "0", Flag, &S::WebeAktar},
    {Id::AktardaMailGonder, "Mail", "Aktarimda Mail Gonder", "0", Flag, &S::AktardaMailGonder},
    {Id::MailSubject, "Mail", "Konu", "Ziyaret Sistemi", Text, &S::MailSubject},
    {Id::MailFromMail, "Mail", "Gonderen Mail", "", Text, &S::MailFromMail},
    {Id::MailFromName, "Mail", "Gonderen Adi", "", Text, &S::MailFromName},
    {Id::MailLogin, "Mail", "Hesap Adi", "", Text, &S::MailLogin},
    // The mail account's password; an older Vardelto.Ini's value is carried over at the load.
    {Id::MailPassword, "Mail", "Hesap Parolasi", "", Text, &S::MailPassword, 0, Derived,
     SettingFile::Private},
    {Id::MailSmtpHost, "Mail", "Mail Sunucusu", "", Text, &S::MailSmtpHost},
    {Id::MailSmtpPort, "Mail", "Mail Sunucusu Portu", "25", StrictInteger, &S::MailSmtpPort},
    {Id::AktarimMetodu, "Aktarim", "Metod No (1:WEB 2:SendMsg 3:SendKeys 4:KeyStroke 5:TusDizini)",
     "4", Text, &S::AktarimMetodu, 0, Derived},
    {Id::ResimKaydetmeMetodu, "Resim", "Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)", "1",
     Text, &S::ResimKaydetmeMetodu, 0, DefaultSource::Table, SettingFile::Main, "1|2|3"},
    {Id::EskiResimleriGostermeSuresi, "Resim", "Kac Dakika Sonrasinda Gorulemez", "999999999",
     Integer, &S::EskiResimleriGostermeSuresi, 999999999},
    {Id::PasaportIcinFarkliTusDizini, "Aktarim", "Pasaport Icin Farkli TusDizini Kullan", "0", Flag,
     &S::PasaportIcinFarkliTusDizini},
    {Id::OCRdanSonraBuyukHarfeDegistir, "Aktarim", "OCR isleminden sonra Buyuk Harfe Cevir", "0",
     Flag, &S::OCRdanSonraBuyukHarfeDegistir},
    {Id::OCRdanSonraCinsiyetTurkceYazsin, "Aktarim", "OCR isleminden sonra Cinsiyet Turkce", "0",
     Flag, &S::OCRdanSonraCinsiyetTurkceYazsin},
    {Id::SacmaKarakterleriTemizle, "Aktarim", "Anlamsiz Karakterleri Sil", "0", Flag,
     &S::SacmaKarakterleriTemizle},
    {Id::BuyukHarfeDonustur, "Aktarim", "Aktarım Sirasinda Buyuk Harfe Cevir", "1", Flag,
     &S::BuyukHarfeDonustur},
    {Id::AktarmadanOnceBackSpaceGonderilsin, "Aktarim", "Aktarmadan Once Back Space Gonderilsin",
     "0", Flag, &S::AktarmadanOnceBackSpaceGonderilsin},
    {Id::AktardiktanSonraTabGonderilsin, "Aktarim", "Aktardiktan Sonra tab Tusu Gonder", "0", Flag,
     &S::AktardiktanSonraTabGonderilsin},
    {Id::ErkekAdlari, "Cinsiyet", "Erkek İsimleri", "", Text, &S::ErkekAdlari},
    {Id::BayanAdlari, "Cinsiyet", "Bayan isimleri", "", Text, &S::BayanAdlari},
    {Id::SendKeysOnEk, "Aktarim", "SendKeys den  Once Gonder", "^A{DEL}", Text, &S::SendKeysOnEk},
    {Id::SendKeysSonEk, "Aktarim", "SendKeys den Sonra Gonder", "~", Text, &S::SendKeysSonEk},
    {Id::TusDizini, "Aktarim", "Tus Dizini", kTusDizini, Text, &S::TusDizini},
    {Id::TusDizini2, "Aktarim", "Tus Dizini Pasaport", kTusDizini, Text, &S::TusDizini2, 0,
     Derived},
    {Id::TusDiziniY1, "Aktarim", "Tus Dizini Y2", "", Text, &S::TusDiziniY1},
    {Id::TusDiziniY2, "Aktarim", "Tus Dizini Y2 Pasaport", "", Text, &S::TusDiziniY2},
    {Id::CikisSistemiAktif, "Varsayilanlar", "Cikis Sistemi Aktif", "0", Flag,
     &S::CikisSistemiAktif},
    {Id::AktarirkenTusDiziniSor, "Tus Diziniyle Aktarim", "Aktarirken Kisi Secimi Yap", "0", Flag,
     &S::AktarirkenTusDiziniSor},
    {Id::KisiyeGoreTusDizini1,
     "Tus Diziniyle Aktarim",
     "1.Kisi Icin Tus Dizini",
     kTusDizini,
     Text,
     {},
     0,
     Derived},
    {Id::KisiyeGoreTusDizini2, "Tus Diziniyle Aktarim", "2.Kisi Icin Tus Dizini", "", Text},
    {Id::KisiyeGoreTusDizini3, "Tus Diziniyle Aktarim", "3.Kisi Icin Tus Dizini", "", Text},
    {Id::KisiyeGoreTusDizini4, "Tus Diziniyle Aktarim", "4.Kisi Icin Tus Dizini", "", Text},
    {Id::KisiyeGoreTusDizini5, "Tus Diziniyle Aktarim", "5.Kisi Icin Tus Dizini", "", Text},
    {Id::LutfenAktarimYapilacakKisiyiSecinizStr, "Aktarim Kisi Secimi Basligi Label ",
     "LutfenAktarimYapilacakKisiyiSeciniz", "Lutfen Aktarim Yapilacak Kisiyi Seciniz", Text,
     &S::LutfenAktarimYapilacakKisiyiSecinizStr},
    {Id::Kisi1Str, "Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi1", "&1. Kişi", Text,
     &S::Kisi1Str},
    {Id::Kisi2Str, "Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi2", "&2. Kişi", Text,
     &S::Kisi2Str},
    {Id::Kisi3Str, "Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi3", "&3. Kişi", Text,
     &S::Kisi3Str},
    {Id::Kisi4Str, "Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi4", "&4. Kişi", Text,
     &S::Kisi4Str},
    {Id::Kisi5Str, "Tus Diziniyle Aktarim", "Aktarim Kisi Secimi Label Kisi5", "&5. Kişi", Text,
     &S::Kisi5Str},
    {Id::NufusCuzdanivePasaportaGoreFarkliKisiSec, "Tus Diziniyle Aktarim",
     "NufusCuzdani ve Pasaporta Gore Farkli Kisi Sec", "0", Flag,
     &S::NufusCuzdanivePasaportaGoreFarkliKisiSec},
    {Id::NufusCuzdaniSecilenKisi, "Tus Diziniyle Aktarim", "Nufus Cuzdani Secilen Kisi", "1",
     StrictInteger, &S::NufusCuzdaniSecilenKisi},
    {Id::PasaportSecilenKisi, "Tus Diziniyle Aktarim", "PasaportSecilenKisi", "3", StrictInteger,
     &S::PasaportSecilenKisi},
    {Id::TaramaRenkModu, "Tarama", "Scanner Renk Modu -1:Default 0:BW 1:Gray 2:RGB", "-1",
     StrictInteger, &S::TaramaRenkModu},
    {Id::TusDizinindeBekle, "Aktarim", "Tus Dizininde Beklet", "1", Flag, &S::TusDizinindeBekle},
    {Id::IlkHarfBuyuk, "Aktarim", "Tus Dizininde Ilk Harf buyuk", "0", Flag, &S::IlkHarfBuyuk},
    {Id::OkurkenAYGunYilKullan, "Aktarim", "Okurken GunAyYil Tarih Formatini AyGunYila Cevir", "0",
     Flag, &S::OkurkenAYGunYilKullan},
    {Id::OkurkenYilAyGunKullan, "Aktarim", "Okurken GunAyYil Tarih Formatini YilAyGune Cevir", "0",
     Flag, &S::OkurkenYilAyGunKullan},
    {Id::AktarirkenGunAyYilKullan, "Aktarim", "Aktarırken GunAyYil Aktar", "0", Flag,
     &S::AktarirkenGunAyYilKullan},
    {Id::CiftYonAktif, "Tarama", "Cift Yonlu Okuma Aktif", "0", Flag, &S::CiftYonAktif},
    {Id::TusDiziniAktarimindanSonraCapsLockAcikKalsin, "Aktarim",
     "TusDizini Aktarimindan Sonra CapsLock Acik Kalsin", "1", Flag,
     &S::TusDiziniAktarimindanSonraCapsLockAcikKalsin},
    {Id::CAPSLOCKACIK, "Aktarim", "Aktarmadan Önce CAPSLOCK Tusunu Basılı Yap", "1", Flag,
     &S::CAPSLOCKACIK},
    {Id::SendKeysBeklemeSuresi, "Aktarim", "SendKeys den Sonra Bekleme Suresi", "20", Integer,
     &S::SendKeysBeklemeSuresi, 10},
    {Id::SetFocusKullan, "Aktarim", "Aktarimda WM_SetFocus Kullan", "0", Flag, &S::SetFocusKullan},
    {Id::OtelCStr, "Otel Veritabani", "ConnectionStr", "", Text, &S::OtelCStr},
    {Id::MailCStr, "Mail List Veritabani", "ConnectionStr", "", Text, &S::MailCStr, 0, Derived},
    {Id::KOPYADIRStr, "Sistem", "Resmin Uzerine Yazilacak Metin", "KOPYADIR", Text,
     &S::KOPYADIRStr},
    {Id::KopyadirYukseklik, "Sistem", "Resmin Uzerine Yazilacak Metinin Y Koordinati ", "", Text,
     &S::KopyadirYukseklik},
    {Id::Sp_KimlikUpdate, "Otel Veritabani", "Misafir Update Stored Procedure",
     "Sp_KIMLIKUPDATE @KIMLIKID @REZKISIID", Text, &S::Sp_KimlikUpdate},
    {Id::Sp_KimlikUpdate_Kullan, "Otel Veritabani", "Otele Aktarimda Stored Procedure Kullan", "0",
     Flag, &S::Sp_KimlikUpdate_Kullan},
    {Id::ResSQL, "Otel Veritabani", "Otel Res SQL", kOtelResSql, Text, &S::ResSQL},
    {Id::CINSQL, "Otel Veritabani", "Otel CheckIn SQL", kOtelCheckInSql, Text, &S::CINSQL},
    {Id::VarsayilanDil, "OCR", "VarsayilanDil", "Turkish", Text, &S::VarsayilanDil},
    {Id::PostPencereAdi, "Aktarim", "Aktarilacak Form Adi", "", Text, &S::PostPencereAdi},
    {Id::PostPencereClass, "Aktarim", "Aktarilacak Form Class", "", Text, &S::PostPencereClass},
    {Id::PostPencereAdi2, "Aktarim", "Aktarilacak 2.Form Adi", "", Text, &S::PostPencereAdi2},
    {Id::PostPencereClass2, "Aktarim", "Aktarilacak 2.Form Class", "", Text, &S::PostPencereClass2},
    {Id::MISAFIRADRES1ALANI, "Rezervasyon", "Misafir Adres1 ALANI", "ADRES1", Text,
     &S::MISAFIRADRES1ALANI},
    {Id::MISAFIRADRES2ALANI, "Rezervasyon", "Misafir Adres2 ALANI", "ADRES2", Text,
     &S::MISAFIRADRES2ALANI},
    {Id::NufusOnRefAlan, "Aktarim", "Nufus Cuzdani On Ref Alani", "ZDANI", Text,
     &S::NufusOnRefAlan},
    {Id::NufusArkaRefAlan, "Aktarim", "Nufus Cuzdani Arka  Ref Alani", "MAHALLE", Text,
     &S::NufusArkaRefAlan},
    {Id::dpi, "Scanner", "Default Resolution", "300", Integer, {}, 300},
    {Id::NufusOnRefAlanYMIN, "Aktarim", "Nufus Cuzdani OnRef Alani YMIN", "20", Integer,
     &S::NufusOnRefAlanYMIN, 20},
    {Id::NufusOnRefAlanYMAX, "Aktarim", "Nufus Cuzdani OnRef Alani YMAX", "100", Integer,
     &S::NufusOnRefAlanYMAX, 100},
    {Id::NufusArkaRefAlanYMIN, "Aktarim", "Nufus Cuzdani ArkaRef Alani YMIN", "100", Integer,
     &S::NufusArkaRefAlanYMIN, 100},
    {Id::NufusArkaRefAlanYMAX, "Aktarim", "Nufus Cuzdani ArkaRef Alani YMAX", "160", Integer,
     &S::NufusArkaRefAlanYMAX, 160},
    {Id::ListedeGezin, "Common", "Listede Yon Tusları Ile Kaydi Goster", "1", Flag,
     &S::ListedeGezin},
    {Id::SiraNoGonder, "Aktarim", "Comboboxlara SiraNo Gonder", "0", Flag, &S::SiraNoGonder},
    {Id::SiraNodanSonraTabGonder, "Aktarim", "SiraNodan Sonra Tab Gonder", "0", Flag,
     &S::SiraNodanSonraTabGonder},
    {Id::SiraNodanSonraEnterGonder, "Aktarim", "SiraNodan Sonra Enter Gonder", "0", Flag,
     &S::SiraNodanSonraEnterGonder},
    {Id::TurkceDegistir, "Aktarim", "ÜÇÖİŞĞ ile UCOSIG ile degistir", "0", Flag,
     &S::TurkceDegistir},
    {Id::DegisecekEskiHarf, "Aktarim", "Degisecek Eski Harf", "", Text, &S::DegisecekEskiHarf},
    {Id::DegisecekYeniHarf, "Aktarim", "Degisecek Yeni Harf", "", Text, &S::DegisecekYeniHarf},
    {Id::IlkHarfBuyukDigerleriKucukDegistir, "Aktarim", "Ilk Harf Buyuk Digerleri Kucuk Degistir",
     "0", Flag, &S::IlkHarfBuyukDigerleriKucukDegistir},
    {Id::AktarimTusuSecimi,
     "Common",
     "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)",
     "0",
     Integer,
     {},
     0},
    {Id::OkuyuncaOtomatikFormaGonder, "Tarama Sonrası", "Otomatik Forma Gonder", "0", Flag,
     &S::OkuyuncaOtomatikFormaGonder},
    {Id::EkKartPath, "Common", "EkKartPath", "EkKart/", Folder, &S::EkKartPath},
    {Id::ButtonDataSil, "ButtonData", "ButtonData Silinsin", "0", Text, &S::ButtonDataSil},
    {Id::ButtonDataPath, "ButtonData", "ButtonData Path", "Button_Data/JPEG", Folder,
     &S::ButtonDataPath},
    {Id::SeciliTarayici, "Common", "Default Scanner", "", Text, &S::SeciliTarayici},
    {Id::TARIHAYIRACI, "Common", "Tarih Ayiraci", ".", Text, &S::TARIHAYIRACI},
    {Id::AdminSifre, "Common", "Admin Sifre", "", Text, &S::AdminSifre},
    {Id::YazdirSifre, "Common", "Yazdir Sifre", "", Text, &S::YazdirSifre},
    {Id::OtoAktarKimlikTuru, "Common", "Otomatik aktarilacak kimlikturleri", "PASAPORT", Text,
     &S::OtoAktarKimlikTuru},
    {Id::PasaporttaUyruguDogumYerinedeYaz, "Aktarim", "Pasaportta Uyrugu Dogum Yerine de Yaz", "1",
     Flag, &S::PasaporttaUyruguDogumYerinedeYaz},
    {Id::PasaporttaUyruguAdresedeYaz, "Aktarim", "Pasaportta Uyrugu Adrese de Yaz", "1", Flag,
     &S::PasaporttaUyruguAdresedeYaz},
    {Id::DogumTarihindeSadecerakamGonder, "Aktarim", "Dogum Tarihinde . veya / gönderme", "1", Flag,
     &S::DogumTarihindeSadecerakamGonder},
    {Id::DogumTarihindeYiliIkiRakamGonder, "Aktarim", "Dogum Tarihinde yılı iki rakam gönder", "0",
     Flag, &S::DogumTarihindeYiliIkiRakamGonder},
    {Id::TusDizinindeTarihi3AyriKutuya, "Aktarim", "Tus Dizininde Tarihi 3 Ayri Kutuya Gonder", "0",
     Flag, &S::TusDizinindeTarihi3AyriKutuya},
    {Id::HassasProfile, "OCR", "Hassas Profile", "DocumentArchiving_Accuracy", Text,
     &S::HassasProfile},
    {Id::HizliProfile, "OCR", "Hizli Profile", "DocumentArchiving_Speed", Text, &S::HizliProfile},
    {Id::MinScore, "OCR", "Kimlik Tipi Secimi İçin Min Skor %", "65", Integer, {}, 65},
    {Id::HataliOlanlariGoster, "OCR", "Hatali Okunanlari Renkli Goster", "1", Flag,
     &S::HataliOlanlariGoster},
    {Id::GiristeKullaniciSor, "Sistem", "Acilista Sifre Sor (V4 Icin)", "0", Flag},
    {Id::VeritabaniGuncellemeleriYapildi2, "Reserved", "Veritabani Guncellemeleri Yapildi 2", "0",
     Text},
    {Id::VeritabaniGuncellemeleriYapildi3, "Reserved", "Veritabani Guncellemeleri Yapildi 3", "0",
     Text},
    {Id::VeritabaniGuncellemeleriYapildi4, "Reserved", "Veritabani Guncellemeleri Yapildi 4", "0",
     Text},
    {Id::AutoUpgInfFile, "AutoUpgrade", "Otomatik guncelleme dosyasi", "", Text,
     &S::AutoUpgInfFile},
    {Id::KopyadirEtiketi, "Aktarim", "Aktarimdan Sonra Kopyadir Muhru 1 Sorulsun 2 Vurulsun", "0",
     Text, &S::KopyadirEtiketi},
    {Id::AcilistaOtomatikYedekleme, "Yedekleme", "Acılısta Otomatik Yedekleme Aktif", "0", Flag},
    {Id::OtomatikYedeklemeDizini, "Yedekleme", "Otomatik Yedekleme Dizini", "Yedek/", Folder},
    {Id::ArchivePath, "Common", "ArchivePath", "Archive/", Folder},
    {Id::TarihliArsivKlasoru, "Common", "Archive\\YYYY\\MM\\DD\\ klasorunu kullan", "0", Flag},
    {Id::NufusCuzdaniniOtomatikTani, "Common", "Nufus Cuzdanini Otomatik Tani", "1", Flag},
    {Id::OrjinaliGoster, "Common", "Orjinal Resmi Goster", "0", Flag},
    {Id::DebugAktif, "Gorunum", "Debug Aktif", "0", Flag},
    {Id::OrjinalResimAktif, "Gorunum", "Orjinal Resim Aktif", "0", Flag},
    // The window's current size is both default and fallback.
    {Id::FormWidth, "Gorunum", "FormWidth", "", Integer, {}, 0, Derived},
    {Id::FormHeight, "Gorunum", "FormHeight", "", Integer, {}, 0, Derived},
    {Id::DogumYeriXKoordinati,
     "Nufus Cuzdani",
     "Dogum Yeri   X Koordinatı ",
     "-80",
     Integer,
     {},
     -80},
    {Id::DogumTarihiXKoordinati,
     "Nufus Cuzdani",
     "Dogum Tarihi X Koordinatı ",
     "112",
     Integer,
     {},
     112},
    {Id::DogumYeriVeTarihiYKoordinatlari,
     "Nufus Cuzdani",
     "Dogum Yeri ve Tarihi Y Koordinatlari ",
     "217",
     Integer,
     {},
     217},
    {Id::HergunFarkliTema, "Gorunum", "Hergun farkli Tema", "0", Flag},
    {Id::Tema, "Gorunum", "Tema", "", Text, {}, 0, Derived},
    {Id::AcilistaSifreSor, "Sistem", "Acilista Sifre Sor", "0", Flag},
    {Id::Aktar2ButonuGorunsun, "Aktarim", "Aktar2 butonu ana formda gorunsun", "0", Flag},
    {Id::CozumlemeMetodu, "Otomatik Tanima", "Cozumleme Metodu", "0", Flag},
    {Id::OnyuzIseOnceTemizle, "Otomatik", "Onyuz ise Once Temizle", "1", Flag},
    {Id::SecilenKamera, "Kamera", "Secilen Kamera", "", Text, {}, 0, Derived},
    {Id::VideoModu, "Kamera", "Video Modu", "", Text, {}, 0, Derived},
    // The OCR engine's language-data folder, found among the known install places.
    {Id::TessdataPath, "Sistem", "Tessdata Path", "", Text, {}, 0, Derived},
    {Id::MadiAlaniniDegistir, "Rezervasyon",
     "Profilleri açtıktan sonra rezervasyondaki MADI alanını değiştir", "1", Flag},
    {Id::MadiSoyadAdSeklinde, "Rezervasyon", "MADI Soyad Ad Seklinde Olussun", "1", Flag},
    {Id::ResimleriEkOlarakGonder, "Mail", "Resimleri dosya eki olarak gonder", "0", Flag},
    {Id::MailListSqlStr, "Mail List Veritabani", "SqlStr", "SELECT * FROM EMAIL_LIST", Text},
    // The pages the help commands open.
    {Id::YardimKlavuzAdresi, "Yardim", "Kullanma Klavuzu", "https://www.vardelto.com/klavuz", Text},
    {Id::YardimEgitimFilmiAdresi, "Yardim", "Egitim Filmi", "https://www.vardelto.com/egitim",
     Text},
    {Id::YardimSonGuncellemelerAdresi, "Yardim", "Son Guncellemeler",
     "https://www.vardelto.com/guncellemeler", Text},
    {Id::YardimDestekAdresi, "Yardim", "Destek", "https://www.vardelto.com", Text},
    // The password of the example line written into an empty users list; empty: the example
    // line is locked until a person sets its password (a known password would open the program).
    {Id::OrnekKullaniciSifresi, "Sistem", "Ornek Kullanici Sifresi", "", Text},
    // Asked before a record with faulty fields goes into the register.
    {Id::HataliKayitIcinSor, "Genel", "Hatali Alanli Kaydi Kaydetmeden Once Sor", "1", Flag},
    // The pass phrase of encrypted archive images; changing it makes earlier images unreadable.
    {Id::ResimSifrelemeAnahtari,
     "Resim",
     "Sifreleme Anahtari",
     "bluefinchor_velk",
     Text,
     {},
     0,
     DefaultSource::Table,
     SettingFile::Private},
};

// An id's number equals the count of rows before it, so the first key after the load step gives
// the size of the load step: ids 0 to 134 belong to it, and AcilistaOtomatikYedekleme is 135. A
// row inserted directly above that one counts as a load-step key; an on-demand key goes below it.
constexpr std::size_t kLoadStepKeyCount = static_cast<std::size_t>(Id::AcilistaOtomatikYedekleme);

// Compares each row's id with its position. With ZiyaretciModu and KameraModu swapped, row 3 would
// hold id 4 and the result would be false; settingKey would otherwise give each of them the
// other's section, key and default.
constexpr bool rowsFollowIds() {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        // Also catches a row left out in the middle, since each row after the gap then holds an id
        // one above its index.
        if (static_cast<std::size_t>(kKeys[i].id) != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowIds(), "the table's rows must be in SettingId order");

// A destination holds a value of its kind, and only keys of the load step have one.
constexpr bool destinationsSuitTheirKinds() {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        // A row may have no destination, written {} or left off at its end; it then holds
        // std::monostate and is passed over. dpi is such a row inside the load step, so a missing
        // destination does not mean that a key is read on demand.
        const SettingKey& key = kKeys[i];
        if (std::holds_alternative<std::monostate>(key.to))
            continue;
        // Flag takes bool, both integer kinds int, Real double; what is left, Text and Folder,
        // takes QString. A kind added to SettingKind falls into the QString branch until it gets a
        // line of its own.
        const bool suits = key.kind == Flag ? std::holds_alternative<bool S::*>(key.to)
                           : key.kind == StrictInteger || key.kind == Integer
                               ? std::holds_alternative<int S::*>(key.to)
                           : key.kind == Real ? std::holds_alternative<double S::*>(key.to)
                                              : std::holds_alternative<QString S::*>(key.to);
        // Either half fails the build: KameraZoom pointing to an int member, or ArchivePath, row
        // 135 or later, given a destination even of the right type.
        if (!suits || static_cast<std::size_t>(key.id) >= kLoadStepKeyCount)
            return false;
    }
    return true;
}
// Types are all that is compared: two Flag rows with their members swapped would pass, so match id
// and member name by eye when adding a row.
static_assert(destinationsSuitTheirKinds(), "a row's destination must hold its kind's value");
// Adding a key to the load step or taking one out changes the count, and the figure here then has
// to be changed on purpose. A key added among the on-demand rows leaves it at 135.
static_assert(kLoadStepKeyCount == 135);
// Rows missing at the end get past rowsFollowIds, since those that remain still match their
// positions; the count catches them. ResimSifrelemeAnahtari stands for the last id, so a key added
// after it has to be named here in its place.
static_assert(std::size(kKeys) == static_cast<std::size_t>(Id::ResimSifrelemeAnahtari) + 1,
              "every id needs its row");

} // namespace

// Works on a copy of the table's text and fills in {home} wherever it occurs. Other braces, such
// as {TAB} in a key sequence, are left alone. A relative default like "Archive/" comes back
// relative; localPath is what places such a text in the data folder.
QString SettingKey::defaultFor(const DataFolder& home) const {
    // The table's texts are UTF-8: the "ş" of "&1. Kişi" takes two bytes, which a Latin-1
    // conversion would turn into two wrong characters.
    QString text = QString::fromUtf8(defaultText);
    text.replace(QLatin1String("{home}"), home.root());
    return text;
}

// A row without choices accepts any text, the empty one included. ResimKaydetmeMetodu is the only
// row with choices, "1|2|3": "2" is allowed, while "4", "", " 2" and "1|2" are not, because the
// text has to equal one whole part.
bool SettingKey::allows(const QString& text) const {
    return !choices || QString::fromUtf8(choices).split(QLatin1Char('|')).contains(text);
}

// The id must be an enumerator that has a row; a number cast to SettingId has to be tested by the
// caller beforehand. The reference leads into the constant table and stays valid for the whole
// run.
const SettingKey& settingKey(SettingId id) {
    // The section and key texts of a row are the names under which values are stored. Correcting a
    // spelling in the table makes a different key: the value in an existing file is no longer
    // found under it, and the default takes its place.
    return kKeys[static_cast<std::size_t>(id)];
}

// Rows 0 to 134 in id order. Some of them, such as ConnectionString, have no destination, so a
// caller that stores values into Settings has to look at the destination first.
std::span<const SettingKey> loadStepKeys() {
    return std::span(kKeys, kLoadStepKeyCount);
}

// Row 135 to the end, so the two spans together cover the table with no row in both or in neither.
// None of these rows has a destination, which destinationsSuitTheirKinds enforces; whoever reads
// such a key keeps the value itself.
std::span<const SettingKey> onDemandKeys() {
    return std::span(kKeys).subspan(kLoadStepKeyCount);
}

} // namespace vardelto
