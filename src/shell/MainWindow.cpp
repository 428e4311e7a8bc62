/*
 * Builds the desk window and runs its commands, each passing through run, which turns a
 * VardeltoError into a message box. The constructor makes the engine and page sources, then the
 * pipeline that reads with them, then the widgets bound to the one shown record; the first show
 * applies the settings that need a visible window. Reads go through runReading, which saves typed
 * corrections, marks the window as reading, runs the driver and then updates the diagnostics. Two
 * flags steer the rest: m_reading turns commands away or queues hand-overs, and m_corrected makes
 * sure typing is offered for saving before the record is replaced.
 */
#include "shell/MainWindow.h"

#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/FieldRulesWiring.h"
#include "ocr/OcrEngineLoader.h"
#include "ocr/TesseractEngine.h"
#include "ocr/WordExtraction.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/acquisition/ImageCommands.h"
#include "recognition/acquisition/ScannerCheck.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "records/register/RecordKeeping.h"
#include "shell/CardReaderKeys.h"
#include "shell/CommandBar.h"
#include "shell/DeskTransfer.h"
#include "shell/EngineWorker.h"
#include "shell/FieldEditors.h"
#include "shell/GlobalHotkeys.h"
#include "shell/GuiPageSources.h"
#include "shell/KLogin.h"
#include "shell/LanguageFiles.h"
#include "shell/ListShare.h"
#include "shell/RegisterListPanel.h"
#include "shell/RibbonTabGate.h"
#include "shell/SettingsDialog.h"
#include "shell/SifreSor.h"
#include "shell/Skins.h"
#include "shell/StatusPanels.h"
#include "shell/WindowStatus.h"
#include "shell/ZoomImageView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vardelto {

namespace {

// The view belongs to its parent; the minimum size keeps a document image from being squeezed away
// when the window gets small.
ZoomImageView* imageView(const QString& name, QWidget* parent) {
    auto* view = new ZoomImageView(parent);
    view->setObjectName(name);
    view->setMinimumSize(360, 240);
    return view;
}

// A column of field groups that scrolls when the screen is lower than the groups are tall, so
// that the window fits a small screen.
QScrollArea* scrolling(QLayout* column, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // With the horizontal bar switched off, fields wider than the area could not be reached, which
    // is why a minimum width is set below. Groups needing 400 pixels beside a 17 pixel bar give
    // 417.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The groups must already be in the column when it comes here, because the width is measured
    // once, in this call. The layout passes to this inner widget and the inner widget to the
    // scroll area.
    auto* inside = new QWidget(area);
    inside->setLayout(column);
    column->setContentsMargins(0, 0, 0, 0);
    area->setWidget(inside);
    // As wide as the groups, so only the height scrolls.
    area->setMinimumWidth(inside->minimumSizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width());
    return area;
}

// Without wrapping, each line on the screen is one line of the text set, so recognized lines can
// be compared with the page. Read-only still allows selecting and copying.
QPlainTextEdit* textPage(const QString& name, QWidget* parent) {
    auto* page = new QPlainTextEdit(parent);
    page->setObjectName(name);
    page->setReadOnly(true);
    page->setLineWrapMode(QPlainTextEdit::NoWrap);
    return page;
}

} // namespace

