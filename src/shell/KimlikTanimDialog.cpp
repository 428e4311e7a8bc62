#include "shell/KimlikTanimDialog.h"

#include "core/AppContext.h"
#include "shell/ZoomImageView.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vardelto {

namespace {

constexpr ZoneKindSection kSections[] = {ZoneKindSection::Fields, ZoneKindSection::Defaults,
                                         ZoneKindSection::Patterns};
constexpr int kOriginalKey = Qt::UserRole + 1; // the key a row was read with

int indexOf(ZoneKindSection which) {
    return static_cast<int>(which);
}

// The "Başlık" column offers the table's key choices and still takes any other key.
class KeyChoiceDelegate final : public QStyledItemDelegate {
public:
    KeyChoiceDelegate(QStringList choices, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_choices(std::move(choices)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != 0)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(m_choices);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QStringList m_choices;
};

QTableWidget* makeGrid(const QString& name, ZoneKindSection which, QWidget* parent) {
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({QStringLiteral("Başlık"), QStringLiteral("Değer")});
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setItemDelegate(new KeyChoiceDelegate(zoneKindKeyChoices(which), grid));
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

QAction* listAction(const QString& name, const QString& caption, QWidget* owner) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    owner->addAction(action);
    return action;
}

} // namespace

TFKimlikTanim::TFKimlikTanim(AppContext& app, const QString& fileName, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_editor(app, fileName) {
    setObjectName(QStringLiteral("FKimlikTanim"));
    setWindowTitle(QStringLiteral("Barkodlu Kimlik Tanımları"));

    m_kinds = new QListWidget(this);
    m_kinds->setObjectName(QStringLiteral("lstKimliks"));
    m_kinds->setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction* add = listAction(QStringLiteral("mnuYeniEkle"), QStringLiteral("Yeni Ekle"), m_kinds);
    m_copy = listAction(QStringLiteral("mnuKopyala"), QStringLiteral("Kopyala"), m_kinds);
    m_paste = listAction(QStringLiteral("mnuYapistir"), QStringLiteral("Yapıştır"), m_kinds);
    m_duplicate = listAction(QStringLiteral("mnuCogalt"), QStringLiteral("Çoğalt"), m_kinds);
    m_delete = listAction(QStringLiteral("mnuSil"), QStringLiteral("Sil"), m_kinds);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblBaslik"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_reference = new QLineEdit(this);
    m_reference->setObjectName(QStringLiteral("txtBaslik"));

    const QString gridNames[] = {QStringLiteral("mdAlanTanim"), QStringLiteral("mdDefaults"),
                                 QStringLiteral("mdPatterns")};
    const QString captions[] = {QStringLiteral("Alan Tanımları"), QStringLiteral("Defaults"),
                                QStringLiteral("Patterns")};
    auto* kindColumn = new QVBoxLayout;
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(m_heading);
    headingRow->addWidget(m_reference, 1);
    kindColumn->addLayout(headingRow);
    for (const ZoneKindSection which : kSections) {
        auto* box = new QGroupBox(captions[indexOf(which)], this);
        auto* boxLayout = new QVBoxLayout(box);
        QTableWidget* grid = makeGrid(gridNames[indexOf(which)], which, box);
        m_grids[indexOf(which)] = grid;
        boxLayout->addWidget(grid);
        kindColumn->addWidget(box, which == ZoneKindSection::Fields ? 2 : 1);

        auto* remove = new QAction(QStringLiteral("Satırı Sil"), grid);
        remove->setShortcut(QKeySequence::Delete);
        remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid->addAction(remove);
        connect(remove, &QAction::triggered, this, [this, which] { deleteRow(which); });
        connect(grid, &QTableWidget::itemChanged, this, [this, which](QTableWidgetItem* item) {
            if (!m_filling)
                rowEdited(which, item->row());
        });
    }
    auto* open = new QPushButton(QStringLiteral("Kimlik Resmi Aç..."), this);
    open->setObjectName(QStringLiteral("btnResimAc"));
    open->setAutoDefault(false);
    kindColumn->addWidget(open, 0, Qt::AlignLeft);

    m_picturePanel = new QWidget(this);
    m_picturePanel->setObjectName(QStringLiteral("pnlResim"));
    auto* pictureLayout = new QVBoxLayout(m_picturePanel);
    m_picture = new ZoomImageView(m_picturePanel);
    m_picture->setObjectName(QStringLiteral("imgKimlik"));
    pictureLayout->addWidget(m_picture);
    m_picturePanel->hide();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_kinds, 1);
    layout->addLayout(kindColumn, 3);
    layout->addWidget(m_picturePanel, 3);
    resize(800, 600);

    connect(m_kinds, &QListWidget::currentTextChanged, this, [this] {
        if (!m_filling)
            showKind();
    });
    connect(m_reference, &QLineEdit::textEdited, this,
            [this] { m_reference->setProperty("edited", true); });
    connect(m_reference, &QLineEdit::editingFinished, this, [this] {
        if (!m_reference->property("edited").toBool() || selectedKind().isEmpty())
            return;
        m_reference->setProperty("edited", false);
        m_editor.setReferenceText(selectedKind(), m_reference->text());
    });
    connect(add, &QAction::triggered, this, [this] {
        if (const std::optional<QString> name = m_editor.YeniEkle())
            fillKinds(*name);
    });
    connect(m_copy, &QAction::triggered, this, [this] {
        m_editor.Kopyala(selectedKind());
        updateMenu();
    });
    connect(m_paste, &QAction::triggered, this, [this] {
        if (m_editor.Yapistir(selectedKind()))
            showKind();
    });
    connect(m_duplicate, &QAction::triggered, this, [this] {
        if (const std::optional<QString> name = m_editor.Cogalt(selectedKind()))
            fillKinds(*name);
    });
    connect(m_delete, &QAction::triggered, this, [this] {
        const QString kind = selectedKind();
        if (kind.isEmpty())
            return;
        const int row = m_kinds->currentRow();
        m_editor.Sil(kind);
        fillKinds(m_kinds->item(row + 1) ? m_kinds->item(row + 1)->text() : QString());
    });
    connect(open, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("Kimlik Resmi Aç"), QString(),
            QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.gif)"));
        if (!file.isEmpty() && !showSample(file))
            m_app.dialogs.ShowMessage(QStringLiteral("Resim açılamadı: ") + file);
    });

    fillKinds(QString());
}

