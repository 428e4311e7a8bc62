/*
 * Sends the current guest record to another program's form, or through a hook to the hotel
 * database when no form window is found. BaskaFormaAktar runs the whole transfer: TargetBul finds
 * the window and loads its mapping into VLE, bringForward activates it, and runMethod sends the
 * record by script, by template or control by control. The order matters, because typed keys go to
 * whatever window has the focus. A method reports what it left undone as a text, with an empty one
 * meaning complete.
 */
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

// These boxes are the ones with a substitution table, and they can be chosen by list position
// instead of by text.
bool isListField(const QString& box) {
    return box == QLatin1String("EDIT_BELGETIPI") || box == QLatin1String("EDIT_PASS_UYRUK") ||
           box == QLatin1String("EDIT_PASS_CINSIYET");
}

// The register column of a box: its name without "EDIT_".
QString columnOf(const QString& box) {
    // A name without "_" comes back whole: indexOf gives -1, so mid starts at 0.
    return box.mid(box.indexOf(u'_') + 1);
}

// A field as the person knows it: its caption, else its name.
QString fieldCaption(const FieldInfo& field) {
    const QString caption = field.caption.trimmed();
    // A caption of blanks alone counts as none, so "EDIT_ADI" would then be shown as "ADI".
    return caption.isEmpty() ? columnOf(field.name) : caption;
}

QString handle(TargetWindow window) {
    return QString::number(window);
}

} // namespace

QString mappingPath(const QString& value) {
    // "text 2;1;4" gives "2;1;4". A value without a blank is taken whole as the path, and an empty
    // value gives an empty path, which the callers treat as not mapped.
    return value.mid(value.lastIndexOf(u' ') + 1);
}

TransferDriver::TransferDriver(AppContext& app, FieldSet& fields, TargetDesktop& desktop,
                               KeyInjector& injector, TransferHooks hooks)
    : m_app(app)
    , m_fields(fields)
    , m_desktop(desktop)
    , m_injector(injector)
    , m_hooks(std::move(hooks)) {}

// The stamp question at the end is reached by both routes, but a transfer is counted only when it
// went to a window.
void TransferDriver::BaskaFormaAktar(int Yontem) {
    const Target target = TargetBul();
    const TargetWindow W = target.window;
    // Without a window the only route left is the hotel database, and that needs a connection text
    // in the settings.
    if (W == 0 && readSettingText(m_app, SettingId::OtelCStr).isEmpty()) {
        m_app.status.Bilgiver(
            QStringLiteral("Aktarılamadı ; Form veya Veritabanı Tanımlanmamış !"));
        return;
    }
    if (W != 0)
        bringForward(W);
    // This runs before either route starts, so a birth place filled in here is already in the
    // fields when the record is sent.
    passportBirthPlace();
    if (W == 0) {
        // A hook that is not set counts as a failed write, and the return keeps copies from being
        // stamped for it.
        if (!m_hooks.databaseTransfer || !m_hooks.databaseTransfer()) {
            m_app.status.Bilgiver(
                QStringLiteral("Aktarılamadı ; misafir kartı otel veritabanına yazılmadı."));
            return;
        }
    } else {
        m_desktop.bringToTop(W);
        const QString undone = runMethod(W, target.name, Yontem);
        // Done once the form holds the record, not when the last key left us.
        m_desktop.waitUntilKeysTaken(W);
        if (!undone.isEmpty()) {
            const QString text = QStringLiteral("Aktarım tamamlanamadı ; ") + undone;
            m_app.status.Bilgiver(text);
            Durdur(text);
        }
        m_app.status.Bilgiver(m_fields.text(kAdi) + QLatin1Char(' ') + m_fields.text(kSoyadi) +
                              QStringLiteral(" a ait kayıt ") + target.name +
                              QStringLiteral(" formuna  gönderildi."));
        if (m_hooks.countTransfer)
            m_hooks.countTransfer();
    }
    copyStamp();
}

// Tries the first form by class and title, then by class alone, and after that the second form in
// the same way. The mapping file loaded belongs to the form that was found, so window and control
// paths match. A form whose class is empty in the settings is not looked for.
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
    // The first search may have left its name here although it found no window; the reset keeps
    // that name from going with the second form.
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
    // Without the hook, or when it gives nothing, VLE keeps the rows it already had.
    if (!m_hooks.readMapping)
        return;
    if (std::optional<ControlMapping> rows = m_hooks.readMapping(file))
        VLE = std::move(*rows);
}