// The order matters: the pipeline takes plain pointers to the sources and the engine, so both
// exist before it, and buildPages takes group boxes from the editors and the record keeping from
// the pipeline. The screen step near the end touches command actions and diagnostic tabs, so it
// follows them all.
MainWindow::MainWindow(AppContext& app, RegisterModule& module, WindowStatus& status,
                       QWidget* parent)
    : QMainWindow(parent)
    , m_app(app)
    , m_module(module) {
    setObjectName(QStringLiteral("FKimlikTara3"));
    setWindowTitle(QStringLiteral("Vardelto V3.2"));
    m_status = new StatusPanels(statusBar());
    status.showWith([this](const QString& text) { showStatus(text); });

    installFieldRules(m_record.fields(), m_app);
    m_sources = std::make_unique<GuiPageSources>(m_app, this);
    m_engine = std::make_unique<EngineWorker>([this] { return OcrEngineOlustur(m_app); });
    m_engine->busyChanged = [this](bool busy) { m_engineWorking = busy; };
    m_pipeline = std::make_unique<ReadingPipeline>(
        m_app, m_record, PipelineParts{&m_module, m_sources.get(), m_engine.get()});

    // Set before the pages are built, but called only when a layout is stored or restored, so
    // replacing this function before the window is shown redirects the list layout and the list's
    // share together.
    userSettings = [] {
        return std::make_unique<QSettings>(QStringLiteral("Vardelto"), QStringLiteral("Vardelto"));
    };
    m_commands = new CommandBar(this);
    setMenuWidget(m_commands);
    m_editors = new FieldEditors(
        m_record.fields(), [this] { return fieldRuleSettings(m_app.settings); }, this);
    buildPages();
    wireCommands();
    installDesktopKeys();
    m_transfer = std::make_unique<DeskTransfer>(
        m_app, m_module, m_record, this,
        DeskTransfer::Hooks{[this] { return keepCorrections(); },
                            [this](bool design) { m_listPanel->SBYazClick(design); }});
    // Targets are counted from 1 by the callers and from 0 by BaskaFormaAktar: transfer(1) goes to
    // index 0, transfer(2) to index 1.
    transfer = [this](int target) {
        m_transfer->BaskaFormaAktar(target - 1);
        refreshListKeepingStatus();
    };

    connect(m_editors, &FieldEditors::edited, this, [this] { m_corrected = true; });
    connect(&m_record, &ShownRecord::imageChanged, this, [this] { showImages(); });
    connect(&m_record, &ShownRecord::sideChanged, this, [this](RecordSide side) {
        m_sides->setCurrentIndex(side == RecordSide::Front ? 0 : 1);
    });
    // Tab and record follow each other without looping: a click on the back tab calls showSide,
    // the record's sideChanged then sets index 1 again, and QTabWidget emits nothing for an
    // unchanged index. Connected after the pages are built, so adding the first tab does not reach
    // the record.
    connect(m_sides, &QTabWidget::currentChanged, this, [this](int index) {
        m_record.showSide(index == 0 ? RecordSide::Front : RecordSide::Back);
    });

    // Creation steps: the first tab, the room question's toggle, the screen step, the visitor
    // panel in visitor mode only.
    m_commands->setCurrentIndex(0);
    m_commands->action(QStringLiteral("cbOdaNoSor"))
        ->setChecked(m_app.settings.KaydederkenOdaNoSor);
    EkranveEditAyarlari();
    restoreWindowSize();
    m_visitorPanel->setVisible(m_app.settings.ZiyaretciModu);
    m_status->setUser(m_app.UserName);

    // The administrator gate on the "Tanımlamalar" tab and the print gate on both printouts.
    new RibbonTabGate(*m_commands, m_app, [this](const std::function<void()>& step) { run(step); });
    // This function itself answers nothing but true, so a print is held back only by
    // requireGatePassword throwing.
    m_listPanel->printAllowed = [this] {
        requireGatePassword(m_app, PasswordGate::Print, this);
        return true;
    };
}

// With GiristeKullaniciSor on, the name already in UserName is kept and only shown. With it off
// the name is cleared first, and the local login opens only when AcilistaSifreSor is set too;
// otherwise the desk starts with no user name. The panel is set again because the constructor
// filled it before this step.
bool MainWindow::KullaniciGirisi() {
    if (!m_app.settings.GiristeKullaniciSor) {
        m_app.UserName.clear();
        if (readSettingFlag(m_app, SettingId::AcilistaSifreSor) && !TFKLogin::Show(m_app, this))
            return false;
    }
    m_status->setUser(m_app.UserName);
    return true;
}

