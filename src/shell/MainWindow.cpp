#include "shell/MainWindow.h"

#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/FieldRulesWiring.h"
#include "ocr/WordExtraction.h"
#include "recognition/RecognitionDriver.h"
#include "records/register/RecordKeeping.h"
#include "shell/GuiPageSources.h"
#include "shell/WindowStatus.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace vardelto {

namespace {

QLabel* imageView(QWidget* parent) {
    auto* view = new QLabel(parent);
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(420, 300);
    return view;
}

void fitInto(QLabel* view, const QImage& image) {
    if (image.isNull()) {
        view->clear();
        return;
    }
    view->setPixmap(QPixmap::fromImage(image).scaled(view->size(), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
}

} // namespace

MainWindow::MainWindow(AppContext& app, RegisterModule& module, WindowStatus& status,
                       QWidget* parent)
    : QMainWindow(parent)
    , m_app(app)
    , m_module(module) {
    setObjectName(QStringLiteral("FKimlikTara3"));
    setWindowTitle(QStringLiteral("Vardelto V3.2"));
    status.showWith([this](const QString& text) { showStatus(text); });

    installFieldRules(m_record.fields(), m_app);
    m_sources = std::make_unique<GuiPageSources>(m_app, this);
    m_pipeline = std::make_unique<ReadingPipeline>(
        m_app, m_record, PipelineParts{&m_module, m_sources.get(), nullptr});

    QToolBar* commands = addToolBar(QStringLiteral("İşlemler"));
    commands->setObjectName(QStringLiteral("TarmaIslemleri"));
    setStatusBar(new QStatusBar(this));
    addCommand(QStringLiteral("SBTara"), QStringLiteral("&Tara"), QKeySequence(Qt::Key_F2),
               [this] { TaraAlgila(); });
    addCommand(QStringLiteral("SBKaydet"), QStringLiteral("Kaydet"),
               QKeySequence(Qt::CTRL | Qt::Key_F2),
               [this] { m_pipeline->keeping()->SBKaydetClick(); });
    addCommand(QStringLiteral("LBTemizle"), QStringLiteral("Temizle"), QKeySequence(Qt::Key_F5),
               [this] { m_pipeline->keeping()->EkraniBosalt(); });
    addCommand(QStringLiteral("SBSadeceOCR"), QStringLiteral("Tekrar &Oku"),
               QKeySequence(Qt::Key_F6), [this] { driver().SadeceOCRYap(); });
    commands->addSeparator();
    const Settings& settings = m_app.settings;
    m_fromFile = addToggle(QStringLiteral("BBDosyadanSec"), QStringLiteral("&Dosyadan Seç"), false);
    m_fromCamera = addToggle(QStringLiteral("mnuKameradan"), QStringLiteral("Kameradan Tara"),
                             settings.KameraModu);
    m_imageOnly = addToggle(QStringLiteral("bbSadeceKaydet"), QStringLiteral("Sadece Kaydet"),
                            settings.AcilistaSadeceKaydetAktif);
    m_autoDetect = addToggle(QStringLiteral("bbototani"), QStringLiteral("Otomatik Tanı"),
                             readSettingFlag(m_app, SettingId::NufusCuzdaniniOtomatikTani));
    m_fastMode = addToggle(QStringLiteral("cbHizli"), QStringLiteral("Hızlı Mod Aktif"),
                           settings.AcilistaHizliModAktif);
    for (QAction* toggle : {m_fromFile, m_fromCamera, m_imageOnly, m_autoDetect, m_fastMode})
        commands->addAction(toggle);

    m_frontImage = imageView(this);
    m_backImage = imageView(this);
    m_sides = new QTabWidget(this);
    m_sides->addTab(m_frontImage, QStringLiteral("&1 Ön Yüz"));
    m_sides->addTab(m_backImage, QStringLiteral("&2 Arka Yüz"));
    m_recordTable = new QTableWidget(0, 2, this);
    m_recordTable->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Değer")});
    m_recordTable->horizontalHeader()->setStretchLastSection(true);
    m_recordTable->verticalHeader()->hide();
    m_plainText = new QPlainTextEdit(this);
    m_words = new QPlainTextEdit(this);
    m_log = new QPlainTextEdit(this);
    for (QPlainTextEdit* view : {m_plainText, m_words, m_log})
        view->setReadOnly(true);
    auto* pages = new QTabWidget(this);
    pages->addTab(m_recordTable, QStringLiteral("Kayıt"));
    pages->addTab(m_plainText, QStringLiteral("Plain Text"));
    pages->addTab(m_words, QStringLiteral("Kelimeler"));
    pages->addTab(m_log, QStringLiteral("Bilgi"));
    auto* split = new QSplitter(this);
    split->addWidget(m_sides);
    split->addWidget(pages);
    setCentralWidget(split);

    connect(&m_record.fields(), &FieldSet::textChanged, this, [this] { showRecord(); });
    connect(&m_record, &ShownRecord::imageChanged, this, [this] { showImages(); });
    connect(&m_record, &ShownRecord::sideChanged, this, [this](RecordSide side) {
        m_sides->setCurrentIndex(side == RecordSide::Front ? 0 : 1);
    });
    connect(m_sides, &QTabWidget::currentChanged, this, [this](int index) {
        m_record.showSide(index == 0 ? RecordSide::Front : RecordSide::Back);
    });
    showRecord();
    resize(1200, 760);
    run([this] { m_pipeline->keeping()->EkraniBosalt(); });
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::addCommand(const QString& objectName, const QString& caption,
                                const QKeySequence& key, std::function<void()> command) {
    QAction* action = findChild<QToolBar*>()->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { run(command); });
    return action;
}

QAction* MainWindow::addToggle(const QString& objectName, const QString& caption, bool on) {
    auto* toggle = new QAction(caption, this);
    toggle->setObjectName(objectName);
    toggle->setCheckable(true);
    toggle->setChecked(on);
    return toggle;
}

void MainWindow::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const VardeltoError& error) {
        QApplication::restoreOverrideCursor();
        m_app.dialogs.ShowMessage(error.text());
    }
}

