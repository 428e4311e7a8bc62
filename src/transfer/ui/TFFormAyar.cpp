/*
 * Fills a two-column list of fields and targets by dragging a cross-hair onto controls of another
 * program's window. Mouse events on the image arrive in eventFilter, which turns them into
 * startDrag, dragMoved and dropAt; the moves and the drop ask m_desktop what lies under the
 * pointer. An accepted drop fills the current row and steps to the next one. The list and the
 * window labels are the only copy of unsaved work: choosing a form reloads them, and kaydet stores
 * them. The web check box stands apart, as its click writes its setting at once.
 */
#include "transfer/ui/TFFormAyar.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "transfer/WindowPath.h"
#include "transfer/ui/HighlightFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vardelto {

namespace {

const QString kHint = QStringLiteral("Listeden Alanı Seçip Eşleştirmek İstediğiniz Alana Hedefi "
                                     "Sürükleyiniz");

QPixmap crossHair() {
    QPixmap pixmap(32, 32);
    // A new pixmap's pixels are undefined until filled, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPointF(16, 16), 10, 10);
    painter.drawLine(16, 2, 16, 30);
    painter.drawLine(2, 16, 30, 16);
    return pixmap;
}

QLabel* namedLabel(const char* name, const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TFFormAyar::TFFormAyar(AppContext& app, TargetDesktop& desktop, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_desktop(desktop) {
    setObjectName(QStringLiteral("FFormAyar"));
    setWindowTitle(QStringLiteral("Form Ayarla"));
    // Must come first: the calls below use the labels, buttons and list created here, whose
    // pointers are null until then.
    buildControls();

    // Without the cursor file the drag shows the cross-hair cursor.
    const QPixmap cursor(app.home.path(QStringLiteral("Config/cursor1.cur")));
    m_myCursor = cursor.isNull() ? QCursor(Qt::CrossCursor) : QCursor(cursor);

    // Loads form 1, which buildControls has checked.
    RGFormNoClick();
    // A missing key counts as on; turning the box on runs its click handling, so the note
    // about web pages shows on opening.
    const bool web =
        readSettingText(app, SettingId::WebeAktar, QStringLiteral("1")) == QStringLiteral("1");
    // setChecked does not send clicked, so the handler runs once, by the call below. When the box
    // starts off, nothing is written here.
    cbWebeAktar->setChecked(web);
    if (web)
        cbWebeAktarClick();
}

// Defined here, where HighlightFrame is a complete type: the header only declares it, and the
// unique_ptr needs its destructor.
TFFormAyar::~TFFormAyar() = default;

void TFFormAyar::buildControls() {
    Image1 = namedLabel("Image1");
    Image1->setPixmap(crossHair());
    Image1->setFixedSize(40, 40);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::Panel);
    // The drag begins on this label, so its mouse events are taken by this dialog's eventFilter
    // before the label sees them.
    Image1->installEventFilter(this);

    auto* formBox = new QGroupBox(QStringLiteral("Form No"));
    formBox->setObjectName(QStringLiteral("RGFormNo"));
    auto* formLayout = new QHBoxLayout(formBox);
    m_formOne = new QRadioButton(QStringLiteral("1"));
    m_formTwo = new QRadioButton(QStringLiteral("2"));
    m_formOne->setChecked(true);
    auto* forms = new QButtonGroup(formBox);
    for (QRadioButton* button : {m_formOne, m_formTwo}) {
        forms->addButton(button);
        formLayout->addWidget(button);
    }
    // buttonClicked follows a person's click, not the setChecked above, so the first load is left
    // to the constructor.
    connect(forms, &QButtonGroup::buttonClicked, this, [this] { RGFormNoClick(); });

    AnaPencereAdi = namedLabel("AnaPencereAdi");
    AnaPencereTipi = namedLabel("AnaPencereTipi");
    ClassNameLabel = namedLabel("ClassNameLabel");
    KoordinatLabel = namedLabel("KoordinatLabel");
    LMesaj = namedLabel("LMesaj", kHint);
    LMesaj->setWordWrap(true);

    cbWebeAktar = new QCheckBox(QStringLiteral("Aktarılacak Form Web Sayfasıdır"));
    cbWebeAktar->setObjectName(QStringLiteral("cbWebeAktar"));
    connect(cbWebeAktar, &QCheckBox::clicked, this, [this] { cbWebeAktarClick(); });

    VLE = new QTableWidget(0, 2);
    VLE->setObjectName(QStringLiteral("VLE"));
    VLE->setHorizontalHeaderLabels({QStringLiteral("Alan"), QStringLiteral("Hedef")});
    VLE->horizontalHeader()->setStretchLastSection(true);
    VLE->verticalHeader()->hide();
    VLE->setSelectionBehavior(QAbstractItemView::SelectRows);
    VLE->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row is -1 when no cell is current, which VLESelectCell ignores.
    connect(VLE, &QTableWidget::currentCellChanged, this, [this](int row) { VLESelectCell(row); });

    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(saveButton, &QPushButton::clicked, this, [this] { kaydet(); });
    auto* Button1 = new QPushButton(QStringLiteral("Temizle"));
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"));
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Leaves without a question; whatever was not saved in the list and the labels is dropped.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto* window = new QGridLayout;
    window->addWidget(new QLabel(QStringLiteral("Pencere Adı :")), 0, 0);
    window->addWidget(AnaPencereAdi, 0, 1);
    window->addWidget(new QLabel(QStringLiteral("Pencere Tipi :")), 1, 0);
    window->addWidget(AnaPencereTipi, 1, 1);
    window->addWidget(new QLabel(QStringLiteral("Alan Tipi :")), 2, 0);
    window->addWidget(ClassNameLabel, 2, 1);
    window->addWidget(new QLabel(QStringLiteral("Koordinat :")), 3, 0);
    window->addWidget(KoordinatLabel, 3, 1);
    window->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addLayout(window, 1);
    top->addWidget(formBox);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbWebeAktar);
    buttons->addStretch(1);
    for (QPushButton* button : {saveButton, Button1, btnKapat})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LMesaj);
    layout->addWidget(VLE, 1);
    layout->addLayout(buttons);
    resize(560, 520);
}