// Defined here because the unique_ptr members hold types that the header only declares, and
// deleting them needs the full types. Members go in reverse order of declaration, so the pipeline
// is destroyed before the engine and the sources it points to.
MainWindow::~MainWindow() = default;

void MainWindow::buildPages() {
    // Front has to stay tab 0 and back tab 1, as the constructor translates between index and side
    // by these numbers. Both pages come before buildDiagnostics, which connects their image views.
    m_sides = new QTabWidget(this);
    m_sides->setObjectName(QStringLiteral("PageControl"));
    m_sides->addTab(buildFrontPage(), pageCaption(FieldPage::Front));
    m_sides->addTab(buildBackPage(), pageCaption(FieldPage::Back));

    auto* record = new QSplitter(Qt::Horizontal, this);
    record->addWidget(m_sides);
    record->addWidget(buildDiagnostics());
    record->setStretchFactor(0, 3);
    record->setStretchFactor(1, 1);

    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("pnlListe"));
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    // A row shown from the list replaces the shown record: what was typed is saved first.
    m_listPanel = new RegisterListPanel(
        m_app, m_module, *m_pipeline->keeping(), nullptr,
        [this](const std::function<void()>& work) {
            // A row asked for during a read is dropped, not queued. When the corrections cannot be
            // kept, or the person declines to save them, the shown record stays and the work is
            // not run.
            if (m_reading || !keepCorrections())
                return;
            run(work);
        },
        list);
    listColumn->addWidget(m_listPanel);
    // Looks userSettings up at each use instead of copying it now, so a store set after
    // construction is the one used.
    m_listPanel->layoutStore = [this] { return userSettings(); };

    m_desk = new QSplitter(Qt::Vertical, this);
    m_desk->setObjectName(QStringLiteral("DeskSplitter"));
    m_desk->addWidget(record);
    m_desk->addWidget(list);
    // Neither the record nor the list can be dragged down to nothing; the stretch factors share
    // out extra height about 3 to 2.
    m_desk->setChildrenCollapsible(false);
    m_desk->setStretchFactor(0, 3);
    m_desk->setStretchFactor(1, 2);
    setCentralWidget(m_desk);
    m_listShare = new ListShare(
        *m_desk, [this] { return userSettings(); }, this);
}

QWidget* MainWindow::buildFrontPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabOnyuz"));
    auto* columns = new QHBoxLayout(page);
    auto* fields = new QVBoxLayout;
    fields->addWidget(m_editors->groupBox(FieldGroup::Identity, page));
    QGroupBox* stay = m_editors->groupBox(FieldGroup::Stay, page);
    auto* stayButtons = new QHBoxLayout;
    for (const auto& [name, caption] :
         {std::pair{QStringLiteral("btnOtelBilgi"), QStringLiteral("Bilgileri Güncelle")},
          std::pair{QStringLiteral("btnOtelList"), QStringLiteral("Kayıt Listesi")}}) {
        auto* button = new QPushButton(caption, stay);
        button->setObjectName(name);
        stayButtons->addWidget(button);
    }
    // The cast is unchecked, so the Stay group's layout has to remain a QFormLayout for the button
    // row to be added.
    static_cast<QFormLayout*>(stay->layout())->addRow(stayButtons);
    fields->addWidget(stay);
    // Built whether or not visitor mode is on; the constructor then shows or hides it by
    // ZiyaretciMode's setting, so m_visitorPanel is never null after buildPages.
    m_visitorPanel = m_editors->groupBox(FieldGroup::Visitor, page);
    fields->addWidget(m_visitorPanel);
    fields->addStretch(1);
    columns->addWidget(scrolling(fields, page), 2);

    auto* image = new QWidget(page);
    image->setObjectName(groupInfo(FieldGroup::FrontImage).objectName);
    auto* imageColumn = new QVBoxLayout(image);
    m_frontImage = imageView(QStringLiteral("IMAGE_ON"), image);
    imageColumn->addWidget(m_frontImage, 1);
    imageColumn->addWidget(m_editors->edit(QStringLiteral("EDIT_ONYUZ")));
    m_editors->edit(QStringLiteral("EDIT_ONYUZ"))->captionLabel()->hide();
    columns->addWidget(image, 3);
    m_editors->setFieldVisible(QStringLiteral("ERef"), false);
    return page;
}

