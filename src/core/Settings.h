#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

// The settings the load step reads from Vardelto.Ini once per load, named as the program's
// variables always were. Before the first load: empty, 0 or off. Keys that other modules read at
// the moment of use are not here (see SettingReader.h).
struct Settings {
    bool UseSQLServer = false; // the register connection names a server back end
    QString KonaklamaSql;
    QString KonaklamaListeSql;
    bool ZiyaretciModu = false;
    bool KameraModu = false;
    double KameraZoom = 0;
    QString KKartNo;
    QString KKartST;
    QString SubeAdi;
    bool TCKimlikHataliysaOneGetir = false;
    bool TCKimlikArkayuzuYerlestirMesajiVer = false;
    bool ArkaYuzIcinHataSayma = false;
    bool AdreseUyruguYaz = false;
    bool KaydederkenOdaNoSor = false;
    bool AcilistaEksiklerAktif = false;
    bool AcilistaHizliModAktif = false;
    bool AcilistaSadeceKaydetAktif = false;
    bool OtomatikTaniFormu = false;
    bool ScannerKontrolAktif = false;
    QString ScannerSure;
    bool KopyadirEtiketiGoster = false;
    bool VeritabaniAktarimindaUlkeyeUyrukYaz = false;
    bool VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar = false;
    bool KeyStrokeGonder = false;
    bool SendKeysIleGonder = false;
    bool TusDiziniIleGonder = false;
    bool WebeAktar = false;
    bool AktardaMailGonder = false;
    QString MailSubject;
    QString MailFromMail;
    QString MailFromName;
    QString MailLogin;
    QString MailPassword;
    QString MailSmtpHost;
    int MailSmtpPort = 0;
    QString AktarimMetodu;
    QString ResimKaydetmeMetodu;
    int EskiResimleriGostermeSuresi = 0;
    bool PasaportIcinFarkliTusDizini = false;
    bool OCRdanSonraBuyukHarfeDegistir = false;
    bool OCRdanSonraCinsiyetTurkceYazsin = false;
    bool SacmaKarakterleriTemizle = false;
    bool BuyukHarfeDonustur = false;
    bool AktarmadanOnceBackSpaceGonderilsin = false;
    bool AktardiktanSonraTabGonderilsin = false;
    QString ErkekAdlari;
    QString BayanAdlari;
    QString SendKeysOnEk;
    QString SendKeysSonEk;
    QString TusDizini;
    QString TusDizini2;
    QString TusDiziniY1;
    QString TusDiziniY2;
    bool CikisSistemiAktif = false;
    bool AktarirkenTusDiziniSor = false;
    QStringList KisiyeGoreTusDizinleri; // key sequences of persons 1 to 5
    QString LutfenAktarimYapilacakKisiyiSecinizStr;
    QString Kisi1Str;
    QString Kisi2Str;
    QString Kisi3Str;
    QString Kisi4Str;
    QString Kisi5Str;
    bool NufusCuzdanivePasaportaGoreFarkliKisiSec = false;
    int NufusCuzdaniSecilenKisi = 0;
    int PasaportSecilenKisi = 0;
    int TaramaRenkModu = 0;
    bool TusDizinindeBekle = false;
    bool IlkHarfBuyuk = false;
    bool OkurkenAYGunYilKullan = false;
    bool OkurkenYilAyGunKullan = false;
    bool AktarirkenGunAyYilKullan = false;
    bool CiftYonAktif = false;
    bool TusDiziniAktarimindanSonraCapsLockAcikKalsin = false;
    bool CAPSLOCKACIK = false;
    int SendKeysBeklemeSuresi = 0;
    bool SetFocusKullan = false;
    QString OtelCStr;
    QString MailCStr;
    QString KOPYADIRStr;
    QString KopyadirYukseklik;
    QString Sp_KimlikUpdate;
    bool Sp_KimlikUpdate_Kullan = false;
    QString ResSQL;
    QString CINSQL;
    QString VarsayilanDil;
    QString PostPencereAdi;
    QString PostPencereClass;
    QString PostPencereAdi2;
    QString PostPencereClass2;
    QString MISAFIRADRES1ALANI;
    QString MISAFIRADRES2ALANI;
    QString NufusOnRefAlan;
    QString NufusArkaRefAlan;
    double dpi = 300; // scan resolution; 0 or a non-number gives 300
    int NufusOnRefAlanYMIN = 0;
    int NufusOnRefAlanYMAX = 0;
    int NufusArkaRefAlanYMIN = 0;
    int NufusArkaRefAlanYMAX = 0;
    bool ListedeGezin = false;
    bool SiraNoGonder = false;
    bool SiraNodanSonraTabGonder = false;
    bool SiraNodanSonraEnterGonder = false;
    bool TurkceDegistir = false;
    QString DegisecekEskiHarf;
    QString DegisecekYeniHarf;
    bool IlkHarfBuyukDigerleriKucukDegistir = false;
    int AktarimTusuSecimi = 0; // scan hotkey 0..3, negative: none
    bool OkuyuncaOtomatikFormaGonder = false;
    QString EkKartPath;
    QString ButtonDataSil;
    QString ButtonDataPath;
    QString SeciliTarayici;
    QString TARIHAYIRACI;
    QString AdminSifre;
    QString YazdirSifre;
    QString OtoAktarKimlikTuru;
    bool PasaporttaUyruguDogumYerinedeYaz = false;
    bool PasaporttaUyruguAdresedeYaz = false;
    bool DogumTarihindeSadecerakamGonder = false;
    bool DogumTarihindeYiliIkiRakamGonder = false;
    bool TusDizinindeTarihi3AyriKutuya = false;
    QString HassasProfile;
    QString HizliProfile;
    double MinScore = 0; // lowest identity-card type score, 0..1
    bool HataliOlanlariGoster = false;
    bool GiristeKullaniciSor = false; // only with a hotel database to ask
    QString AutoUpgInfFile;
    QString KopyadirEtiketi;

    // Working folders and the other settings files, each under the data folder.
    QString tempFolder;             // "<home>temp/"
    QString OCRImageFile;           // the last image handed to the OCR engine
    QString configFolder;           // "<home>Config/"
    QString KimlikAktarIni;         // first target-window field mapping
    QString KimlikAktar2Ini;        // second target-window field mapping
    QString KimlikTanimIni;         // taught document definitions
    QString WebAktarimIni;          // web-form field mapping
    QString BarkodluKimlikTanimIni; // machine-readable-zone document definitions
    QString VardeltoIni;            // this file
    QString UserConfigIni;          // users and their passwords
};

} // namespace vardelto
