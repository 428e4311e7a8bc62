#pragma once

#include <QString>

#include <span>
#include <variant>

namespace vardelto {

class DataFolder;
struct Settings;

// Every settings key that the program knows by name. Modules name a key only through this id;
// section, key text, default, kind and file live in the one table of SettingKeys.cpp.
// Keys of the load step carry the name of the settings variable they fill.
enum class SettingId {
    // Read by the load step, in this order.
    ConnectionString,
    KonaklamaSql,
    KonaklamaListeSql,
    ZiyaretciModu,
    KameraModu,
    KameraZoom,
    KKartNo,
    KKartST,
    SubeAdi,
    TCKimlikHataliysaOneGetir,
    TCKimlikArkayuzuYerlestirMesajiVer,
    ArkaYuzIcinHataSayma,
    AdreseUyruguYaz,
    KaydederkenOdaNoSor,
    AcilistaEksiklerAktif,
    AcilistaHizliModAktif,
    AcilistaSadeceKaydetAktif,
    OtomatikTaniFormu,
    ScannerKontrolAktif,
    ScannerSure,
    KopyadirEtiketiGoster,
    VeritabaniAktarimindaUlkeyeUyrukYaz,
    VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar,
    KeyStrokeGonder,
    SendKeysIleGonder,
    TusDiziniIleGonder,
    WebeAktar,
    AktardaMailGonder,
    MailSubject,
    MailFromMail,
    MailFromName,
    MailLogin,
    MailPassword,
    MailSmtpHost,
    MailSmtpPort,
    AktarimMetodu,
    ResimKaydetmeMetodu,
    EskiResimleriGostermeSuresi,
    PasaportIcinFarkliTusDizini,
    OCRdanSonraBuyukHarfeDegistir,
    OCRdanSonraCinsiyetTurkceYazsin,
    SacmaKarakterleriTemizle,
    BuyukHarfeDonustur,
    AktarmadanOnceBackSpaceGonderilsin,
    AktardiktanSonraTabGonderilsin,
    ErkekAdlari,
    BayanAdlari,
    SendKeysOnEk,
    SendKeysSonEk,
    TusDizini,
    TusDizini2,
    TusDiziniY1,
    TusDiziniY2,
    CikisSistemiAktif,
    AktarirkenTusDiziniSor,
    KisiyeGoreTusDizini1,
    KisiyeGoreTusDizini2,
    KisiyeGoreTusDizini3,
    KisiyeGoreTusDizini4,
    KisiyeGoreTusDizini5,
    LutfenAktarimYapilacakKisiyiSecinizStr,
    Kisi1Str,
    Kisi2Str,
    Kisi3Str,
    Kisi4Str,
    Kisi5Str,
    NufusCuzdanivePasaportaGoreFarkliKisiSec,
    NufusCuzdaniSecilenKisi,
    PasaportSecilenKisi,
    TaramaRenkModu,
    TusDizinindeBekle,
    IlkHarfBuyuk,
    OkurkenAYGunYilKullan,
    OkurkenYilAyGunKullan,
    AktarirkenGunAyYilKullan,
    CiftYonAktif,
    TusDiziniAktarimindanSonraCapsLockAcikKalsin,
    CAPSLOCKACIK,
    SendKeysBeklemeSuresi,
    SetFocusKullan,
    OtelCStr,
    MailCStr,
    KOPYADIRStr,
    KopyadirYukseklik,
    Sp_KimlikUpdate,
    Sp_KimlikUpdate_Kullan,
    ResSQL,
    CINSQL,
    VarsayilanDil,
    PostPencereAdi,
    PostPencereClass,
    PostPencereAdi2,
    PostPencereClass2,
    MISAFIRADRES1ALANI,
    MISAFIRADRES2ALANI,
    NufusOnRefAlan,
    NufusArkaRefAlan,
    dpi,
    NufusOnRefAlanYMIN,
    NufusOnRefAlanYMAX,
    NufusArkaRefAlanYMIN,
    NufusArkaRefAlanYMAX,
    ListedeGezin,
    SiraNoGonder,
    SiraNodanSonraTabGonder,
    SiraNodanSonraEnterGonder,
    TurkceDegistir,
    DegisecekEskiHarf,
    DegisecekYeniHarf,
    IlkHarfBuyukDigerleriKucukDegistir,
    AktarimTusuSecimi,
    OkuyuncaOtomatikFormaGonder,
    EkKartPath,
    ButtonDataSil,
    ButtonDataPath,
    SeciliTarayici,
    TARIHAYIRACI,
    AdminSifre,
    YazdirSifre,
    OtoAktarKimlikTuru,
    PasaporttaUyruguDogumYerinedeYaz,
    PasaporttaUyruguAdresedeYaz,
    DogumTarihindeSadecerakamGonder,
    DogumTarihindeYiliIkiRakamGonder,
    TusDizinindeTarihi3AyriKutuya,
    HassasProfile,
    HizliProfile,
    MinScore,
    HataliOlanlariGoster,
    GiristeKullaniciSor,
    VeritabaniGuncellemeleriYapildi2,
    VeritabaniGuncellemeleriYapildi3,
    VeritabaniGuncellemeleriYapildi4,
    AutoUpgInfFile,
    KopyadirEtiketi,
    // Read by other modules at the moment of use ("Default Scanner" and "Tarih Ayiraci" are
    // also among them, as SeciliTarayici and TARIHAYIRACI above).
    AcilistaOtomatikYedekleme,
    OtomatikYedeklemeDizini,
    ArchivePath,
    TarihliArsivKlasoru,
    NufusCuzdaniniOtomatikTani,
    OrjinaliGoster,
    DebugAktif,
    OrjinalResimAktif,
    FormWidth,
    FormHeight,
    DogumYeriXKoordinati,
    DogumTarihiXKoordinati,
    DogumYeriVeTarihiYKoordinatlari,
    HergunFarkliTema,
    Tema,
    AcilistaSifreSor,
    Aktar2ButonuGorunsun,
    CozumlemeMetodu,
    OnyuzIseOnceTemizle,
    SecilenKamera,
    VideoModu,
    TessdataPath,
    MadiAlaniniDegistir,
    MadiSoyadAdSeklinde,
    ResimleriEkOlarakGonder,
    MailListSqlStr,
    YardimKlavuzAdresi,
    YardimEgitimFilmiAdresi,
    YardimSonGuncellemelerAdresi,
    YardimDestekAdresi,
    OrnekKullaniciSifresi,
    HataliKayitIcinSor,
    // Kept in the private settings file (see SettingFile).
    ResimSifrelemeAnahtari,
};

// How a stored text becomes a value. Only the text "1" switches a flag on. A strict integer that
// is not a whole number is an error; an integer with fallback gives its fallback instead; a real
// that is not a number gives its fallback (100). Text is kept as read. A folder is read as a
// path of this computer (LocalPath.h): a relative one lies in the data folder, and a Windows
// path is mapped into the data folder when it names one of the program's own folders, else
// reported and the default used.
enum class SettingKind { Flag, StrictInteger, Integer, Real, Text, Folder };

// Whether the default is the table's text or is worked out when the key is read (from keys read
// before it, or from the running program: the window's size, the camera list, …). For the
// latter the table holds the value used when nothing better is known.
enum class DefaultSource { Table, Derived };

// The file a key lives in. Secrets stay out of Vardelto.Ini, which support staff read and pass
// around: they live in an owner-only file of Config/ (see PrivateSettingsFile.h), and are never
// logged or shown.
enum class SettingFile { Main, Private };

// Where the load step puts a key's value: a member of the settings record of the kind's type.
// Empty for keys read at the moment of use, and for values worked out from several keys (the
// transfer method's default, dpi, MinScore, …: SettingTexts.cpp).
using SettingDestination = std::variant<std::monostate, bool Settings::*, int Settings::*,
                                        double Settings::*, QString Settings::*>;

// One setting, all in one row: where it is stored, its default, how its text is read and, for
// the load step, where its value goes.
struct SettingKey {
    SettingId id;
    const char* section; // UTF-8, exactly as written into the file, odd blanks included
    const char* key;
    const char* defaultText; // "{home}" stands for the data folder (with its trailing "/"); folder
                             // defaults are relative to it instead, so that they move with it
    SettingKind kind;
    SettingDestination to{};
    int fallback = 0; // Integer and Real: the value of a text that is not a number
    DefaultSource source = DefaultSource::Table;
    SettingFile file = SettingFile::Main;
    // Text keys that take only a few values: those values, separated by "|". Any other text
    // is reported and the default used, so a typo never switches a behaviour off unseen.
    const char* choices = nullptr;

    QString sectionName() const { return QString::fromUtf8(section); }
    QString keyName() const { return QString::fromUtf8(key); }
    // True for every text when the key has no choices.
    bool allows(const QString& text) const;
    // The table default with "{home}" replaced by the data folder.
    QString defaultFor(const DataFolder& home) const;
};

// The file of every key but the private ones: "<data folder>Vardelto.Ini".
inline const QString kSettingsFile = QStringLiteral("Vardelto");

const SettingKey& settingKey(SettingId id);
// The keys of the load step, in reading order.
std::span<const SettingKey> loadStepKeys();
// The keys read by other modules at the moment of use.
std::span<const SettingKey> onDemandKeys();

} // namespace vardelto