QWidget* MainWindow::buildBackPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabArkayuz"));
    auto* columns = new QHBoxLayout(page);
    auto* fields = new QVBoxLayout;
    fields->addWidget(m_editors->groupBox(FieldGroup::Registry, page));
    fields->addWidget(m_editors->groupBox(FieldGroup::Extra, page));
    fields->addStretch(1);
    columns->addWidget(scrolling(fields, page), 2);

    auto* image = new QWidget(page);
    image->setObjectName(groupInfo(FieldGroup::BackImage).objectName);
    auto* imageColumn = new QVBoxLayout(image);
    m_backImage = imageView(QStringLiteral("IMAGE_ARKA"), image);
    imageColumn->addWidget(m_backImage, 1);
    imageColumn->addWidget(m_editors->edit(QStringLiteral("EDIT_ARKAYUZ")));
    m_editors->edit(QStringLiteral("EDIT_ARKAYUZ"))->captionLabel()->hide();
    columns->addWidget(image, 3);
    return page;
}

QWidget* MainWindow::buildDiagnostics() {
    m_diagnostics = new QTabWidget(this);
    m_diagnostics->setObjectName(QStringLiteral("pcKontrol"));
    m_plainText = textPage(QStringLiteral("MemoText"), m_diagnostics);
    m_words = textPage(QStringLiteral("MemoWords"), m_diagnostics);
    m_log = textPage(QStringLiteral("MemoLog"), m_diagnostics);
    m_diagnostics->addTab(m_plainText, QStringLiteral("Plain Text"));
    m_diagnostics->addTab(m_words, QStringLiteral("Kelimeler"));
    m_diagnostics->addTab(m_log, QStringLiteral("Bilgi"));
    auto* debug = new QWidget(m_diagnostics);
    debug->setObjectName(QStringLiteral("TabKontrol"));
    auto* debugColumn = new QVBoxLayout(debug);
    debugColumn->addWidget(m_editors->groupBox(FieldGroup::Sink, debug));
    debugColumn->addStretch(1);
    m_diagnostics->addTab(debug, QStringLiteral("Debug"));
    m_originalImage = imageView(QStringLiteral("IMAGE_ORJINAL"), m_diagnostics);
    // The shared minimum of 360 by 240 is lowered here, because this view sits in the narrow
    // diagnostics column and would otherwise widen it.
    m_originalImage->setMinimumSize(160, 120);
    // Both views must exist by now. The original image is left out, so a clear request from that
    // view is not handled here. The clearing goes through run, so its errors are shown as
    // messages.
    for (ZoomImageView* view : {m_frontImage, m_backImage})
        connect(view, &ZoomImageView::clearRequested, this,
                [this] { run([this] { ResmiTemizle(m_record); }); });
    m_diagnostics->addTab(m_originalImage, QStringLiteral("Orjinal"));
    // Tabs are addressed by position from here on: 3 is Debug and 4 is Orjinal, also in
    // EkranveEditAyarlari. A tab inserted before them would shift both numbers.
    m_diagnostics->widget(4)->setProperty("tabName", QStringLiteral("TabOrj"));
    return m_diagnostics;
}

