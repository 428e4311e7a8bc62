/*
 * Shows the register as a list with its date range, exit tabs, context menu and printing. Three
 * things are kept in step: the filter state in the record keeping, the controls that write to it,
 * and the table's current row, which the grid follows and also sets. A click goes from the grid to
 * the model's current row and then to the record keeping, which shows that record; a move in the
 * table comes back through the model to the grid, with m_following set so that it is not taken for
 * a click. Work that can fail goes through run(), which turns errors into messages.
 */
#include "shell/RegisterListPanel.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "records/archive/ArchiveImagesOnDisk.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterListModel.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterTable.h"
#include "records/reports/RegisterExport.h"
#include "records/reports/RegisterReports.h"
#include "records/reports/ReportForms.h"
#include "records/reports/ReportRendering.h"
#include "shell/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vardelto {

namespace {

// The key of the list layout in the user's settings.
const QString kLayoutKey = QStringLiteral("Grid");

// The object name is the handle by which other code finds the action, so it must stay as it is
// even when the caption changes.
QAction* command(QObject* parent, const QString& name, const QString& caption) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(name);
    return pushButton;
}

// No date is set here; showListState() fills the edits from the list state once all is built.
QDateEdit* dateEdit(QWidget* parent, const QString& name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// Uses the archive handed in, or makes and owns one on disk when given null. m_archive is
// initialised from m_ownArchive, so the class must declare m_ownArchive first. The body builds the
// bar, then the grid, then the menu that hangs on the grid, and only then shows the state, which
// needs the edits, the tabs and the grid's columns.
RegisterListPanel::RegisterListPanel(AppContext& app, RegisterModule& module,
                                     RecordKeeping& keeping, ArchiveImages* archive, Runner run,
                                     QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_module(module)
    , m_keeping(keeping)
    , m_ownArchive(archive ? nullptr : std::make_unique<ArchiveImagesOnDisk>(app))
    , m_archive(archive ? archive : m_ownArchive.get())
    , m_run(std::move(run)) {
    setObjectName(QStringLiteral("RegisterListPanel"));
    // The four hooks set from here on are defaults and can be replaced after construction. This
    // one opens a fresh settings object at each call, so nothing is held open between saves.
    layoutStore = [] {
        return std::make_unique<QSettings>(QStringLiteral("Vardelto"), QStringLiteral("Vardelto"));
    };
    askExcelFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Excel 'e Aktar"), QString(),
                                            QStringLiteral("Microsoft Excel Dosyası (*.xlsx)"));
    };
    openInDesigner = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    showPreview = [this](QTextDocument& document) { showReportPreview(document, this); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBar());
    buildGrid();
    layout->addWidget(m_grid, 1);
    buildPopup();
    showListState();
    showExitColumn();
}

// Defaulted here, where the archive's full type is known, as unique_ptr needs in order to delete
// it.
RegisterListPanel::~RegisterListPanel() = default;

