/*
 * Edits the settings files as raw text and picks the scanner chosen at start. The dialog builds
 * one page per file, loads them, and starts a scanner search whose answer arrives later through a
 * future. Each page remembers the text it was loaded with, and comparing that with the editor
 * tells which pages a save has to write. The changed files go out first and the scanner choice
 * after them. AyarlariGoster runs the dialog and then loads the settings again, so what was
 * written takes effect.
 */
#include "shell/SettingsDialog.h"

#include "core/AppContext.h"
#include "core/AtomicFile.h"
#include "core/IniCodec.h"
#include "core/SettingReader.h"
#include "core/SettingTexts.h"
#include "fields/LatinCase.h"
#include "platform/ScannerThread.h"
#include "recognition/acquisition/AcquisitionTexts.h"
#include "records/SettingsLoad.h"
#include "records/register/RegisterUpgradeSteps.h"
#include "shell/KimlikTanimDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vardelto {

namespace {

QString orDefault(const QString& path, const QString& fallback) {
    return path.isEmpty() ? fallback : path;
}

// With display name "Flatbed" and device name "usb:1" the item reads "Flatbed (usb:1)"; without a
// display name it is just "usb:1".
QString scannerItemText(const ScannerInfo& device) {
    const QString shown = device.displayName();
    return shown.isEmpty() ? device.name : shown + QStringLiteral(" (") + device.name + u')';
}

// Calls open when the watched widget is double-clicked.
class DoubleClickFilter final : public QObject {
public:
    DoubleClickFilter(std::function<void()> open, QObject* parent)
        : QObject(parent)
        , m_open(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        m_open();
        // Returning true consumes the double click, so the text editor does not also select the
        // word under the mouse.
        return true;
    }

private:
    std::function<void()> m_open;
};

// The page of the zone kinds' file, which the structured editor edits.
constexpr int kZoneKindsPage = 3;

} // namespace

// The order matters beyond the display: kZoneKindsPage and the order in save() address pages by
// index, so moving or adding a page means adjusting both. A path in the settings record wins over
// the default in the data folder.
QList<SettingsFilePage> settingsFilePages(const AppContext& app) {
    const Settings& s = app.settings;
    const auto config = [&app](const char* name) {
        return app.home.path(QStringLiteral("Config/") + QLatin1String(name));
    };
    return {
        {QStringLiteral("Program Ayarları"),
         orDefault(s.VardeltoIni, app.home.path(QStringLiteral("Vardelto.Ini")))},
        {QStringLiteral("Özel Kimlik Tanımları"),
         orDefault(s.KimlikTanimIni, config("KimlikTanim.cfg"))},
        {QStringLiteral("Aktarılan Form Tanımları"),
         orDefault(s.KimlikAktarIni, config("KimlikAktar1.cfg"))},
        {QStringLiteral("Barkodlu Kimlik Tanımları"),
         orDefault(s.BarkodluKimlikTanimIni, config("BarkodluKimlikTanim.cfg"))},
        {QStringLiteral("Aktarılan 2.Form Tanımları"),
         orDefault(s.KimlikAktar2Ini, config("KimlikAktar2.cfg"))},
        {QStringLiteral("Aktarilan Web Form"),
         orDefault(s.WebAktarimIni, config("WebAktarim.cfg"))},
    };
}