void MainWindow::installDesktopKeys() {
    // A key another program holds is said once on the status bar and left out.
    auto* hotkeys = new GlobalHotkeys(
        m_app.settings.AktarimTusuSecimi,
        [this](const QString& text) { m_app.status.Bilgiver(text); }, this);
    connect(hotkeys, &GlobalHotkeys::hotkeyPressed, this, &MainWindow::WMHotkey);

    // The position texts are read from the settings whenever the reader asks for them, so a
    // changed setting counts without rebuilding this object.
    auto* cardKeys = new CardReaderKeys(this, [this] {
        return CardPositionTexts{m_app.settings.KKartNo, m_app.settings.KKartST};
    });
    connect(cardKeys, &CardReaderKeys::cardRead, this,
            [this](const QString& number, const QString& expiry) {
                m_record.fields().setText(u"EDIT_KKART", number);
                m_record.fields().setText(u"EDIT_KKART2", expiry);
            });
    // Shown once the key press is over, not inside it.
    connect(
        cardKeys, &CardReaderKeys::cardFailed, this,
        [this](const QString& text) { m_app.dialogs.ShowMessage(text); }, Qt::QueuedConnection);
}

void MainWindow::EkranveEditAyarlari() {
    m_pipeline->EkranveEditAyarlari();
    if (RecordKeeping* keeping = m_pipeline->keeping()) {
        // Taken once, so both dates are the same day even if midnight passes in between. This step
        // also runs as the settings dialog's callback, and then puts dates chosen earlier back to
        // today.
        const QDate today = Clock::today();
        keeping->list().dtp1 = today;
        keeping->list().dtp2 = today;
    }
    m_commands->action(QStringLiteral("bbototani"))
        ->setChecked(readSettingFlag(m_app, SettingId::NufusCuzdaniniOtomatikTani));
    // The diagnostic pages are for support: shown only when asked for.
    const bool debug = readSettingFlag(m_app, SettingId::DebugAktif);
    // Hiding the whole tab widget outweighs the single tabs: with OrjinalResimAktif on but
    // DebugAktif off, the original image is still not seen.
    m_diagnostics->setVisible(debug);
    m_diagnostics->setTabVisible(3, debug);
    m_diagnostics->setTabVisible(4, readSettingFlag(m_app, SettingId::OrjinalResimAktif));
}

void MainWindow::restoreWindowSize() {
    const int width = readSettingInteger(m_app, SettingId::FormWidth, 1280);
    const int height = readSettingInteger(m_app, SettingId::FormHeight, 800);
    // A stored width or height of zero or less falls back to the default. A stored 1600 by 900 on
    // a screen with 1366 by 728 free becomes 1366 by 728, but never less than the layout's
    // minimum. The frame is not counted yet; fitOnScreen does that.
    QSize size(width > 0 ? width : 1280, height > 0 ? height : 800);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableSize());
    resize(size.expandedTo(minimumSizeHint()));
}

