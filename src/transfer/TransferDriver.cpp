#include "transfer/TransferDriver.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/FieldCatalogue.h"
#include "fields/FieldRulesWiring.h"
#include "fields/FieldSet.h"
#include "fields/TextNormalisers.h"
#include "transfer/TemplateTransfer.h"
#include "transfer/TransferTables.h"
#include "transfer/WebScript.h"
#include "transfer/WindowPath.h"

namespace vardelto {

namespace {

const QString kAdi = QStringLiteral("EDIT_ADI");
const QString kSoyadi = QStringLiteral("EDIT_SOYADI");

bool isListField(const QString& box) {
    return box == QLatin1String("EDIT_BELGETIPI") || box == QLatin1String("EDIT_PASS_UYRUK") ||
           box == QLatin1String("EDIT_PASS_CINSIYET");
}

// The register column of a box: its name without "EDIT_".
QString columnOf(const QString& box) {
    return box.mid(box.indexOf(u'_') + 1);
}

// The shown record as template values: every box's text under its column.
RegisterRow shownRow(const FieldSet& fields) {
    RegisterRow row;
    for (const FieldInfo& field : fieldCatalogue())
        row.append({columnOf(field.name), fields.text(field.name)});
    return row;
}

QString handle(TargetWindow window) {
    return QString::number(window);
}

} // namespace

QString mappingPath(const QString& value) {
    return value.mid(value.lastIndexOf(u' ') + 1);
}

TransferDriver::TransferDriver(AppContext& app, FieldSet& fields, TargetDesktop& desktop,
                               KeyInjector& injector, TransferHooks hooks)
    : m_app(app)
    , m_fields(fields)
    , m_desktop(desktop)
    , m_injector(injector)
    , m_hooks(std::move(hooks)) {}

void TransferDriver::BaskaFormaAktar(int Yontem) {
    const Target target = TargetBul();
    const TargetWindow W = target.window;
    if (W == 0 && readSettingText(m_app, SettingId::OtelCStr).isEmpty()) {
        m_app.status.Bilgiver(
            QStringLiteral("Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"));
        return;
    }
    if (W != 0)
        bringForward(W);
    passportBirthPlace();
    if (W == 0) {
        if (m_hooks.databaseTransfer)
            m_hooks.databaseTransfer();
    } else {
        m_desktop.bringToTop(W);
        runMethod(W, Yontem);
        // Done once the form holds the record, not when the last key left us.
        m_desktop.waitUntilKeysTaken(W);
        m_app.status.Bilgiver(m_fields.text(kAdi) + QLatin1Char(' ') + m_fields.text(kSoyadi) +
                              QStringLiteral(" a ait kayıt ") + target.name +
                              QStringLiteral(" formuna  gönderildi."));
        if (m_hooks.countTransfer)
            m_hooks.countTransfer();
    }
    copyStamp();
}

TransferDriver::Target TransferDriver::TargetBul() {
    const Settings& s = m_app.settings;
    Target found;
    if (!s.PostPencereClass.isEmpty()) {
        found.window = m_desktop.findWindow(s.PostPencereClass, s.PostPencereAdi);
        found.name = s.PostPencereAdi + QLatin1Char(':') + s.PostPencereClass;
    }
    if (found.window == 0) {
        m_app.status.Bilgiver(QStringLiteral("birinci form bulunamadı!!"));
        if (!s.PostPencereClass.isEmpty()) {
            found.window = m_desktop.findWindow(s.PostPencereClass, QString());
            if (found.window != 0) {
                m_app.status.Bilgiver(QStringLiteral("birinci form bulundu"));
                found.name = s.PostPencereClass;
            }
        }
    }
    if (found.window != 0) {
        loadMapping(s.KimlikAktarIni);
        return found;
    }
    m_app.status.Bilgiver(QStringLiteral("ikinci form aranıyor..."));
    found = {};
    if (!s.PostPencereClass2.isEmpty()) {
        found.window = m_desktop.findWindow(s.PostPencereClass2, s.PostPencereAdi2);
        found.name = s.PostPencereAdi2 + QLatin1Char(':') + s.PostPencereClass2;
        if (found.window == 0) {
            found.window = m_desktop.findWindow(s.PostPencereClass2, QString());
            found.name = s.PostPencereClass2;
        }
    }
    if (found.window != 0)
        loadMapping(s.KimlikAktar2Ini);
    return found;
}

void TransferDriver::loadMapping(const QString& file) {
    if (!m_hooks.readMapping)
        return;
    if (std::optional<ControlMapping> rows = m_hooks.readMapping(file))
        VLE = std::move(*rows);
}

void TransferDriver::bringForward(TargetWindow W) {
    StatusSink& status = m_app.status;
    const auto activeIs = [this, W] { return m_desktop.activeWindow() == W; };
    const auto tell = [this, &status](const char* step) {
        status.Bilgiver(QLatin1String(step) + handle(m_desktop.activeWindow()));
    };
    status.Bilgiver(QStringLiteral("HWND = ") + handle(W));
    m_desktop.setForeground(W);
    tell("SetActiveWindow Aktif Window HWND = ");
    if (activeIs())
        return;
    m_desktop.restore(W);
    tell("SendMessage self Aktif Window HWND = ");
    if (activeIs())
        return;
    if (const TargetWindow owner = m_desktop.owner(W); owner != 0)
        m_desktop.restore(owner);
    tell("SendMessage owner Aktif Window HWND = ");
    if (activeIs())
        return;
    m_desktop.bringToTop(W);
    tell("BringWindowtoTop Aktif Window HWND = ");
    if (activeIs())
        return;
    m_desktop.setActive(W);
    tell("SetActiveWindow Aktif Window HWND = ");
}

void TransferDriver::passportBirthPlace() {
    const QString uyruk = m_fields.text(u"EDIT_PASS_UYRUK");
    if (!m_app.settings.PasaporttaUyruguDogumYerinedeYaz || uyruk.isEmpty() ||
        !m_fields.text(u"EDIT_DOGUMYERI").isEmpty())
        return;
    m_fields.setText(u"EDIT_DOGUMYERI",
                     transferSubstitution(m_app.ini)(QStringLiteral("PASS_UYRUK"), uyruk));
}

ControlSender TransferDriver::controlSender() {
    const Settings& s = m_app.settings;
    ControlSender sender{m_desktop, m_injector, sendKeys, s.AktarimMetodu};
    sender.SendKeysOnEk = s.SendKeysOnEk;
    sender.SendKeysSonEk = s.SendKeysSonEk;
    sender.SendKeysBeklemeSuresi = s.SendKeysBeklemeSuresi;
    sender.TusDizinindeBekle = s.TusDizinindeBekle;
    sender.BuyukHarfeDonustur = s.BuyukHarfeDonustur;
    sender.IlkHarfBuyukDigerleriKucukDegistir = s.IlkHarfBuyukDigerleriKucukDegistir;
    return sender;
}

void TransferDriver::runMethod(TargetWindow W, int Yontem) {
    const QString& method = m_app.settings.AktarimMetodu;
    if (method == QLatin1String("1")) {
        WebeJScriptIleAktar(W);
    } else if (method == QLatin1String("5")) {
        TemplateTransfer templates{
            m_app.settings,       m_injector,    sendKeys, transferSubstitution(m_app.ini),
            m_hooks.choosePerson, m_chosenPerson};
        TusDiziniIleAktar(templates, Yontem, shownRow(m_fields));
        m_chosenPerson = templates.TusDiziniIcinSecilenKisi;
    } else {
        ControlSender sender = controlSender();
        FocusAndSend(W, sender);
    }
}

QString TransferDriver::mappingOf(const QString& name) const {
    for (const MappingLine& line : VLE) {
        if (line.name.compare(name, Qt::CaseInsensitive) == 0)
            return line.value;
    }
    return {};
}

void TransferDriver::FocusAndSend(TargetWindow W, ControlSender& sender) {
    const Settings& s = m_app.settings;
    const FieldRuleSettings rules = fieldRuleSettings(s);
    const TransferSubstitution substitute = transferSubstitution(m_app.ini);
    const bool namesShareControl =
        mappingOf(QStringLiteral("ADI")) == mappingOf(QStringLiteral("SOYADI"));
    for (const auto& [name, value] : VLE) {
        const QString path = mappingPath(value);
        if (path.isEmpty())
            continue;
        const FieldInfo* field = findField(QStringLiteral("EDIT_") + name);
        if (field == nullptr)
            continue;
        const QString box = fieldNameKey(field->name);
        const std::unique_ptr<TargetControl> C =
            m_desktop.control(W, pathPositions(ParseStringToList(path)));
        QString T = m_fields.text(box);
        if (namesShareControl && (box == kAdi || box == kSoyadi)) {
            const QString adi = m_fields.text(kAdi);
            const QString soyadi = m_fields.text(kSoyadi);
            T = box == kSoyadi || (adi.isEmpty() && soyadi.isEmpty())
                    ? QString()
                    : adi + QLatin1Char(' ') + soyadi;
        }
        if (box == QLatin1String("EDIT_DOGUMTARIHI") && s.DogumTarihindeSadecerakamGonder) {
            T.remove(u'.');
            T.remove(u'/');
        }
        if (T.isEmpty())
            continue;
        T = Turkcelestir(T, rules);
        if (!s.DegisecekEskiHarf.isEmpty())
            T.replace(s.DegisecekEskiHarf, s.DegisecekYeniHarf);
        if (isListField(box)) {
            T = substitute(columnOf(box), T);
            if (s.SiraNoGonder)
                SirasinaGoreSec(C.get(), box, T);
            else
                SendTextToComboBox(sender, W, C.get(), T);
        } else {
            SendTextToComboBox(sender, W, C.get(), IlkHarfBuyukDigerleriKucuk(T, rules));
        }
    }
}

void TransferDriver::SirasinaGoreSec(TargetControl* C, const QString& box, const QString& T) {
    const int n = listPosition(m_app.ini, box, T);
    if (n < 0)
        return;
    if (C != nullptr)
        C->focus();
    QString keys = QStringLiteral("{DEL}{DOWN %1}").arg(n);
    if (m_app.settings.SiraNodanSonraTabGonder)
        keys += QStringLiteral("{TAB}");
    if (m_app.settings.SiraNodanSonraEnterGonder)
        keys += QStringLiteral("~");
    SendKeysOptions options = sendKeys;
    options.pauseMs = 0;
    SendKeys(m_injector, keys, true, options);
}

void TransferDriver::WebeJScriptIleAktar(TargetWindow W) {
    // The taught address bar when there is one, else the browser's own address entry.
    const QString path = mappingPath(mappingOf(QStringLiteral("ADI")));
    std::unique_ptr<TargetControl> C;
    if (!path.isEmpty())
        C = m_desktop.control(W, pathPositions(ParseStringToList(path)));
    if (!C)
        C = m_desktop.addressBar(W);
    const WebScript web = JavaScriptOlustur(m_app.ini, m_app.settings.WebAktarimIni, m_fields);
    if (!web.assignsElement)
        Durdur(QStringLiteral(
            "Aktarım Yapılacak Web Sayfası Form Alan Adlari Tanimsiz Lütfen Tanimlayınız"));
    if (m_hooks.copyToClipboard)
        m_hooks.copyToClipboard(web.script);
    // Browsers strip "javascript:" from a text put or pasted into the address bar; typed, it
    // stays. Ctrl+L selects the address bar's whole text, so the script replaces it.
    ControlSender sender = controlSender();
    // One control, the focus staying there: the long script goes without pauses.
    sender.TusDizinindeBekle = false;
    typeIntoControl(sender, C.get(), QStringLiteral("^l"), web.script);
    SendKeysOptions options = sendKeys;
    options.pauseMs = 0;
    SendKeys(m_injector, QStringLiteral("~"), true, options);
}

void TransferDriver::copyStamp() {
    const QString& stamp = m_app.settings.KopyadirEtiketi;
    if (!m_hooks.stampCopies)
        return;
    if (stamp == QLatin1String("2") ||
        (stamp == QLatin1String("1") &&
         m_app.dialogs.Confirm(QStringLiteral("Kopyadır damgası vurulsun mu ?"))))
        m_hooks.stampCopies();
}

} // namespace vardelto