// Escalates step by step, since the window manager may ignore any request: after each one the
// active window is read again, and the first success ends the sequence. Each step also writes the
// active window's id to the status line. The last request is not checked, and the transfer goes on
// whatever came of it.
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
    // A window without an owner skips the request, but the status line is still written.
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
    // A birth place already entered is not overwritten.
    if (!m_app.settings.PasaporttaUyruguDogumYerinedeYaz || uyruk.isEmpty() ||
        !m_fields.text(u"EDIT_DOGUMYERI").isEmpty())
        return;
    // The nationality goes through its own substitution table first, so the birth place holds the
    // wording the front-office program expects. The text is written into the field itself and
    // stays there after the transfer.
    m_fields.setText(u"EDIT_DOGUMYERI",
                     transferSubstitution(m_app.ini)(QStringLiteral("PASS_UYRUK"), uyruk));
}

ControlSender TransferDriver::controlSender() {
    const Settings& s = m_app.settings;
    // Every call builds a new sender from the settings, so a caller can change a switch for one
    // transfer, as WebeJScriptIleAktar does with the pause.
    ControlSender sender{m_desktop, m_injector, sendKeys, s.AktarimMetodu};
    sender.SendKeysOnEk = s.SendKeysOnEk;
    sender.SendKeysSonEk = s.SendKeysSonEk;
    sender.SendKeysBeklemeSuresi = s.SendKeysBeklemeSuresi;
    sender.TusDizinindeBekle = s.TusDizinindeBekle;
    sender.BuyukHarfeDonustur = s.BuyukHarfeDonustur;
    sender.IlkHarfBuyukDigerleriKucukDegistir = s.IlkHarfBuyukDigerleriKucukDegistir;
    return sender;
}

// "1" sends a script to a browser and "5" types a template; any other value fills the controls one
// by one, with the method passed on in the sender. Yontem matters only to the template, which
// takes no window and types into whatever has the focus.
QString TransferDriver::runMethod(TargetWindow W, const QString& N, int Yontem) {
    const QString& method = m_app.settings.AktarimMetodu;
    if (method == QLatin1String("1")) {
        WebeJScriptIleAktar(W);
    } else if (method == QLatin1String("5")) {
        if (!TusDiziniIleAktar(Yontem))
            return QStringLiteral("tuş dizini kapanmayan \"{\" yüzünden yarıda kaldı.");
    } else {
        ControlSender sender = controlSender();
        const QStringList unsent = FocusAndSend(W, sender);
        if (!unsent.isEmpty())
            return N + QStringLiteral(" formuna yazılamayan alanlar : ") +
                   unsent.join(QStringLiteral(", "));
    }
    return {};
}

bool TransferDriver::TusDiziniIleAktar(int Yontem) {
    // The template is filled from the record as stored, not from the boxes on the screen. A hook
    // that is not set counts as no stored record.
    const std::optional<ColumnValues> stored =
        m_hooks.storedRecord ? m_hooks.storedRecord() : std::nullopt;
    if (!stored)
        Durdur(QStringLiteral("Aktarılamadı ; kayıt kaydedilmemiş."));
    TemplateTransfer templates{
        m_app.settings,       m_injector,    sendKeys, transferSubstitution(m_app.ini),
        m_hooks.choosePerson, m_chosenPerson};
    // The debug page shows what was typed.
    if (readSettingFlag(m_app, SettingId::DebugAktif))
        templates.showFilled = [this](const QString& filled) { m_app.dialogs.ShowMessage(filled); };
    // The qualification is needed because this member function hides the free function of the same
    // name.
    const bool whole = vardelto::TusDiziniIleAktar(templates, Yontem, *stored);
    // The templates object holds its own copy of the person, so a new choice has to be copied back
    // to be the preset next time.
    m_chosenPerson = templates.TusDiziniIcinSecilenKisi;
    return whole;
}

QString TransferDriver::mappingOf(const QString& name) const {
    // The first line with the name wins. An empty result can mean either that the name is not
    // listed or that it is not mapped.
    for (const MappingLine& line : VLE) {
        if (line.name.compare(name, Qt::CaseInsensitive) == 0)
            return line.value;
    }
    return {};
}