void MainWindow::fitOnScreen() {
    const QScreen* shown = screen();
    // Without a native window there are no frame margins to read, and a maximized or full-screen
    // window already has its place from the window system.
    if (!shown || !windowHandle() || isMaximized() || isFullScreen())
        return;
    // The frame is known once the window exists: the whole of it goes on the screen.
    const QMargins frame = windowHandle()->frameMargins();
    const QRect free = shown->availableGeometry();
    // size() leaves out the frame, so the frame is taken off the free area first: 1920 by 1040
    // with margins of 8, 31, 8 and 8 leaves 1904 by 1001. The minimum size wins over this limit,
    // so the window can still be larger than the screen.
    const QSize fits = size().boundedTo(free.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
    if (fits != size())
        resize(fits);
    // Moves the frame only as far as needed. With free pixels 0 to 1919, a 1000 wide window at
    // 1200 goes to 1919 - 1000 + 1 = 920. If it is wider than the screen, the upper bound would
    // fall below the lower one; qMax then keeps the left and top edges visible.
    QRect outer = frameGeometry();
    outer.moveLeft(
        qBound(free.left(), outer.left(), qMax(free.left(), free.right() - outer.width() + 1)));
    outer.moveTop(
        qBound(free.top(), outer.top(), qMax(free.top(), free.bottom() - outer.height() + 1)));
    if (outer.topLeft() != frameGeometry().topLeft())
        move(outer.topLeft());
}

void MainWindow::FormShow() {
    const Settings& settings = m_app.settings;
    // Aktar offers its drop-down with "Aktar 2" only for the key-sequence method.
    if (settings.AktarimMetodu != QLatin1String("5")) {
        m_commands->action(QStringLiteral("LBAktar"))->setMenu(static_cast<QMenu*>(nullptr));
        m_commands->button(QStringLiteral("LBAktar"))->setPopupMode(QToolButton::DelayedPopup);
    }
    const bool aktar2 = readSettingFlag(m_app, SettingId::Aktar2ButonuGorunsun);
    m_commands->action(QStringLiteral("LblAktar2"))->setVisible(aktar2);
    m_commands->button(QStringLiteral("LblAktar2"))->setVisible(aktar2);
    // Each step has its own run, so an error in the skin is shown and the languages are still
    // read.
    run([this] { GorunumuAyarla(); });
    run([this] { DilleriOku(); });
    m_commands->action(QStringLiteral("cbHizli"))->setChecked(settings.AcilistaHizliModAktif);
    m_commands->action(QStringLiteral("cbEksik"))->setChecked(settings.AcilistaEksiklerAktif);
    m_commands->action(QStringLiteral("bbSadeceKaydet"))
        ->setChecked(settings.AcilistaSadeceKaydetAktif);
    m_commands->action(QStringLiteral("bbScanner"))->setChecked(settings.ScannerKontrolAktif);
    // setChecked does not emit triggered, so commands connected through onCommand do not run when
    // the toggles are set here. The scanner check therefore has to be started by hand.
    if (settings.ScannerKontrolAktif)
        scannerCheck().toggled(true);
    m_commands->action(QStringLiteral("mnuKameradan"))->setChecked(settings.KameraModu);
    m_listPanel->showListState();
    m_listPanel->restoreLayout();
    m_listShare->restore();
    run([this] { m_pipeline->keeping()->EkraniBosalt(m_listPanel->listedRows()); });
}

void MainWindow::GorunumuAyarla() {
    // The namespace is spelled out because the member function of the same name hides the free
    // one; the language and settings functions below do the same.
    const bool daily = vardelto::GorunumuAyarla(
        m_app, *m_commands->choice(QStringLiteral("mnuSkins")), Clock::today());
    m_commands->action(QStringLiteral("cbTema"))->setChecked(daily);
}

QList<CaptionedComponent> MainWindow::captioned() {
    // Collected anew on each call, so the captions go to the components and list headings that
    // exist at that moment.
    QList<CaptionedComponent> components = captionedComponents(*this);
    components.append(columnCaptions(*m_listPanel->grid()->model()));
    return components;
}

void MainWindow::DilleriOku() {
    QComboBox* languages = m_commands->choice(QStringLiteral("mnuLang"));
    // Filling the list would report a changed selection, as if the person had picked a language.
    // The blank first entry becomes the current one, so no language appears chosen.
    const QSignalBlocker quiet(languages);
    languages->clear();
    languages->addItem(QString());
    languages->addItems(vardelto::DilleriOku(languageFolder(m_app.home), captioned()));
}

void MainWindow::DilDegistir(const QString& lang) {
    vardelto::DilDegistir(m_app.ini, languageFolder(m_app.home), lang, captioned());
}

void MainWindow::onCommand(const QString& name, std::function<void()> command, bool whileReading) {
    connect(m_commands->action(name), &QAction::triggered, this,
            [this, name, whileReading, command = std::move(command)] {
                // Checked when the command is triggered, not when it is connected. A refused
                // command is not remembered; the person has to try again.
                if (m_reading && !whileReading) {
                    showStatus(QStringLiteral("Okuma sürüyor; bitince tekrar deneyin."));
                    return;
                }
                run(command);
            });
}

void MainWindow::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const VardeltoError& error) {
        // A command that threw may have left its wait cursor set, which would stay over the
        // message and after it. The call does nothing when no override cursor is set. Exceptions
        // other than VardeltoError pass through.
        QApplication::restoreOverrideCursor();
        m_app.dialogs.ShowMessage(error.text());
    }
}

