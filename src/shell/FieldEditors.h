#pragma once

#include "fields/FieldChecks.h"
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

// The background an edit box shows for what its field's evidence makes of it: faulty in its
// mark's red, from the zone with its checks holding green, from the page's text unverified
// amber, typed by a person blue, anything else by its mark.
QColor standingColour(FieldStanding standing, FieldMark mark, const QColor& windowColour);

// The record's edit boxes, built from the field catalogue and bound both ways to the field set:
// what a person types is the field's text at once (its reactions run as they type), and every
// change of a field's text, mark or source reaches its box: its background says what the
// evidence makes of the field and its tooltip why (judgeField, with the rules in force).
class FieldEditors final : public QObject {
    Q_OBJECT

public:
    FieldEditors(FieldSet& fields, FieldRuleSettingsSource rules, QWidget* owner);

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
    void showStanding(const QString& name);

    FieldSet& m_fields;
    FieldRuleSettingsSource m_rules;
    QHash<QString, LabelledEdit*> m_edits;
};

} // namespace vardelto