QWidget* RegisterListPanel::buildBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    m_dtp1 = dateEdit(bar, QStringLiteral("dtp1"));
    m_dtp2 = dateEdit(bar, QStringLiteral("dtp2"));
    // A changed date goes into the list state at once but does not list; "Tarih", "Listele" or a
    // tab does that.
    connect(m_dtp1, &QDateEdit::dateChanged, this,
            [this](QDate date) { m_keeping.list().dtp1 = date; });
    connect(m_dtp2, &QDateEdit::dateChanged, this,
            [this](QDate date) { m_keeping.list().dtp2 = date; });

    auto* dates = new QToolButton(bar);
    dates->setObjectName(QStringLiteral("btndate"));
    dates->setText(QStringLiteral("Tarih"));
    dates->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(dates);
    const QList<std::pair<QAction*, std::function<void(ListState&)>>> ranges = {
        {command(menu, QStringLiteral("BuGn1"), QStringLiteral("Bugün")),
         [](ListState& s) { BuGn1Click(s); }},
        {command(menu, QStringLiteral("BuHafta1"), QStringLiteral("Bu Hafta")),
         [](ListState& s) { BuHafta1Click(s); }},
        {command(menu, QStringLiteral("BuAy1"), QStringLiteral("Bu Ay")),
         [](ListState& s) { BuAy1Click(s); }},
        {command(menu, QStringLiteral("BuYl1"), QStringLiteral("Bu Yıl")),
         [](ListState& s) { BuYl1Click(s); }},
    };
    for (const auto& [action, choose] : ranges) {
        menu->addAction(action);
        // choose is captured by copy, because the list it comes from ends with this function.
        connect(action, &QAction::triggered, this, [this, choose] { rangeChosen(choose); });
    }
    // "Hepsi" is offered as it always was, and does nothing.
    menu->addAction(command(menu, QStringLiteral("Hepsi1"), QStringLiteral("Hepsi")));
    dates->setMenu(menu);
    // With MenuButtonPopup only the arrow opens the menu, so a click on the button proper arrives
    // here and lists.
    connect(dates, &QToolButton::clicked, this, [this] { refresh(); });

    auto* listele = button(bar, QStringLiteral("btnListele"), QStringLiteral("Listele"));
    connect(listele, &QPushButton::clicked, this,
            [this] { run([this] { m_keeping.btnListeleClick(); }); });

    // Exit tracking only: the tabs and the departure command.
    m_exitGroup = new QWidget(bar);
    m_exitGroup->setObjectName(QStringLiteral("gbcikis"));
    auto* exitRow = new QHBoxLayout(m_exitGroup);
    exitRow->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(m_exitGroup);
    m_tabs->setObjectName(QStringLiteral("tabcikis"));
    for (const char* tab : {"Hepsi", "İçeridekiler", "Ayrılanlar"})
        m_tabs->addTab(QString::fromUtf8(tab));
    // Connected after the tabs are added: the first addTab already changes the current tab, which
    // would overwrite the stored tab and refresh before the model exists. The cast needs the tabs
    // in the order of the ExitTab values.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_keeping.list().tabcikis = ExitTab(index);
        refresh();
    });
    auto* departure =
        button(m_exitGroup, QStringLiteral("btncikis"), QStringLiteral("Çıkış Tarih Belirle"));
    connect(departure, &QPushButton::clicked, this,
            [this] { run([this] { m_keeping.btncikisClick(); }); });
    exitRow->addWidget(m_tabs);
    exitRow->addWidget(departure);
    // Hidden, not left out, so m_tabs exists and can be set even without exit tracking.
    m_exitGroup->setVisible(m_app.settings.CikisSistemiAktif);

    auto* print = button(bar, QStringLiteral("cxButton1"), QStringLiteral("Yazdır"));
    connect(print, &QPushButton::clicked, this, [this] { cxButton1Click(); });

    row->addWidget(m_dtp1);
    row->addWidget(m_dtp2);
    row->addWidget(dates);
    row->addWidget(listele);
    row->addWidget(m_exitGroup);
    row->addStretch(1);
    row->addWidget(print);
    return bar;
}

void RegisterListPanel::buildGrid() {
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGx"));
    // The model asks for the colour switches through a callback instead of holding a copy, so
    // after a toggle it only has to be told that the colours changed.
    m_model = new RegisterListModel(
        m_module.TKIMLIK(),
        [this] {
            const ListState& list = m_keeping.list();
            return RowColourSwitches{m_app.settings.AktardaMailGonder, list.bbAktarRenkli,
                                     list.cbEksik};
        },
        this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Six pixels more than the font's height: a font 15 high gives rows of 21.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            &RegisterListPanel::showColumnMenu);

    // Must follow setModel(), which gives the grid a new selection model. Moves made by the panel
    // itself and an index that is no longer valid are passed over.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_following && current.isValid())
                    rowChosen(current.row());
            });
    // A double click on the row that is already current changes no row, so the connection above
    // stays silent; this one shows the record again.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            rowChosen(index.row());
    });
    connect(m_model, &RegisterListModel::currentRowChanged, this,
            &RegisterListPanel::followCurrentRow);
    // A reset makes the grid lose its current index, so it is set again from the row the model
    // still knows.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { followCurrentRow(m_model->currentRow()); });
    // Entering the grid opens the list when it is closed.
    m_grid->setFocusPolicy(Qt::StrongFocus);
    // The signal covers the whole application, so only focus arriving at this grid counts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == m_grid)
            run([this] { m_keeping.enterGrid(); });
    });
}

void RegisterListPanel::buildPopup() {
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    const QList<std::pair<QAction*, std::function<void()>>> commands = {
        {command(m_popup, QStringLiteral("KaydGster1"), QStringLiteral("Kaydı Göster")),
         [this] { run([this] { m_keeping.KaydiGoster(); }); }},
        {command(m_popup, QStringLiteral("Ayrld1"), QStringLiteral("Ayrıldı İşaretle")),
         [this] { run([this] { m_keeping.Ayrld1Click(); }); }},
        {command(m_popup, QStringLiteral("KaydSil1"), QStringLiteral("Kaydı Sil / Geri Al")),
         [this] { run([this] { KaydSil1Click(); }); }},
        {command(m_popup, QStringLiteral("Refresh1"), QStringLiteral("Listeyi Yenile")),
         [this] { refresh(); }},
        {command(m_popup, QStringLiteral("GrnmKaydet1"), QStringLiteral("Görünümü Kaydet")),
         [this] { GrnmKaydet1Click(); }},
        {command(m_popup, QStringLiteral("ExceleGnder1"), QStringLiteral("Excel'e Gönder")),
         [this] { ExceleGnder1Click(); }},
    };
    for (const auto& [action, work] : commands) {
        m_popup->addAction(action);
        connect(action, &QAction::triggered, this, work);
    }
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is given in the viewport's coordinates, not the grid's, so it must be mapped
    // from there or the menu would be off by the headers.
    connect(m_grid, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });
}