bool MainWindow::keepCorrections(bool declinedGoesOn) {
    if (!m_corrected)
        return true;
    // Starts as true because run swallows the error: only a save that returned reaches the line
    // that clears it. This tells an error, which always stops the caller, from a declined save,
    // which stops it only without declinedGoesOn. In both stopping cases m_corrected stays set, so
    // the next command asks again.
    bool failed = true;
    bool saved = false;
    run([this, &failed, &saved] {
        saved = m_pipeline->keeping()->SBKaydetClick();
        failed = false;
    });
    if (failed)
        return false;
    if (!saved && !declinedGoesOn)
        return false; // the record stays for the person to correct
    m_corrected = false;
    return true;
}

void MainWindow::runReading(const std::function<void()>& command) {
    // The corrections are kept before m_reading is set and the pages are disabled, so a failed or
    // declined save leaves the desk as it was, with no read begun.
    if (m_reading || !keepCorrections())
        return;
    m_reading = true;
    readingBusy(true);
    run(command);
    readingBusy(false);
    m_reading = false;
    // The record now holds what the read left, and typing from before was already saved. The
    // picked-file choice counts for one read only.
    m_corrected = false;
    m_pickFile = false;
    showLastPages();
    afterUnreadablePage();
    if (!m_waitingHandOvers.isEmpty()) {
        // Started from the event loop, so the current read returns first and its own answer goes
        // out before the next one begins. Each finished read takes one hand-over from the front,
        // which keeps their order. The list is checked again because another timer may have
        // emptied it.
        QTimer::singleShot(0, this, [this] {
            if (m_waitingHandOvers.isEmpty())
                return;
            auto [text, answer] = m_waitingHandOvers.takeFirst();
            KimlikTarandi(text, std::move(answer));
        });
    }
}

void MainWindow::readingBusy(bool busy) {
    // The record is being written by the read: no typing into it meanwhile.
    m_sides->setEnabled(!busy);
    m_listPanel->setEnabled(!busy);
    m_status->setBusy(busy);
}

// Called inside each read, so the toggles are copied as they stand at its start; a box ticked
// during the read counts from the next one. m_pickFile must be set before that.
RecognitionDriver& MainWindow::driver() {
    RecognitionDriver& scan = m_pipeline->driver();
    scan.bringWindowToFront = [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    };
    scan.toggles =
        ScanToggles{m_pickFile, m_commands->action(QStringLiteral("mnuKameradan"))->isChecked(),
                    m_commands->action(QStringLiteral("bbSadeceKaydet"))->isChecked(),
                    m_commands->action(QStringLiteral("cbHizli"))->isChecked()};
    scan.sendRecordOn = [this] {
        if (transfer)
            transfer(1);
    };
    RecognitionPass& pass = m_pipeline->pass();
    // Read, changed and written back, so that only OtomatikTani follows the toggle and the other
    // decision options keep their values.
    DecisionOptions decision = pass.decisionOptions();
    decision.OtomatikTani = m_commands->action(QStringLiteral("bbototani"))->isChecked();
    pass.setDecisionOptions(decision);
    return scan;
}

bool MainWindow::TaraAlgila(const QString& param) {
    // Stays false when runReading turns the read away or the driver throws, so the caller sees one
    // result for all of these.
    bool read = false;
    runReading([this, &param, &read] { read = driver().TaraAlgila(param); });
    return read;
}

void MainWindow::KimlikTarandi(const QString& text, std::function<void(bool read)> answer) {
    if (isMinimized())
        showNormal();
    // Queued here because runReading would simply return during a read and the text would be lost.
    // The answer is moved along and is called when its own turn comes.
    if (m_reading) {
        m_waitingHandOvers.append({text, std::move(answer)});
        return;
    }
    // An error, or corrections that could not be kept, leave it unread.
    bool read = false;
    runReading([this, &text, &read] { read = driver().KimlikTarandi(text); });
    if (answer)
        answer(read);
}