int TFFormAyar::formNo() const {
    return m_formTwo->isChecked() ? 2 : 1;
}

// Worked out from the radio buttons at each call, like classKey and the mapping file's path, so
// loading and saving always address the same form. With the second button checked this is
// PostPencereAdi2.
SettingId TFFormAyar::titleKey() const {
    return formNo() == 2 ? SettingId::PostPencereAdi2 : SettingId::PostPencereAdi;
}

SettingId TFFormAyar::classKey() const {
    return formNo() == 2 ? SettingId::PostPencereClass2 : SettingId::PostPencereClass;
}

// Reads the rows back in the order shown. Column 0 must hold an item in each row, as fillList
// provides; a row without a value item gives an empty value.
MappingList TFFormAyar::mapping() const {
    MappingList lines;
    for (int row = 0; row < VLE->rowCount(); ++row) {
        const QTableWidgetItem* value = VLE->item(row, 1);
        lines << MappingLine{VLE->item(row, 0)->text(), value ? value->text() : QString()};
    }
    return lines;
}

int TFFormAyar::currentRow() const {
    return VLE->currentRow();
}

void TFFormAyar::fillList(const MappingList& lines) {
    // Dropping to zero rows first deletes the old items, which the table owns, and leaves no
    // current cell while the new rows are being filled.
    VLE->setRowCount(0);
    VLE->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        auto* name = new QTableWidgetItem(lines[row].name);
        // Only the value can be typed over by hand; the name ties the row to its field.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        VLE->setItem(row, 0, name);
        VLE->setItem(row, 1, new QTableWidgetItem(lines[row].value));
    }
    // The first row becomes current so that a drop has a row to fill straight away. This waits
    // until the items exist, because the change calls VLESelectCell, which reads the name.
    if (!lines.isEmpty())
        VLE->setCurrentCell(0, 1);
}

