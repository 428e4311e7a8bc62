#include "core/SettingTexts.h"

#include "core/SettingValues.h"
#include "core/Settings.h"

namespace vardelto {

SettingTexts::SettingTexts()
    : m_texts(loadStepKeys().size()) {}

void SettingTexts::set(SettingId id, const QString& text) {
    m_texts.at(static_cast<std::size_t>(id)) = text;
}

const QString& SettingTexts::text(SettingId id) const {
    return m_texts.at(static_cast<std::size_t>(id));
}

bool SettingTexts::flag(SettingId id) const {
    return flagValue(text(id));
}

int SettingTexts::integer(SettingId id) const {
    return integerValue(text(id), settingKey(id).fallback);
}

double SettingTexts::real(SettingId id) const {
    return realValue(text(id), settingKey(id).fallback);
}

void fillSettings(Settings& s, const SettingTexts& t) {
    using Id = SettingId;
    s.UseSQLServer = namesServerBackEnd(t.text(Id::ConnectionString));
    s.KonaklamaSql = t.text(Id::KonaklamaSql);
    s.KonaklamaListeSql = t.text(Id::KonaklamaListeSql);
    s.ZiyaretciModu = t.flag(Id::ZiyaretciModu);
    s.KameraModu = t.flag(Id::KameraModu);
    s.KameraZoom = t.real(Id::KameraZoom);
    s.KKartNo = t.text(Id::KKartNo);
    s.KKartST = t.text(Id::KKartST);
    s.SubeAdi = t.text(Id::SubeAdi);
    s.TCKimlikHataliysaOneGetir = t.flag(Id::TCKimlikHataliysaOneGetir);
    s.TCKimlikArkayuzuYerlestirMesajiVer = t.flag(Id::TCKimlikArkayuzuYerlestirMesajiVer);
    s.ArkaYuzIcinHataSayma = t.flag(Id::ArkaYuzIcinHataSayma);
    s.AdreseUyruguYaz = t.flag(Id::AdreseUyruguYaz);
    s.KaydederkenOdaNoSor = t.flag(Id::KaydederkenOdaNoSor);
    s.AcilistaEksiklerAktif = t.flag(Id::AcilistaEksiklerAktif);
    s.AcilistaHizliModAktif = t.flag(Id::AcilistaHizliModAktif);
    s.AcilistaSadeceKaydetAktif = t.flag(Id::AcilistaSadeceKaydetAktif);
    s.OtomatikTaniFormu = t.flag(Id::OtomatikTaniFormu);
    s.ScannerKontrolAktif = t.flag(Id::ScannerKontrolAktif);
    s.ScannerSure = t.text(Id::ScannerSure);
    s.KopyadirEtiketiGoster = t.flag(Id::KopyadirEtiketiGoster);
    s.VeritabaniAktarimindaUlkeyeUyrukYaz = t.flag(Id::VeritabaniAktarimindaUlkeyeUyrukYaz);
    s.VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar =
        t.flag(Id::VeritabaniAktarimindaMisafirAdresBilgilerineNufusKaydindadiILveILCEyiaktar);
    s.KeyStrokeGonder = t.flag(Id::KeyStrokeGonder);
    s.SendKeysIleGonder = t.flag(Id::SendKeysIleGonder);
    s.TusDiziniIleGonder = t.flag(Id::TusDiziniIleGonder);
    s.WebeAktar = t.flag(Id::WebeAktar);
    s.AktardaMailGonder = t.flag(Id::AktardaMailGonder);
    s.MailSubject = t.text(Id::MailSubject);
    s.MailFromMail = t.text(Id::MailFromMail);
    s.MailFromName = t.text(Id::MailFromName);
    s.MailLogin = t.text(Id::MailLogin);
    s.MailPassword = t.text(Id::MailPassword);
    s.MailSmtpHost = t.text(Id::MailSmtpHost);
    s.MailSmtpPort = t.integer(Id::MailSmtpPort);
    s.AktarimMetodu = t.text(Id::AktarimMetodu);
    s.ResimKaydetmeMetodu = t.text(Id::ResimKaydetmeMetodu);
    s.EskiResimleriGostermeSuresi = t.integer(Id::EskiResimleriGostermeSuresi);
    s.PasaportIcinFarkliTusDizini = t.flag(Id::PasaportIcinFarkliTusDizini);
    s.OCRdanSonraBuyukHarfeDegistir = t.flag(Id::OCRdanSonraBuyukHarfeDegistir);
    s.OCRdanSonraCinsiyetTurkceYazsin = t.flag(Id::OCRdanSonraCinsiyetTurkceYazsin);
    s.SacmaKarakterleriTemizle = t.flag(Id::SacmaKarakterleriTemizle);
    s.BuyukHarfeDonustur = t.flag(Id::BuyukHarfeDonustur);
    s.AktarmadanOnceBackSpaceGonderilsin = t.flag(Id::AktarmadanOnceBackSpaceGonderilsin);
    s.AktardiktanSonraTabGonderilsin = t.flag(Id::AktardiktanSonraTabGonderilsin);
    s.ErkekAdlari = t.text(Id::ErkekAdlari);
    s.BayanAdlari = t.text(Id::BayanAdlari);
    s.SendKeysOnEk = t.text(Id::SendKeysOnEk);
    s.SendKeysSonEk = t.text(Id::SendKeysSonEk);
    s.TusDizini = t.text(Id::TusDizini);
    s.TusDizini2 = t.text(Id::TusDizini2);
    s.TusDiziniY1 = t.text(Id::TusDiziniY1);
    s.TusDiziniY2 = t.text(Id::TusDiziniY2);
    s.CikisSistemiAktif = t.flag(Id::CikisSistemiAktif);
    s.AktarirkenTusDiziniSor = t.flag(Id::AktarirkenTusDiziniSor);
    s.KisiyeGoreTusDizinleri = {t.text(Id::KisiyeGoreTusDizini1), t.text(Id::KisiyeGoreTusDizini2),
                                t.text(Id::KisiyeGoreTusDizini3), t.text(Id::KisiyeGoreTusDizini4),
                                t.text(Id::KisiyeGoreTusDizini5)};
    s.LutfenAktarimYapilacakKisiyiSecinizStr = t.text(Id::LutfenAktarimYapilacakKisiyiSecinizStr);
    s.Kisi1Str = t.text(Id::Kisi1Str);
    s.Kisi2Str = t.text(Id::Kisi2Str);
    s.Kisi3Str = t.text(Id::Kisi3Str);
    s.Kisi4Str = t.text(Id::Kisi4Str);
    s.Kisi5Str = t.text(Id::Kisi5Str);
    s.NufusCuzdanivePasaportaGoreFarkliKisiSec =
        t.flag(Id::NufusCuzdanivePasaportaGoreFarkliKisiSec);
    s.NufusCuzdaniSecilenKisi = t.integer(Id::NufusCuzdaniSecilenKisi);
    s.PasaportSecilenKisi = t.integer(Id::PasaportSecilenKisi);
    s.TaramaRenkModu = t.integer(Id::TaramaRenkModu);
    s.TusDizinindeBekle = t.flag(Id::TusDizinindeBekle);
    s.IlkHarfBuyuk = t.flag(Id::IlkHarfBuyuk);
    s.OkurkenAYGunYilKullan = t.flag(Id::OkurkenAYGunYilKullan);
    s.OkurkenYilAyGunKullan = t.flag(Id::OkurkenYilAyGunKullan);
    s.AktarirkenGunAyYilKullan = t.flag(Id::AktarirkenGunAyYilKullan);
    s.CiftYonAktif = t.flag(Id::CiftYonAktif);
    s.TusDiziniAktarimindanSonraCapsLockAcikKalsin =
        t.flag(Id::TusDiziniAktarimindanSonraCapsLockAcikKalsin);
    s.CAPSLOCKACIK = t.flag(Id::CAPSLOCKACIK);
    s.SendKeysBeklemeSuresi = t.integer(Id::SendKeysBeklemeSuresi);
    s.SetFocusKullan = t.flag(Id::SetFocusKullan);
    s.OtelCStr = t.text(Id::OtelCStr);
    s.MailCStr = t.text(Id::MailCStr);
    s.KOPYADIRStr = t.text(Id::KOPYADIRStr);
    s.KopyadirYukseklik = t.text(Id::KopyadirYukseklik);
    s.Sp_KimlikUpdate = t.text(Id::Sp_KimlikUpdate);
    s.Sp_KimlikUpdate_Kullan = t.flag(Id::Sp_KimlikUpdate_Kullan);
    s.ResSQL = t.text(Id::ResSQL);
    s.CINSQL = t.text(Id::CINSQL);
    s.VarsayilanDil = t.text(Id::VarsayilanDil);
    s.PostPencereAdi = t.text(Id::PostPencereAdi);
    s.PostPencereClass = t.text(Id::PostPencereClass);
    s.PostPencereAdi2 = t.text(Id::PostPencereAdi2);
    s.PostPencereClass2 = t.text(Id::PostPencereClass2);
    s.MISAFIRADRES1ALANI = t.text(Id::MISAFIRADRES1ALANI);
    s.MISAFIRADRES2ALANI = t.text(Id::MISAFIRADRES2ALANI);
    s.NufusOnRefAlan = t.text(Id::NufusOnRefAlan);
    s.NufusArkaRefAlan = t.text(Id::NufusArkaRefAlan);
    const int resolution = t.integer(Id::dpi);
    s.dpi = resolution == 0 ? 300 : resolution;
    s.NufusOnRefAlanYMIN = t.integer(Id::NufusOnRefAlanYMIN);
    s.NufusOnRefAlanYMAX = t.integer(Id::NufusOnRefAlanYMAX);
    s.NufusArkaRefAlanYMIN = t.integer(Id::NufusArkaRefAlanYMIN);
    s.NufusArkaRefAlanYMAX = t.integer(Id::NufusArkaRefAlanYMAX);
    s.ListedeGezin = t.flag(Id::ListedeGezin);
    s.SiraNoGonder = t.flag(Id::SiraNoGonder);
    s.SiraNodanSonraTabGonder = t.flag(Id::SiraNodanSonraTabGonder);
    s.SiraNodanSonraEnterGonder = t.flag(Id::SiraNodanSonraEnterGonder);
    s.TurkceDegistir = t.flag(Id::TurkceDegistir);
    s.DegisecekEskiHarf = t.text(Id::DegisecekEskiHarf);
    s.DegisecekYeniHarf = t.text(Id::DegisecekYeniHarf);
    s.IlkHarfBuyukDigerleriKucukDegistir = t.flag(Id::IlkHarfBuyukDigerleriKucukDegistir);
    const int hotkey = t.integer(Id::AktarimTusuSecimi);
    s.AktarimTusuSecimi = hotkey > 3 ? 0 : hotkey;
    s.OkuyuncaOtomatikFormaGonder = t.flag(Id::OkuyuncaOtomatikFormaGonder);
    s.EkKartPath = t.text(Id::EkKartPath);
    s.ButtonDataSil = t.text(Id::ButtonDataSil);
    s.ButtonDataPath = t.text(Id::ButtonDataPath);
    s.SeciliTarayici = t.text(Id::SeciliTarayici);
    s.TARIHAYIRACI = t.text(Id::TARIHAYIRACI);
    s.AdminSifre = t.text(Id::AdminSifre);
    s.YazdirSifre = t.text(Id::YazdirSifre);
    s.OtoAktarKimlikTuru = t.text(Id::OtoAktarKimlikTuru);
    s.PasaporttaUyruguDogumYerinedeYaz = t.flag(Id::PasaporttaUyruguDogumYerinedeYaz);
    s.PasaporttaUyruguAdresedeYaz = t.flag(Id::PasaporttaUyruguAdresedeYaz);
    s.DogumTarihindeSadecerakamGonder = t.flag(Id::DogumTarihindeSadecerakamGonder);
    s.DogumTarihindeYiliIkiRakamGonder = t.flag(Id::DogumTarihindeYiliIkiRakamGonder);
    s.TusDizinindeTarihi3AyriKutuya = t.flag(Id::TusDizinindeTarihi3AyriKutuya);
    s.HassasProfile = t.text(Id::HassasProfile);
    s.HizliProfile = t.text(Id::HizliProfile);
    s.MinScore = t.integer(Id::MinScore) / 100.0;
    s.HataliOlanlariGoster = t.flag(Id::HataliOlanlariGoster);
    s.GiristeKullaniciSor = t.flag(Id::GiristeKullaniciSor) && !s.OtelCStr.isEmpty();
}

void fillLateSettings(Settings& s, const SettingTexts& t) {
    s.AutoUpgInfFile = t.text(SettingId::AutoUpgInfFile);
    s.KopyadirEtiketi = t.text(SettingId::KopyadirEtiketi);
}

} // namespace vardelto