void MainWindow::readStartArguments(const QStringList& arguments) {
    if (arguments.isEmpty())
        return;
    const QString& first = arguments.first();
    // ARKAYUZ alone only switches to the back; with a second argument the side is switched first
    // and that file is then read. value(1) gives an empty string when there is no second argument.
    // Any other first argument is itself the page to read.
    if (first == QLatin1String("ARKAYUZ")) {
        m_record.showSide(RecordSide::Back);
        if (!arguments.value(1).isEmpty())
            TaraAlgila(arguments.value(1));
        return;
    }
    TaraAlgila(first);
}

void MainWindow::showLastPages() {
    RecognitionDriver& scan = m_pipeline->driver();
    // Empty when no page was read; the diagnostics then keep their earlier contents. Of several
    // pages only the last is shown.
    if (scan.lastPages().isEmpty())
        return;
    const PageReading& last = scan.lastPages().last();
    m_plainText->setPlainText(last.plainText);
    m_words->setPlainText(wordListDiagnostic(last.words));
    m_originalImage->setImage(m_record.IMAGE_ORJINAL);
}

void MainWindow::afterUnreadablePage() {
    const QList<PageReading>& pages = m_pipeline->driver().lastPages();
    // all_of is true for an empty list, so the list must be tested for pages first. One readable
    // page among several is enough to keep the record on the screen.
    const bool nothingRead =
        !pages.isEmpty() && std::all_of(pages.cbegin(), pages.cend(),
                                        [](const PageReading& page) { return page.unreadable; });
    // Said last by this read: pages of an earlier read are no concern of this one.
    if (!nothingRead || m_record.activeSide() != RecordSide::Front ||
        m_status->message() != pages.last().status)
        return;
    // Copied before the screen is cleared, because clearing may change the status line; the reason
    // is then shown again as the last message.
    const QString said = pages.last().status;
    // A guest shown from before would look like the one just laid on the scanner.
    if (!m_record.fields().text(u"EDIT_KIMLIKID").isEmpty())
        run([this] { m_pipeline->keeping()->EkraniBosalt(m_listPanel->listedRows()); });
    m_listPanel->clearChosenRow();
    showStatus(said);
}

void MainWindow::showImages() {
    m_frontImage->setImage(m_record.IMAGE_ON());
    m_backImage->setImage(m_record.IMAGE_ARKA());
}

// The status message, the information log, and a moment for the window to redraw.
void MainWindow::showStatus(const QString& text) {
    m_status->setMessage(text);
    m_log->appendPlainText(text);
    // Lets the window repaint while clicks and key presses stay queued, so no command typed or
    // clicked can start in the middle of the caller's work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::AyarlariGoster() {
    vardelto::AyarlariGoster(
        m_app, m_sources->scanner(), &m_module, [this] { EkranveEditAyarlari(); }, this);
}

ZoomImageView& MainWindow::shownImageView() {
    return m_record.activeSide() == RecordSide::Front ? *m_frontImage : *m_backImage;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        // Set before the steps run, because they can process events and the window can be shown
        // again; the show event also comes after every later hiding, and must not reset the desk
        // then.
        m_shown = true;
        fitOnScreen();
        FormShow();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_reading) {
        showStatus(QStringLiteral("Okuma sürüyor; bitince kapatabilirsiniz."));
        event->ignore();
        return;
    }
    // Declining to save still closes, as true is passed, but a save that fails keeps the window
    // open with the typing in it. The engine is handed to UnloadSettings only after nothing here
    // can refuse the closing any more.
    if (!m_app.dialogs.Confirm(QStringLiteral("Program kapatılacak ; Emin misiniz ?")) ||
        !keepCorrections(true)) {
        event->ignore();
        return;
    }
    UnloadSettings(*m_engine);
    event->accept();
}

} // namespace vardelto
