#include "shell/MainWindow.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "definitions/FieldRulesWiring.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ScreenSettings.h"
#include "recognition/WordExtraction.h"
#include "recognition/ocr/OcrEngineLoader.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace vardelto {

MainWindow::MainWindow(AppContext& app, QWidget* parent)
    : QMainWindow(parent)
    , m_app(app) {
    installFieldRules(m_record.fields(), m_app);
    EkranveEditAyarlari(m_app);
    setObjectName(QStringLiteral("FKimlikTara3"));
    setWindowTitle(QStringLiteral("Vardelto V3.2"));

    QToolBar* commands = addToolBar(QStringLiteral("İşlemler"));
    // Until the scanner is wired, "&Tara" reads a picked image file.
    QAction* open = commands->addAction(QStringLiteral("&Tara"));
    open->setObjectName(QStringLiteral("SBTara"));
    open->setShortcut(QKeySequence(Qt::Key_F2));
    connect(open, &QAction::triggered, this, &MainWindow::readImageFile);

    m_image = new QLabel(this);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setMinimumSize(400, 280);
    m_recordTable = new QTableWidget(0, 2, this);
    m_recordTable->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Değer")});
    m_recordTable->horizontalHeader()->setStretchLastSection(true);
    m_recordTable->verticalHeader()->hide();
    m_plainText = new QPlainTextEdit(this);
    m_plainText->setReadOnly(true);
    m_words = new QPlainTextEdit(this);
    m_words->setReadOnly(true);

    auto* pages = new QTabWidget(this);
    pages->addTab(m_recordTable, QStringLiteral("&1 Ön Yüz"));
    pages->addTab(m_plainText, QStringLiteral("Plain Text"));
    pages->addTab(m_words, QStringLiteral("Kelimeler"));
    auto* split = new QSplitter(this);
    split->addWidget(m_image);
    split->addWidget(pages);
    setCentralWidget(split);
    statusBar()->showMessage(QStringLiteral("Hazır"));
    showRecord();
    resize(1100, 700);
}

MainWindow::~MainWindow() = default;

void MainWindow::readImageFile() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Resim Dosyası Seçiniz"), QString(),
        QStringLiteral("Resimler (*.png *.jpg *.jpeg *.tif *.tiff *.bmp)"));
    if (file.isEmpty())
        return;
    try {
        if (!m_engine)
            m_engine = OcrEngineOlustur(m_app);
        statusBar()->showMessage(QStringLiteral("Karekterler Okunuyor (OCR) ..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        RecognitionPass pass(m_app, m_record, *m_engine);
        const PageReading reading =
            pass.readFile(file, OcrOptions{m_app.settings.AcilistaHizliModAktif});
        QApplication::restoreOverrideCursor();

        m_image->setPixmap(
            QPixmap(file).scaled(m_image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_plainText->setPlainText(reading.plainText);
        m_words->setPlainText(wordListDiagnostic(reading.words));
        showRecord();
        statusBar()->showMessage(QStringLiteral("Okuma tamamlandı.  Süre : %1 ms")
                                     .arg(QString::number(reading.timings.totalMs, 'f', 0)));
    } catch (const VardeltoError& error) {
        QApplication::restoreOverrideCursor();
        statusBar()->clearMessage();
        m_app.dialogs.ShowMessage(error.text());
    }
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

} // namespace vardelto