void RegisterListPanel::showListState() {
    // Copies first: setting one edit writes its date back into the state.
    const ListState list = m_keeping.list();
    m_dtp1->setDate(list.dtp1);
    m_dtp2->setDate(list.dtp2);
    // Without the blocker, showing the tab would count as a choice and refresh the list. The date
    // edits need none, since they only write back the date just shown.
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(int(list.tabcikis));
}

void RegisterListPanel::rangeChosen(const std::function<void(ListState&)>& choose) {
    // The range only: "Tarih" itself lists.
    choose(m_keeping.list());
    showListState();
}

// Hands the work to the window's runner when there is one; otherwise runs it directly and shows a
// VardeltoError as a message. Other exceptions are not caught here.
void RegisterListPanel::run(const std::function<void()>& work) {
    if (m_run) {
        m_run(work);
        return;
    }
    // Without the window's runner an error is still shown, never raised out of a slot.
    try {
        work();
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
    }
}

void RegisterListPanel::refresh() {
    run([this] { m_keeping.KimlikCloseOpen(); });
    // Outside the run, so that the colours are renewed even when reopening ended in an error
    // message.
    m_model->coloursChanged();
}

int RegisterListPanel::listedRows() const {
    return m_model->rowCount();
}

// Sets the current row first, because KaydiGoster() takes no row and shows the current one. If the
// model answers with its own row change, followCurrentRow() sets the grid under m_following, so
// the choice does not start again.
void RegisterListPanel::rowChosen(int row) {
    run([this, row] {
        m_model->setCurrentRow(row);
        m_keeping.KaydiGoster();
    });
}

// Deletes the current record or takes its deletion back, then clears the screen if the row should
// no longer be listed. The menu calls it inside run(), which it relies on for errors.
void RegisterListPanel::KaydSil1Click() {
    RegisterTable& t = m_module.TKIMLIK();
    // Noted before the call, since the table may stand on another row afterwards. Empty when the
    // list is closed or has no rows.
    const QString id = t.isOpen() && !t.isEmpty() ? t.currentKimlikId() : QString();
    m_keeping.KayitSilveyaGeriAl();
    // While deleted records are being listed, the row rightly stays and there is nothing to clear.
    if (id.isEmpty() || m_keeping.list().bbSilinenler)
        return;
    // A deleted row still listed is the shown record's, which stays listed whatever the
    // filter: the deleted guest is no longer shown, so the row leaves the list at once.
    if (t.isOpen() && t.locate(id.toInt()) && t.value(u"SILINDI").toBool()) {
        // The screen is emptied before the list is reopened; the other way round the record would
        // still be the shown one and its row would be listed again.
        m_keeping.EkraniBosalt(listedRows());
        m_keeping.KimlikCloseOpen();
        m_app.status.Bilgiver(QStringLiteral("%1 numaralı kayıt silindi.").arg(id));
    }
}

// Clears the current index as well as the selection. With only the selection cleared, the next
// click on the same row would change no current row and show nothing.
void RegisterListPanel::clearChosenRow() {
    m_following = true;
    m_grid->selectionModel()->clearCurrentIndex();
    m_grid->clearSelection();
    m_following = false;
}

void RegisterListPanel::followCurrentRow(int row) {
    m_following = true;
    // The column the person was in is kept; with no current index its column is -1, which qMax
    // turns into 0. A row outside the list, such as -1, only clears the selection.
    if (row >= 0 && row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, qMax(0, m_grid->currentIndex().column())));
    else
        m_grid->clearSelection();
    m_following = false;
}

// Offers a check mark for each column, in the order seen on screen. The actions keep the logical
// index, which stays the same when columns are moved.
void RegisterListPanel::showColumnMenu(const QPoint& at) {
    QHeaderView* header = m_grid->horizontalHeader();
    QMenu menu(this);
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        QAction* shown = menu.addAction(m_model->headerData(logical, Qt::Horizontal).toString());
        shown->setCheckable(true);
        shown->setChecked(!header->isSectionHidden(logical));
        // Connected after setChecked(), so setting the first check mark does not itself touch the
        // column.
        connect(shown, &QAction::toggled, this,
                [header, logical](bool on) { header->setSectionHidden(logical, !on); });
    }
    menu.exec(header->mapToGlobal(at));
}

