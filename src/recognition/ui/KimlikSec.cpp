/*
 * Asks the person which kind of document a page is and hands the answer back as text. The
 * constructor sets up the whole form from the question and keeps no reference to it; ask runs the
 * form modally and turns its outcome into an optional.
 */
#include "recognition/ui/KimlikSec.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelto {

namespace {

// The scan is fitted into a view of this size.
constexpr QSize kImageView(520, 360);

} // namespace

TFKimlikSec::TFKimlikSec(const DocumentKindQuestion& question, QWidget* parent)
    : QDialog(parent)
    , m_kinds(new QComboBox(this))
    , m_image(new QLabel(this))
    , m_continue(new QPushButton(QStringLiteral("Devam"), this))
    , m_cancel(new QPushButton(QStringLiteral("Vazgeç"), this)) {
    setObjectName(QStringLiteral("FKimlikSec"));
    setWindowTitle(QStringLiteral("Kimlik Seçimi"));

    auto* prompt = new QLabel(QStringLiteral("Lütfen okunacak kimliği seçiniz veya yazınız"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    m_kinds->setObjectName(QStringLiteral("cbKimlik"));
    m_kinds->addItems(question.kinds);
    // Has to precede setEditText below, which works only on an editable combo box.
    m_kinds->setEditable(question.freeText);
    const int preselected = int(m_kinds->findText(question.preselected));
    // A preselected kind missing from the list gives -1. An editable combo box then shows it as
    // typed text, while a fixed list stays on its first entry.
    if (preselected >= 0)
        m_kinds->setCurrentIndex(preselected);
    else if (question.freeText)
        m_kinds->setEditText(question.preselected);

    m_image->setObjectName(QStringLiteral("IMAGE_TEMP"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFixedSize(kImageView);
    if (question.page.isNull()) {
        m_image->hide();
    } else {
        // The page keeps its proportions: one of 1000x1400 becomes 257x360 in the 520x360 view,
        // centred by the label.
        m_image->setPixmap(QPixmap::fromImage(
            question.page.scaled(kImageView, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    m_continue->setObjectName(QStringLiteral("bbDevam"));
    // Enter presses this button, so a fitting preselection can be confirmed with one key.
    m_continue->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("bbVazgec"));
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_continue);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_kinds);
    layout->addWidget(m_image);
    layout->addLayout(buttons);
    m_kinds->setFocus();
}

// With free text this may be a kind that is not in the list, or an empty string.
QString TFKimlikSec::chosenKind() const {
    return m_kinds->currentText();
}

std::optional<QString> TFKimlikSec::ask(const DocumentKindQuestion& question, QWidget* parent) {
    TFKimlikSec form(question, parent);
    // An empty text that was accepted is still a value; only a form not accepted gives nothing.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.chosenKind();
}

} // namespace vardelto
