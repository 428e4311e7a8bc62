/*
 * Connects the two page images, the teaching toggle and the edit boxes, so that a rectangle drawn
 * on a page can be dragged onto a box and become its text. Selections and toggle changes go to one
 * SelectionTeaching object, made at first need. During a drag the box under the pointer gets a
 * frame; on release the text comes from that same object. Steps that call it run through the given
 * runner.
 */
#include "shell/TeachingDesk.h"

#include "definitions/DefinitionStore.h"
#include "definitions/SelectionTeaching.h"
#include "shell/FieldEditors.h"
#include "shell/ZoomImageView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRubberBand>

namespace vardelto {

// The references and the widgets in parts are used long after construction and must stay alive as
// long as this object; page is first called in teaching().
TeachingDesk::TeachingDesk(AppContext& app, ShownRecord& record,
                           std::function<RecognitionContext&()> page, OcrEngine& engine,
                           const Parts& parts, Runner run, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_record(record)
    , m_page(std::move(page))
    , m_engine(engine)
    , m_parts(parts)
    , m_run(std::move(run)) {
    setObjectName(QStringLiteral("TeachingDesk"));
    m_parts.bbTanit->setCheckable(true);
    m_parts.bbTanit->setChecked(false);
    m_parts.bbTanit->setToolTip(QStringLiteral("Yeni Form Tanıt"));
    // triggered fires on the person's click, not on setChecked, so the reset above starts no
    // teaching step.
    connect(m_parts.bbTanit, &QAction::triggered, this, [this](bool down) { bbTanitClick(down); });

    const std::pair<ZoomImageView*, RecordSide> sides[] = {{m_parts.front, RecordSide::Front},
                                                           {m_parts.back, RecordSide::Back}};
    for (const auto& [view, side] : sides) {
        view->setSelectionDraggable(true);
        ZoomImageView* other = view == m_parts.front ? m_parts.back : m_parts.front;
        connect(view, &ZoomImageView::selectionChanged, this,
                [this, side, other](const QRect& selection) {
                    // Clearing a view emits a null selection. Without this return the two views
                    // would go on clearing each other without end.
                    if (selection.isNull())
                        return;
                    // At most one of the two pages keeps a selection: drawing on the front removes
                    // the one on the back, and the reverse.
                    other->clearSelection();
                    m_run(
                        [this, side, selection] { teaching().selectionChanged(side, selection); });
                });
        connect(view, &ZoomImageView::selectionDragged, this,
                [this](const QPoint& at) { highlight(QApplication::widgetAt(at)); });
        connect(view, &ZoomImageView::selectionDropped, this, [this](const QPoint& at) {
            highlight(nullptr);
            dropOn(QApplication::widgetAt(at));
        });
    }
}

TeachingDesk::~TeachingDesk() = default;

SelectionTeaching& TeachingDesk::teaching() {
    // Made at first use: the recognition pass it teaches for is made at its own first use.
    if (!m_teaching)
        m_teaching = std::make_unique<SelectionTeaching>(m_app, m_page(), m_record);
    return *m_teaching;
}

// The reference box is switched outside the runner, so it follows the button even if the teaching
// step fails.
void TeachingDesk::bbTanitClick(bool down) {
    m_parts.editors->setFieldVisible(kReferenceAreaKey, down);
    m_run([this, down] { teaching().bbTanitClick(down); });
}

// The name alone is not enough: the widget must be the very box the editors hold under it, so a
// like-named box elsewhere yields an empty result.
QString TeachingDesk::FindEditName(const QWidget* window) const {
    if (!window)
        return {};
    const QString name = window->objectName();
    return m_parts.editors->edit(name) == window ? name : QString();
}

void TeachingDesk::highlight(QWidget* under) {
    auto* edit = qobject_cast<QLineEdit*>(under);
    // Drag moves come in quick succession; work is done only when the box under the pointer
    // changes.
    if (edit == m_oldTarget)
        return;
    m_oldTarget = edit;
    if (!edit) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    // A frame of its own over the box: the box's colours are its field's mark.
    QWidget* window = edit->window();
    // The frame is a child of the box's window and placed in its coordinates, so a box in another
    // window needs a new frame.
    if (!m_frame || m_frame->parentWidget() != window) {
        delete m_frame;
        m_frame = new QRubberBand(QRubberBand::Rectangle, window);
        m_frame->setObjectName(QStringLiteral("DropFrame"));
    }
    // Two pixels wider on each side: a 100 by 20 box gets a 104 by 24 frame.
    m_frame->setGeometry(
        QRect(edit->mapTo(window, QPoint(0, 0)), edit->size()).adjusted(-2, -2, 2, 2));
    m_frame->show();
    m_frame->raise();
}

void TeachingDesk::dropOn(QWidget* target) {
    m_parts.front->clearSelection();
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (!edit)
        return;
    // The null selection this emits is ignored by the handlers above, so teaching is not told of
    // the clearing before the drop is read.
    m_parts.back->clearSelection();
    m_run([this, edit] {
        const QString field = FindEditName(edit);
        const QString text = teaching().dropOnField(field, m_engine, {});
        // A box that is none of the record's fields gets its text here; for a field's box this
        // step sets nothing itself.
        if (field.isEmpty())
            edit->setText(text);
    });
}

} // namespace vardelto