TFImageAyar::TFImageAyar(AppContext& app, ScannerThread& scanner, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_scanner(scanner) {
    setObjectName(QStringLiteral("FImageAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));

    auto* group = new QGroupBox(QStringLiteral("Tarayıcı Seç"), this);
    m_scanners = new QComboBox(group);
    m_scanners->setObjectName(QStringLiteral("CB_TARAYICISEC"));
    m_scanners->setEditable(false);
    m_scanners->setMinimumContentsLength(30);
    m_refresh = new QPushButton(QStringLiteral("Tarayıcı Listesini Yenile"), group);
    m_refresh->setObjectName(QStringLiteral("btnYenile"));
    auto* saveButton = new QPushButton(QStringLiteral("Ayarları ve Tarayıcıyı Kaydet"), group);
    saveButton->setObjectName(QStringLiteral("btnKaydet"));
    auto* leave = new QPushButton(QStringLiteral("Kaydetmeden Çık"), group);
    leave->setObjectName(QStringLiteral("btnCik"));
    m_search = new QLineEdit(group);
    m_search->setObjectName(QStringLiteral("EBul"));
    auto* findButton = new QPushButton(QStringLiteral("Bul"), group);
    findButton->setObjectName(QStringLiteral("btnBul"));

    // Enter searches; it must never save or close the dialog by accident.
    for (QPushButton* button : {m_refresh, saveButton, leave, findButton})
        button->setAutoDefault(false);
    findButton->setDefault(true);

    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(
        new QLabel(QStringLiteral("Açılışta Otomatik Seçilecek Tarayıcı "), group));
    groupLayout->addWidget(m_scanners, 1);
    groupLayout->addWidget(m_refresh);
    groupLayout->addWidget(saveButton);
    groupLayout->addWidget(leave);
    groupLayout->addWidget(m_search);
    groupLayout->addWidget(findButton);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    for (const SettingsFilePage& file : settingsFilePages(app)) {
        Page page;
        page.file = file;
        page.editor = new QPlainTextEdit(m_tabs);
        page.editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        page.editor->setObjectName(QFileInfo(file.path).fileName());
        m_tabs->addTab(page.editor, file.caption);
        m_pages.append(page);
    }

    // A QPlainTextEdit receives its mouse events on the viewport, so the filter has to sit there
    // and not on the editor itself. The dialog owns the filter.
    m_pages[kZoneKindsPage].editor->viewport()->installEventFilter(
        new DoubleClickFilter([this] { KimlikTanimAc(); }, this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_tabs, 1);
    resize(1000, 700);

    connect(m_refresh, &QPushButton::clicked, this, &TFImageAyar::refreshScannerList);
    connect(findButton, &QPushButton::clicked, this, &TFImageAyar::find);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (!save())
            return;
        accept();
        m_app.dialogs.ShowMessage(QStringLiteral("Tarayıcı ve OCR Ayarlarınız Kaydedildi"));
    });

    loadPages();
    refreshScannerList();
}

void TFImageAyar::loadPages() {
    m_tabs->setCurrentIndex(0);
    for (Page& page : m_pages)
        loadPage(page);
}

// Also runs again after the structured editor closes. A file that does not exist yet leaves its
// page editable, and text typed there goes to that path on saving. The BOM flag is kept because
// save() passes it on when it encodes the text.
void TFImageAyar::loadPage(Page& page) {
    QFile file(page.file.path);
    const bool existed = file.exists();
    if (existed && file.open(QIODevice::ReadOnly)) {
        const DecodedIniText decoded = decodeIniBytes(file.readAll());
        page.hadBom = decoded.hadBom;
        page.editor->setPlainText(decoded.text);
    } else if (existed) {
        // Saving an empty page over a file that could not be read would lose it.
        page.editor->setReadOnly(true);
        page.editor->setPlaceholderText(file.errorString());
    }
    // Taken back from the editor instead of from the decoded text: QPlainTextEdit turns a CR LF
    // into a single newline, so comparing with the decoded text would show an untouched page as
    // changed.
    page.loadedText = page.editor->toPlainText();
}

void TFImageAyar::KimlikTanimAc() {
    Page& page = m_pages[kZoneKindsPage];
    // The editor writes the file itself: saving this page afterwards would undo its changes.
    if (page.editor->toPlainText() != page.loadedText) {
        m_app.dialogs.ShowMessage(
            QStringLiteral("Barkodlu Kimlik Tanımları sayfasındaki değişiklikleri önce kaydedin."));
        return;
    }
    {
        // The block destroys the structured editor before the page is read again, and that reading
        // also renews loadedText, so the page counts as unchanged afterwards.
        TFKimlikTanim editor(m_app, page.file.path, this);
        editor.exec();
    }
    loadPage(page);
}

// One search runs at a time; a further request is ignored until showScanners clears m_searching.
// Passing this as the context makes the answer run on the dialog's thread, where widgets may be
// touched, and drops it when the dialog is already gone.
void TFImageAyar::refreshScannerList() {
    if (m_searching)
        return;
    m_searching = true;
    // From here until the answer comes, save() leaves the stored scanner alone, since the emptied
    // list says nothing about the person's choice.
    m_listed = false;
    m_scanners->clear();
    m_scanners->setPlaceholderText(QStringLiteral("Tarayıcılar aranıyor…"));
    m_refresh->setEnabled(false);
    // A driver that fails while listing counts as no scanner, so the dialog never stays searching.
    m_scanner.devices()
        .then(this, [this](const QList<ScannerInfo>& devices) { showScanners(devices); })
        .onFailed(this, [this] { showScanners({}); });
}

// Ends a search, with an empty list standing for a failed one too. The stored setting may hold
// either the device name or the display name, and the first device matching one of them is
// selected. With devices A and B and "B" stored, index 1 is chosen.
void TFImageAyar::showScanners(const QList<ScannerInfo>& devices) {
    m_searching = false;
    m_listed = true;
    m_refresh->setEnabled(true);
    m_scanners->setPlaceholderText(QString());
    const QString stored = readSettingText(m_app, SettingId::SeciliTarayici);
    int chosen = -1;
    for (const ScannerInfo& device : devices) {
        m_scanners->addItem(scannerItemText(device), device.name);
        if (chosen < 0 && (device.name == stored || device.displayName() == stored))
            chosen = m_scanners->count() - 1;
    }
    // When the stored scanner is not listed the first one is selected, and a following save()
    // stores that one. On an empty list the box stays without a selection.
    m_scanners->setCurrentIndex(chosen < 0 ? 0 : chosen);
    if (devices.isEmpty())
        m_app.dialogs.ShowMessage(acquisitionTexts::noScanner());
    Q_EMIT scannersListed();
}

// Both texts are folded with latinUpper, and an offset found in the folded text is used directly
// as an editor position, so the folding has to keep the text's length. An empty search text finds
// nothing.
bool TFImageAyar::find() {
    const QString wanted = latinUpper(m_search->text());
    auto* editor = qobject_cast<QPlainTextEdit*>(m_tabs->currentWidget());
    if (wanted.isEmpty() || !editor)
        return false;
    const QString text = latinUpper(editor->toPlainText());
    QTextCursor cursor = editor->textCursor();
    // Starting at the selection's end steps past the previous hit. Searching "ab" in "ab AB" from
    // the top selects 0 to 2, then 3 to 5; the third search finds nothing from 5 on and wraps to
    // 0.
    qsizetype at = text.indexOf(wanted, cursor.selectionEnd());
    if (at < 0)
        at = text.indexOf(wanted);
    if (at < 0)
        return false;
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + wanted.size()), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->setFocus();
    return true;
}

// The item data holds the device name, not the longer text shown in the box; with no current item
// the result is empty.
QString TFImageAyar::chosenScanner() const {
    return m_scanners->currentData().toString();
}

bool TFImageAyar::save() {
    // Written in the order the program always wrote them: the definitions of the zone cards
    // before the transfer mappings.
    static constexpr int kSaveOrder[] = {0, 1, 3, 2, 4, 5};
    // Collected first and written in one call, so that a failure on one file can leave the others
    // untouched as well.
    QList<FileContent> changed;
    for (int index : kSaveOrder) {
        const Page& page = m_pages[index];
        const QString text = page.editor->toPlainText();
        if (text == page.loadedText)
            continue;
        changed.append({page.file.path, encodeIniText(text, page.hadBom)});
    }
    QString reason;
    // With no page changed the write is skipped, and a new scanner choice is still stored below. A
    // failed write returns before the scanner setting or any loadedText is touched, so the same
    // pages still count as changed on the next try.
    if (!changed.isEmpty() && !writeFilesAtomically(changed, &reason)) {
        m_app.dialogs.ShowMessage(
            QStringLiteral("Ayarlar kaydedilemedi, dosyalar değiştirilmedi: ") + reason);
        return false;
    }
    // The written text becomes the new point of comparison: saving again writes no file, and
    // KimlikTanimAc accepts the page again.
    for (Page& page : m_pages)
        page.loadedText = page.editor->toPlainText();
    // While the list is still sought, or no scanner answered, the stored choice stays.
    if (m_listed && m_scanners->count() > 0)
        writeSettingText(m_app, SettingId::SeciliTarayici, chosenScanner());
    return true;
}

QString AyarlariGoster(AppContext& app, ScannerThread& scanner, RegisterModule* module,
                       const std::function<void()>& EkranveEditAyarlari, QWidget* parent) {
    {
        TFImageAyar dialog(app, scanner, parent);
        dialog.exec();
    }
    // Runs after "Kaydetmeden Çık" too, because the structured editor may have written its file
    // even though the dialog itself was not saved. Without a register an empty set of upgrades is
    // passed.
    InidenAyarlariOku(app, module ? registerUpgrades(*module) : RegisterUpgrades{});
    if (EkranveEditAyarlari)
        EkranveEditAyarlari();
    // Built after the reload, so the text reflects the settings just read and not those from
    // before the dialog.
    const QString status = scannerStatusText(app.settings);
    app.status.Bilgiver(status);
    return status;
}

} // namespace vardelto