QStringList TransferDriver::FocusAndSend(TargetWindow W, ControlSender& sender) {
    const Settings& s = m_app.settings;
    const FieldRuleSettings rules = fieldRuleSettings(s);
    const TransferSubstitution substitute = transferSubstitution(m_app.ini);
    // Two empty mappings also compare equal here, but that has no effect, since the loop skips
    // rows without a path.
    const bool namesShareControl =
        mappingOf(QStringLiteral("ADI")) == mappingOf(QStringLiteral("SOYADI"));
    QStringList unsent;
    for (const auto& [name, value] : VLE) {
        const QString path = mappingPath(value);
        if (path.isEmpty())
            continue;
        // Rows whose name is not in the field catalogue are passed over and not reported as
        // unsent.
        const FieldInfo* field = findField(QStringLiteral("EDIT_") + name);
        if (field == nullptr)
            continue;
        const QString box = fieldNameKey(field->name);
        const std::unique_ptr<TargetControl> C =
            m_desktop.control(W, pathPositions(ParseStringToList(path)));
        QString T = m_fields.text(box);
        // When both names go to one control, the ADI row carries them together, such as "X Y", and
        // the SOYADI row is emptied so that it cannot overwrite them. With both names empty the
        // text stays empty instead of becoming a single blank.
        if (namesShareControl && (box == kAdi || box == kSoyadi)) {
            const QString adi = m_fields.text(kAdi);
            const QString soyadi = m_fields.text(kSoyadi);
            T = box == kSoyadi || (adi.isEmpty() && soyadi.isEmpty())
                    ? QString()
                    : adi + QLatin1Char(' ') + soyadi;
        }
        // "05.03.1987" goes as "05031987".
        if (box == QLatin1String("EDIT_DOGUMTARIHI") && s.DogumTarihindeSadecerakamGonder) {
            T.remove(u'.');
            T.remove(u'/');
        }
        // An empty field is skipped, so whatever its control already holds is left alone.
        if (T.isEmpty())
            continue;
        T = Turkcelestir(T, rules);
        // The letter replacement comes after Turkcelestir and before the substitution, so the
        // tables are asked with the replaced text. The test keeps an empty search text away from
        // replace.
        if (!s.DegisecekEskiHarf.isEmpty())
            T.replace(s.DegisecekEskiHarf, s.DegisecekYeniHarf);
        bool sent = true;
        if (isListField(box)) {
            // The tables are keyed by column, so EDIT_PASS_UYRUK is looked up as PASS_UYRUK. What
            // the table gives is sent without the first-letter capitalisation that the other
            // fields get below.
            T = substitute(columnOf(box), T);
            sent = s.SiraNoGonder ? SirasinaGoreSec(C.get(), box, T)
                                  : SendTextToComboBox(sender, W, C.get(), T);
        } else {
            sent = SendTextToComboBox(sender, W, C.get(), IlkHarfBuyukDigerleriKucuk(T, rules));
        }
        // The other fields still go: the person completes the form by hand.
        if (!sent)
            unsent << fieldCaption(*field);
    }
    return unsent;
}

// Chooses a list entry by its position instead of its text. True also covers a value without a
// position, so such a field is not named among the unsent ones.
bool TransferDriver::SirasinaGoreSec(TargetControl* C, const QString& box, const QString& T) {
    const int n = listPosition(m_app.ini, box, T);
    // A value without a position yet is left for the person to choose, as the table says.
    if (n < 0)
        return true;
    // The keys would move another list.
    if (C == nullptr || !C->focus())
        return false;
    // Position 3 with both settings on gives "{DEL}{DOWN 3}{TAB}~". The Tab has to stand before
    // the Enter, because the keys go out in the order of the text.
    QString keys = QStringLiteral("{DEL}{DOWN %1}").arg(n);
    if (m_app.settings.SiraNodanSonraTabGonder)
        keys += QStringLiteral("{TAB}");
    if (m_app.settings.SiraNodanSonraEnterGonder)
        keys += QStringLiteral("~");
    SendKeysOptions options = sendKeys;
    options.pauseMs = 0;
    SendKeys(m_injector, keys, true, options);
    return true;
}

void TransferDriver::WebeJScriptIleAktar(TargetWindow W) {
    // The taught address bar when there is one, else the browser's own address entry.
    const QString path = mappingPath(mappingOf(QStringLiteral("ADI")));
    std::unique_ptr<TargetControl> C;
    if (!path.isEmpty())
        C = m_desktop.control(W, pathPositions(ParseStringToList(path)));
    // This also covers a taught path that no longer leads to a control.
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
    // The Enter goes as a sequence of its own once the script is in, as a key and not as part of
    // the script's text.
    SendKeys(m_injector, QStringLiteral("~"), true, options);
}

void TransferDriver::copyStamp() {
    const QString& stamp = m_app.settings.KopyadirEtiketi;
    // Tested first, so the person is not asked about a stamp that nothing would apply.
    if (!m_hooks.stampCopies)
        return;
    // "2" stamps without asking and "1" asks first; with any other value no copy is stamped.
    if (stamp == QLatin1String("2") ||
        (stamp == QLatin1String("1") &&
         m_app.dialogs.Confirm(QStringLiteral("Kopyadır damgası vurulsun mu ?"))))
        m_hooks.stampCopies();
}

} // namespace vardelto
