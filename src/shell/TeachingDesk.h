#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;

class QRubberBand;
class QWidget;

namespace vardelto {

struct AppContext;
struct RecognitionContext;
class FieldEditors;
class OcrEngine;
class SelectionTeaching;
class ShownRecord;
class ZoomImageView;

// Teaching by selection on the window: the "Form Tanıt" toggle with the reference box it shows,
// the selections drawn on the two page images, and a selection dragged from an image and let go
// over an edit box, whose text it becomes (and, while teaching, a region of the definition).
class TeachingDesk final : public QObject {
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()>&)>;
    struct Parts {
        FieldEditors* editors = nullptr;
        ZoomImageView* front = nullptr;
        ZoomImageView* back = nullptr;
        QAction* bbTanit = nullptr;
    };

    // page gives the context of the window's recognition pass (KimlikAdi); run runs a step with
    // its errors shown.
    TeachingDesk(AppContext& app, ShownRecord& record, std::function<RecognitionContext&()> page,
                 OcrEngine& engine, const Parts& parts, Runner run, QObject* parent);
    ~TeachingDesk() override;

    // The field whose edit box window is; empty when it is none of the record's.
    QString FindEditName(const QWidget* window) const;
    // The drag's end over target (the widget under the pointer, may be null).
    void dropOn(QWidget* target);
    SelectionTeaching& teaching();
    // The edit box a drag is over, framed; null when none.
    QLineEdit* oldTarget() const { return m_oldTarget; }

private:
    void bbTanitClick(bool down);
    // The frame moves to the edit box under the pointer (none: hidden).
    void highlight(QWidget* under);

    AppContext& m_app;
    ShownRecord& m_record;
    std::function<RecognitionContext&()> m_page;
    OcrEngine& m_engine;
    Parts m_parts;
    Runner m_run;
    std::unique_ptr<SelectionTeaching> m_teaching;
    QPointer<QLineEdit> m_oldTarget;
    QRubberBand* m_frame = nullptr;
};

} // namespace vardelto