RecognitionDriver& MainWindow::driver() {
    RecognitionDriver& scan = m_pipeline->driver();
    scan.bringWindowToFront = [this] {
        showNormal();
        raise();
        activateWindow();
    };
    // The switches as they stand at this command.
    scan.toggles = ScanToggles{m_fromFile->isChecked(), m_fromCamera->isChecked(),
                               m_imageOnly->isChecked(), m_fastMode->isChecked()};
    RecognitionPass& pass = m_pipeline->pass();
    DecisionOptions decision = pass.decisionOptions();
    decision.OtomatikTani = m_autoDetect->isChecked();
    pass.setDecisionOptions(decision);
    return scan;
}

void MainWindow::TaraAlgila(const QString& param) {
    run([this, &param] {
        RecognitionDriver& scan = driver();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool read = scan.TaraAlgila(param);
        QApplication::restoreOverrideCursor();
        if (read && !scan.lastPages().isEmpty()) {
            const PageReading& last = scan.lastPages().last();
            m_plainText->setPlainText(last.plainText);
            m_words->setPlainText(wordListDiagnostic(last.words));
        }
    });
}

void MainWindow::readStartArguments(const QStringList& arguments) {
    if (arguments.isEmpty())
        return;
    const QString& first = arguments.first();
    const bool sideNamed = first.compare(QLatin1String("ONYUZ"), Qt::CaseInsensitive) == 0 ||
                           first.compare(QLatin1String("ARKAYUZ"), Qt::CaseInsensitive) == 0;
    if (sideNamed && first.compare(QLatin1String("ARKAYUZ"), Qt::CaseInsensitive) == 0)
        m_record.showSide(RecordSide::Back);
    const QString file = sideNamed ? arguments.value(1) : first;
    if (!file.isEmpty())
        TaraAlgila(file);
}

void MainWindow::showRecord() {
    const FieldSet& fields = m_record.fields();
    const QStringList names = fields.allFields();
    m_recordTable->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        const FieldInfo* field = findField(names[row]);
        m_recordTable->setItem(row, 0, new QTableWidgetItem(field->caption.trimmed()));
        m_recordTable->setItem(row, 1, new QTableWidgetItem(fields.text(names[row])));
    }
}

void MainWindow::showImages() {
    fitInto(m_frontImage, m_record.IMAGE_ON());
    fitInto(m_backImage, m_record.IMAGE_ARKA());
}

// The status bar's text, the diagnostic log, and a moment for the window to redraw.
void MainWindow::showStatus(const QString& text) {
    statusBar()->showMessage(text);
    m_log->appendPlainText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vardelto
