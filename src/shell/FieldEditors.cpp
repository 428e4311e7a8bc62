/*
 * Keeps one edit box per catalogue field in step with the field set. Typing goes from the box into
 * the set, and the set's signals come back to showText and showStanding, which refresh the text,
 * tooltip and colours. The colour is chosen in two stages: standingColour decides by the field's
 * evidence and falls back to markColour for its mark. The boxes are first made as children of the
 * owner, and groupBox later moves those of a group into its form.
 */
#include "shell/FieldEditors.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace vardelto {

LabelledEdit::LabelledEdit(const FieldInfo& field, QWidget* parent)
    : QLineEdit(parent)
    , m_caption(new QLabel(fieldLabel(field), parent)) {
    setObjectName(field.name);
    m_caption->setObjectName(QStringLiteral("lbl") + field.name);
    m_caption->setBuddy(this);
    m_caption->setAttribute(Qt::WA_TranslucentBackground);
    // Assistive tools read this name; a caption that is blank after trimming gives way to the
    // field's name.
    setAccessibleName(field.caption.trimmed().isEmpty() ? field.name : field.caption.trimmed());
}

QColor markColour(FieldMark mark, const QColor& windowColour) {
    switch (mark) {
    case FieldMark::Normal:
        return windowColour;
    case FieldMark::Checked:
        return Qt::white;
    case FieldMark::Faulty:
        return QColor(255, 0, 0);
    case FieldMark::FaultyTyping:
        return QColor(255, 170, 170);
    }
    // Reached only for a value outside the enumerators above, since each case returns.
    return windowColour;
}

QColor standingColour(FieldStanding standing, FieldMark mark, const QColor& windowColour) {
    switch (standing) {
    case FieldStanding::Faulty:
        // FaultyTyping keeps its light red (255, 170, 170); with any other mark, even Checked, a
        // faulty field shows full red (255, 0, 0).
        return markColour(mark == FieldMark::FaultyTyping ? mark : FieldMark::Faulty, windowColour);
    case FieldStanding::Sure:
        return QColor(200, 236, 200);
    case FieldStanding::Doubtful:
        return QColor(255, 234, 160);
    case FieldStanding::Typed:
        return QColor(206, 224, 255);
    case FieldStanding::Plain:
        break;
    }
    return markColour(mark, windowColour);
}

FieldEditors::FieldEditors(FieldSet& fields, FieldRuleSettingsSource rules, QWidget* owner)
    : QObject(owner)
    , m_fields(fields)
    , m_rules(std::move(rules)) {
    for (const FieldInfo& field : fieldCatalogue()) {
        auto* edit = new LabelledEdit(field, owner);
        edit->setText(fields.text(field.name));
        m_edits.insert(field.name, edit);
        // textEdited fires for a person's typing but not for setText, so text arriving through
        // showText is not written back to the set. The name is captured by value because the
        // lambda outlives the loop.
        connect(edit, &QLineEdit::textEdited, this, [this, name = field.name](const QString& text) {
            {
                // The inner block ends this writer's life before edited goes out, so it is gone
                // when the listeners run.
                const FieldSet::Writer person(m_fields, FieldSource::Typed);
                m_fields.setText(name, text);
            }
            Q_EMIT edited(name);
        });
    }
    connect(&fields, &FieldSet::textChanged, this, &FieldEditors::showText);
    connect(&fields, &FieldSet::markChanged, this,
            [this](const QString& name) { showStanding(name); });
    connect(&fields, &FieldSet::sourceChanged, this,
            [this](const QString& name) { showStanding(name); });
}

LabelledEdit* FieldEditors::edit(const QString& name) const {
    // The lookup uses the catalogue entry's own name, and a name the catalogue does not know gives
    // null.
    const FieldInfo* field = findField(name);
    return field ? m_edits.value(field->name) : nullptr;
}

QGroupBox* FieldEditors::groupBox(FieldGroup group, QWidget* parent) {
    const FieldGroupInfo& info = groupInfo(group);
    auto* box = new QGroupBox(info.caption, parent);
    box->setObjectName(info.objectName);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    for (const QString& name : m_fields.fieldsOfGroup(group)) {
        LabelledEdit* edit = m_edits.value(name);
        // The group box now owns the edit and its caption and deletes them with itself, while
        // m_edits keeps plain pointers. It must therefore live as long as the boxes are used here.
        edit->setParent(box);
        edit->captionLabel()->setParent(box);
        form->addRow(edit->captionLabel(), edit);
    }
    return box;
}

void FieldEditors::setFieldVisible(const QString& name, bool visible) {
    if (LabelledEdit* box = edit(name)) {
        box->setVisible(visible);
        box->captionLabel()->setVisible(visible);
    }
}

void FieldEditors::showText(const QString& name, const QString& text) {
    LabelledEdit* box = m_edits.value(name);
    // While a person types, the set's answer equals what the box shows; skipping setText then
    // keeps the cursor where it is, for instance in the middle of a word.
    if (box && box->text() != text)
        box->setText(text);
    // A fault's reason follows the text ("boş", "tarih değil").
    showStanding(name);
}

void FieldEditors::showStanding(const QString& name) {
    LabelledEdit* box = m_edits.value(name);
    if (!box)
        return;
    const FieldMark mark = m_fields.mark(name);
    const FieldJudgement judgement =
        judgeField(m_fields, name, m_rules ? m_rules() : FieldRuleSettings{});
    box->setToolTip(judgement.reason);
    // Not checked and nothing to say: the box follows the skin, also when the skin changes
    // later. Every other colour is fixed, so its text is dark on every skin.
    if (judgement.standing == FieldStanding::Plain && mark == FieldMark::Normal) {
        // An empty palette removes the box's own colours, so it inherits them again.
        box->setPalette(QPalette());
        return;
    }
    QPalette colours;
    // A Plain field gets this far only with a mark other than Normal: Checked, for example, falls
    // through standingColour to markColour and gives white.
    colours.setColor(QPalette::Base,
                     standingColour(judgement.standing, mark, colours.color(QPalette::Base)));
    colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
}

} // namespace vardelto