QString TFKimlikTanim::selectedKind() const {
    const QListWidgetItem* item = m_kinds->currentItem();
    return item ? item->text() : QString();
}

void TFKimlikTanim::selectKind(const QString& kind) {
    const QList<QListWidgetItem*> found = m_kinds->findItems(kind, Qt::MatchExactly);
    m_kinds->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    showKind();
}

QTableWidget* TFKimlikTanim::grid(ZoneKindSection which) const {
    return m_grids[indexOf(which)];
}

bool TFKimlikTanim::showSample(const QString& fileName) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_picturePanel->show();
    resize(1300, height());
    m_picture->setImage(image);
    return true;
}

void TFKimlikTanim::fillKinds(const QString& selected) {
    m_filling = true;
    m_kinds->clear();
    m_kinds->addItems(m_editor.kinds());
    m_filling = false;
    selectKind(selected);
}

void TFKimlikTanim::showKind() {
    const QString kind = selectedKind();
    m_heading->setText(kind);
    m_reference->setText(kind.isEmpty() ? QString() : m_editor.referenceText(kind));
    m_reference->setProperty("edited", false);
    m_reference->setEnabled(!kind.isEmpty());
    for (const ZoneKindSection which : kSections)
        fillGrid(which);
    updateMenu();
}

void TFKimlikTanim::fillGrid(ZoneKindSection which) {
    QTableWidget* table = grid(which);
    const QString kind = selectedKind();
    m_filling = true;
    table->setRowCount(0);
    table->setEnabled(!kind.isEmpty());
    if (!kind.isEmpty()) {
        const QList<QPair<QString, QString>> rows = m_editor.rows(kind, which);
        // One empty row more, for a new key.
        table->setRowCount(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            auto* key = new QTableWidgetItem(rows[row].first);
            key->setData(kOriginalKey, rows[row].first);
            table->setItem(row, 0, key);
            table->setItem(row, 1, new QTableWidgetItem(rows[row].second));
        }
        table->setItem(int(rows.size()), 0, new QTableWidgetItem);
        table->setItem(int(rows.size()), 1, new QTableWidgetItem);
    }
    m_filling = false;
}

void TFKimlikTanim::rowEdited(ZoneKindSection which, int row) {
    QTableWidget* table = grid(which);
    const QTableWidgetItem* keyItem = table->item(row, 0);
    const QTableWidgetItem* valueItem = table->item(row, 1);
    const QString key = keyItem ? keyItem->text().trimmed() : QString();
    if (key.isEmpty() || selectedKind().isEmpty())
        return;
    m_editor.postRow(selectedKind(), which, key, valueItem ? valueItem->text() : QString());
    // Shown again from the file once the grid has finished with the edit.
    QTimer::singleShot(0, this, [this, which] { fillGrid(which); });
}

void TFKimlikTanim::deleteRow(ZoneKindSection which) {
    QTableWidget* table = grid(which);
    const int row = table->currentRow();
    const QTableWidgetItem* keyItem = row < 0 ? nullptr : table->item(row, 0);
    const QString key = keyItem ? keyItem->data(kOriginalKey).toString() : QString();
    if (key.isEmpty() || selectedKind().isEmpty())
        return;
    m_editor.deleteRow(selectedKind(), which, key);
    fillGrid(which);
}

void TFKimlikTanim::updateMenu() {
    const bool selected = !selectedKind().isEmpty();
    m_copy->setEnabled(selected);
    m_duplicate->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_paste->setEnabled(selected && !m_editor.copySource().isEmpty());
}

} // namespace vardelto