void RegisterListPanel::GrnmKaydet1Click() {
    run([this] {
        std::unique_ptr<QSettings> store = layoutStore();
        store->setValue(kLayoutKey, m_grid->horizontalHeader()->saveState());
        // Writes now, so that status() tells whether the layout really reached the store. Without
        // it a failed write would show only later.
        store->sync();
        if (store->status() != QSettings::NoError)
            Durdur(QStringLiteral("Liste görünümü kaydedilemedi."));
    });
}

// Brings back the stored column order, widths and hidden columns. With nothing stored the grid
// keeps its defaults. The stored state may come from a time when exit tracking was set
// differently, so the departure column is put right afterwards.
void RegisterListPanel::restoreLayout() {
    run([this] {
        std::unique_ptr<QSettings> store = layoutStore();
        const QByteArray state = store->value(kLayoutKey).toByteArray();
        if (!state.isEmpty() && !m_grid->horizontalHeader()->restoreState(state))
            Durdur(QStringLiteral("Liste görünümü geri yüklenemedi."));
    });
    // Whatever the layout says.
    showExitColumn();
}

// The setting alone decides about the departure column. When it is shown it gets a width of 100
// each time, also over a restored one.
void RegisterListPanel::showExitColumn() {
    const int departure = registerColumnIndex(u"COUTTARIHI");
    const bool exitTracking = m_app.settings.CikisSistemiAktif;
    m_grid->setColumnHidden(departure, !exitTracking);
    if (exitTracking)
        m_grid->setColumnWidth(departure, 100);
}

void RegisterListPanel::ExceleGnder1Click() {
    run([this] {
        QString path = askExcelFile ? askExcelFile() : QString();
        if (path.isEmpty())
            return;
        // "liste" becomes "liste.xlsx" and "LISTE.XLSX" stays, but "liste.xls" becomes
        // "liste.xls.xlsx", as only the one ending is recognised.
        if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
            path += QStringLiteral(".xlsx");
        // The grid's visible columns in their order, with their headings.
        const QHeaderView* header = m_grid->horizontalHeader();
        // Each entry pairs the logical column, by which the table's data is found, with the
        // heading, while the order of the entries is the one on screen.
        QList<ShownColumn> shown;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                shown.append({logical, m_model->headerData(logical, Qt::Horizontal).toString()});
        }
        exportRegisterList(path, m_module.TKIMLIK(), shown);
        m_app.status.Bilgiver(QStringLiteral("%1 kayıt Excel dosyasına yazıldı: %2")
                                  .arg(m_model->rowCount())
                                  .arg(QDir::toNativeSeparators(path)));
    });
}

void RegisterListPanel::cxButton1Click() {
    run([this] {
        // An unset hook means that printing is allowed; a refusal ends the command without a
        // message from here.
        if (printAllowed && !printAllowed())
            return;
        // The template is made at the first use, for whoever wants to shape it ("Çıktı
        // Dizaynı"); the button itself always prints.
        ensureReportForm(m_app.home, ReportForm::RegList);
        const std::unique_ptr<QTextDocument> document = reportDocument(
            readReportForm(m_app.home, ReportForm::RegList),
            registerListValues(m_module.TKIMLIK(), m_keeping.list().dtp1, m_keeping.list().dtp2));
        // The document belongs to this function and goes by reference, so a preview must be done
        // with it before it returns.
        showPreview(*document);
    });
}

// Prints the registration card of the current record, or opens its template when design is true.
// Both ways need permission and a record, and both note the user as the card's printer.
void RegisterListPanel::SBYazClick(bool design) {
    run([this, design] {
        if (printAllowed && !printAllowed())
            return;
        RegisterTable& t = m_module.TKIMLIK();
        if (!t.isOpen() || t.isEmpty())
            Durdur(QStringLiteral("Önce Yazdırılacak Kaydı Seçiniz !"));
        ensureReportForm(m_app.home, ReportForm::RegCard);
        // Read before the printer is noted, so a template that raises an error leaves the record
        // unmarked.
        const QString layout = readReportForm(m_app.home, ReportForm::RegCard);
        noteCardPrinter(t, m_app.UserName);
        if (design) {
            openInDesigner(reportFormPath(m_app.home, ReportForm::RegCard));
            return;
        }
        // The values are taken after the note, so they come from the record as it stands with its
        // printer.
        const std::unique_ptr<QTextDocument> document =
            reportDocument(layout, registrationCardValues(t, m_archive));
        showPreview(*document);
    });
}

// Opens the card's template without asking for permission or a record, since nothing is printed.
// The template is made first if needed, so there is a file to open.
void RegisterListPanel::SBYazdirDesignClick() {
    run([this] {
        ensureReportForm(m_app.home, ReportForm::RegCard);
        openInDesigner(reportFormPath(m_app.home, ReportForm::RegCard));
    });
}

} // namespace vardelto