// The row must exist and hold a value item; fillList gives one to each row, even for an empty
// value.
void TFFormAyar::setRowValue(int row, const QString& value) {
    VLE->item(row, 1)->setText(value);
}

// Replaces the list and both window labels with what is stored for the chosen form, so unsaved
// edits of the other form are lost without a question. ClassNameLabel and KoordinatLabel are not
// reset and still show the last accepted drop.
void TFFormAyar::RGFormNoClick() {
    MappingList lines = readMappingFile(mappingFilePath(m_app.settings, formNo()));
    AnaPencereAdi->setText(readSettingText(m_app, titleKey()));
    AnaPencereTipi->setText(readSettingText(m_app, classKey()));
    appendMissingFields(lines, fieldShortNames());
    fillList(lines);
}

void TFFormAyar::VLESelectCell(int row) {
    if (row < 0 || row >= VLE->rowCount())
        return;
    LMesaj->setText(VLE->item(row, 0)->text() +
                    QStringLiteral(" Eşleştirmek için hedefi sürükleyip bırakınız"));
}

// Saves under the form chosen at this moment. A declined question or a failed write returns with
// the list and labels untouched, so the person can try again.
void TFFormAyar::kaydet() {
    if (!m_app.dialogs.Confirm(QStringLiteral("Ayarları Kaydetmek İstiyor musunuz ?")))
        return;
    // The mapping first: when it cannot be written, the window's identity stays as it was too.
    QString error;
    if (!writeMappingFile(mappingFilePath(m_app.settings, formNo()), mapping(), &error)) {
        m_app.dialogs.ShowMessage(QStringLiteral("Eşleştirme dosyası yazılamadı : ") +
                                  mappingFilePath(m_app.settings, formNo()) + u' ' + error);
        return;
    }
    writeSettingText(m_app, titleKey(), AnaPencereAdi->text());
    writeSettingText(m_app, classKey(), AnaPencereTipi->text());
    m_app.dialogs.ShowMessage(QStringLiteral("Ayarlar Kaydedildi"));
}

// Clears only what is shown: the file and the settings change when kaydet runs, and choosing a
// form before that brings the stored values back. With the window type empty, the next drop may
// pick a window of any class.
void TFFormAyar::Button1Click() {
    if (!m_app.dialogs.Confirm(
            QStringLiteral("Gönderilecek Form Tanımlarınız Silinecektir ; Emin misiniz ?")))
        return;
    AnaPencereAdi->clear();
    AnaPencereTipi->clear();
    MappingList lines;
    appendMissingFields(lines, fieldShortNames());
    fillList(lines);
}

