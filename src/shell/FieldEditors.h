#pragma once

#include "fields/FieldSet.h"

#include <QColor>
#include <QHash>
#include <QLineEdit>

class QGroupBox;
class QLabel;

namespace vardelto {

// An edit box of the record with its caption label; its objectName is the field's name.
class LabelledEdit final : public QLineEdit {
    Q_OBJECT

public:
    LabelledEdit(const FieldInfo& field, QWidget* parent);
    QLabel* captionLabel() const { return m_caption; }

private:
    QLabel* m_caption;
};

// The background an edit box shows for a field's mark.
QColor markColour(FieldMark mark, const QColor& windowColour);

// The record's edit boxes, built from the field catalogue and bound both ways to the field set:
// what a person types is the field's text at once (its reactions run as they type), and every
// change of a field's text or mark reaches its box.
class FieldEditors final : public QObject {
    Q_OBJECT

public:
    FieldEditors(FieldSet& fields, QWidget* owner);

    LabelledEdit* edit(const QString& name) const;
    // The box of one field group with its edit boxes in screen order, captioned as the
    // catalogue says; its objectName is the group's.
    QGroupBox* groupBox(FieldGroup group, QWidget* parent);
    // The field's edit box and its caption, shown or hidden together.
    void setFieldVisible(const QString& name, bool visible);

Q_SIGNALS:
    // The person changed a field's text in its box.
    void edited(const QString& name);

private:
    void showText(const QString& name, const QString& text);
    void showMark(const QString& name, FieldMark mark);

    FieldSet& m_fields;
    QHash<QString, LabelledEdit*> m_edits;
};

} // namespace vardelto
