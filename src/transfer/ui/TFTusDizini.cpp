/*
 * Builds a key template as text in m_memo2 from two sources: keys reported by the recorder and
 * placeholders for register columns. Both end in append, which adds at the end of the text. A
 * recorded key is also listed by name in m_memo1, which is only a log. The recorder is created by
 * the first start and belongs to the form, and closing the form deletes both.
 */
#include "transfer/ui/TFTusDizini.h"

#include "platform/X11KeyRecorder.h"
#include "records/register/RegisterColumns.h"
#include "transfer/RecordedKeys.h"
#include "transfer/TemplateFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vardelto {

TFTusDizini::TFTusDizini(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_memo1(new QPlainTextEdit(this))
    , m_memo2(new QPlainTextEdit(this))
    , m_columns(new QComboBox(this))
    , m_start(new QPushButton(QStringLiteral("Başlat"), this))
    , m_close(new QPushButton(QStringLiteral("Kapat"), this))
    , m_clear(new QPushButton(QStringLiteral("Temizle"), this))
    , m_add(new QPushButton(QStringLiteral("Ekle"), this)) {
    setObjectName(QStringLiteral("FTusDizini"));
    setWindowTitle(QStringLiteral("Tuş Dizini Oluştur"));
    // Closing deletes the form instead of hiding it, and the recorder goes with it. showRecorder
    // relies on this to build a fresh form next time.
    setAttribute(Qt::WA_DeleteOnClose);

    // The keys as they were pressed, for the person to follow; the template is Memo2.
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    // Past 500 lines the oldest key names drop out of the log; the template in m_memo2 has no such
    // limit.
    m_memo1->setMaximumBlockCount(500);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    m_columns->setObjectName(QStringLiteral("ComboBox1"));
    for (const RegisterColumn& column : registerColumns())
        m_columns->addItem(column.columnName());
    m_start->setObjectName(QStringLiteral("Button1"));
    m_close->setObjectName(QStringLiteral("Button2"));
    m_clear->setObjectName(QStringLiteral("Button3"));
    m_add->setObjectName(QStringLiteral("Button4"));

    connect(m_start, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_clear, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(m_add, &QPushButton::clicked, this, [this] { Button4Click(); });

    auto* fields = new QHBoxLayout;
    fields->addWidget(m_columns, 1);
    fields->addWidget(m_add);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo1, 1);
    layout->addWidget(m_memo2, 2);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(520, 360);
}

// Defined here, where X11KeyRecorder is complete; the header only declares it, and the unique_ptr
// must destroy it.
TFTusDizini::~TFTusDizini() = default;

TFTusDizini* TFTusDizini::showRecorder(QWidget* parent) {
    // Keeps showRecorder to one form at a time. The pointer turns null when the form is deleted,
    // so a closed form is never reused; parent counts only when a new one is made.
    static QPointer<TFTusDizini> open;
    if (!open)
        open = new TFTusDizini(parent);
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

void TFTusDizini::setMessageSink(std::function<void(const QString& text)> message) {
    m_message = std::move(message);
}

void TFTusDizini::Button1Click() {
    // Made once and kept, so a second click calls start() on the same recorder and can report that
    // it is already running. The callback captures this form, which owns the recorder.
    if (!m_recorder) {
        m_recorder = std::make_unique<X11KeyRecorder>([this](const RecordedKey& key) {
            m_memo1->appendPlainText(key.name);
            DllMessage(key.virtualKey);
        });
    }
    QString text;
    switch (m_recorder->start()) {
    case X11KeyRecorder::StartResult::Started:
        text = QStringLiteral("Tuş takibi başlatıldı");
        break;
    case X11KeyRecorder::StartResult::AlreadyStarted:
        text = QStringLiteral("Tuş takibi zaten başlatılmış");
        break;
    case X11KeyRecorder::StartResult::CannotStart:
        text = QStringLiteral("Tuş takibi başlatılamıyor");
        break;
    }
    // With a sink set no message box opens, so the start does not wait for a person to confirm it.
    if (m_message)
        m_message(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

// A key whose code is empty adds nothing to the template, though its name has already been logged
// by the recorder's callback.
void TFTusDizini::DllMessage(std::uint8_t virtualKey) {
    append(recordedKeyCode(virtualKey));
}

// Empties the template only: the key log stays and a running recording goes on into the empty
// text.
void TFTusDizini::Button3Click() {
    m_memo2->clear();
}

void TFTusDizini::Button4Click() {
    append(templatePlaceholder(m_columns->currentText()));
}

bool TFTusDizini::isRecording() const {
    return m_recorder && m_recorder->isRecording();
}

void TFTusDizini::append(const QString& code) {
    if (code.isEmpty())
        return;
    // At the end whatever the person's cursor, on the one line the template is.
    QTextCursor end(m_memo2->document());
    end.movePosition(QTextCursor::End);
    // Continues the last line; appendPlainText would begin a new paragraph. The cursor is a
    // separate one on the document, so the editor's own is not replaced.
    end.insertText(code);
}

} // namespace vardelto