void TFFormAyar::cbWebeAktarClick() {
    writeSettingText(m_app, SettingId::WebeAktar,
                     cbWebeAktar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The flag is read back from the stored setting rather than copied from the box, so the
    // running program and the note below follow what the reader returns.
    m_app.settings.WebeAktar = readSettingFlag(m_app, SettingId::WebeAktar);
    if (m_app.settings.WebeAktar) {
        m_app.dialogs.ShowMessage(
            QStringLiteral("Web Sayfasına Aktarım Yapmak İçin Sadece Adı Alanını Adres Bara "
                           "Tanıtmanız Yeterlidir.\r"
                           "Web formdaki alan adı eşlemelerini lütfen ayarlar kısmından ayrıca "
                           "yapınız"));
    }
}

// Press, move and release on the image are consumed whether or not they did anything, so the label
// never handles them. Everything else takes the normal path through QDialog.
bool TFFormAyar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Image1)
        return QDialog::eventFilter(watched, event);
    // Only the three mouse events below are QMouseEvents: the cast waits for the type.
    const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse()->button() == Qt::LeftButton)
            startDrag();
        return true;
    case QEvent::MouseMove:
        if (m_dragging)
            dragMoved(mouse()->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // Only the left button ends a drag. Releasing another button meanwhile is swallowed and
        // the drag goes on.
        if (m_dragging && mouse()->button() == Qt::LeftButton)
            dropAt(mouse()->globalPosition().toPoint());
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TFFormAyar::startDrag() {
    m_dragging = true;
    // The grab sends the pointer's moves and the release to us wherever they happen.
    Image1->grabMouse(m_myCursor);
}

// Runs at each pointer move, so it does nothing while the window and path stay the same; otherwise
// the frame would be hidden and shown again at every pixel. On a change the old highlight goes
// first, since removeHighlight also empties m_oldTarget, which highlight then sets.
void TFFormAyar::dragMoved(QPoint screenPoint) {
    const TargetAtPoint target = m_desktop.at(screenPoint);
    if (target.window == m_oldTarget.window && target.path == m_oldTarget.path)
        return;
    removeHighlight();
    if (target.window)
        highlight(target);
}

void TFFormAyar::highlight(const TargetAtPoint& target) {
    // Remembered before the size check, so a control with empty extents gets no frame but still
    // counts as the current one for dragMoved.
    m_oldTarget = target;
    if (target.extents.isEmpty())
        return;
    // Created at the first need and then reused; between targets it is only hidden.
    if (!m_frame)
        m_frame = std::make_unique<HighlightFrame>();
    m_frame->frame(target.extents);
}

void TFFormAyar::removeHighlight() {
    if (m_frame)
        m_frame->hide();
    // An empty target makes the next dragMoved over a control count as a change, even over the
    // same control.
    m_oldTarget = {};
}

// Ends the drag and takes the target afresh from the release point rather than from m_oldTarget.
// The checks then run from no usable window, through a wrong class, to a missing path, and each of
// them returns before a label or row has changed.
void TFFormAyar::dropAt(QPoint screenPoint) {
    m_dragging = false;
    // Released before a message box can open below; a grab still held would keep the mouse from
    // reaching it.
    Image1->releaseMouse();
    const TargetAtPoint target = m_desktop.at(screenPoint);
    removeHighlight();
    // Nothing there, or the drop landed on this dialog.
    if (!target.window || target.window == m_desktop.activeWindow() ||
        target.window == TargetWindow(winId()))
        return;
    if (!AnaPencereTipi->text().isEmpty() && AnaPencereTipi->text() != target.windowClass) {
        // All controls of one mapping belong to one window class.
        m_app.dialogs.ShowMessage(QStringLiteral("Farklı pencere seçtiniz."));
        return;
    }
    // The window itself (its title bar or frame) has no control to find again later.
    if (target.path.isEmpty())
        return;
    // The first accepted drop fixes the window's title and class. Later drops must match the class
    // but may come from a window with another title, and the first title stays.
    if (AnaPencereTipi->text().isEmpty()) {
        AnaPencereAdi->setText(target.windowTitle.left(255));
        AnaPencereTipi->setText(target.windowClass.left(255));
    }
    m_window = target.window;
    KoordinatLabel->setText(pathText(target.path));
    ClassNameLabel->setText(target.controlClass);
    const int row = VLE->currentRow();
    // With no current row the labels above still show the control, but no mapping value is
    // written.
    if (row < 0)
        return;
    // The row's value combines the control's class and its path within the window.
    setRowValue(row, mappingValue(ClassNameLabel->text(), target.path));
    // Moves on so that fields can be matched one after another, wrapping at the end: with 5 rows,
    // row 3 leads to 4 and row 4 back to 0.
    VLE->setCurrentCell(row + 1 < VLE->rowCount() ? row + 1 : 0, 1);
}

} // namespace vardelto
