#pragma once

#include "fields/FieldCatalogue.h"
#include "fields/FieldSource.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

namespace vardelto {

// A field's check state, shown by the window as the edit box's background.
enum class FieldMark {
    Normal,      // not checked, or found plausible while typing: the normal background
    Checked,     // checked and found plausible: white
    Faulty,      // found faulty: red
    FaultyTyping // identity number found faulty while typing: light red
};

// The shown identity record: text and mark of every catalogue field. The window binds its edit
// boxes to it; everything else reads and writes the record here, so it works without a window.
// Names compare without regard to case. Reading an unknown name gives empty text and a normal
// mark; writing one is a programming error and throws VardeltoError ("Bilinmeyen alan: X").
class FieldSet : public QObject {
    Q_OBJECT

public:
    using Reaction = std::function<void(FieldSet&)>;

    // Every field at its initial text, every mark normal.
    explicit FieldSet(QObject* parent = nullptr);

    // The field's text; empty for an unknown name.
    QString text(QStringView name) const;

    // Sets the text; a new text goes to the mirror, then the reactions, then textChanged.
    void setText(QStringView name, const QString& text);

    // The field's mark; Normal for an unknown name.
    FieldMark mark(QStringView name) const;

    // Sets the mark; a new mark emits markChanged.
    void setMark(QStringView name, FieldMark mark);

    // Marks the field Faulty for a fault the reading itself found in the zone (a failed check
    // digit, a malformed line, a value the field cannot hold); its source becomes ZoneFailed.
    // The record remembers it, so the field checks count it too, until the field's text changes
    // (the operator corrected it) or the record is cleared.
    void setReadFault(QStringView name, ReadFault reason = ReadFault::CheckDigit);
    bool hasReadFault(QStringView name) const;
    // Why the reading found the field faulty; nothing when it did not.
    std::optional<ReadFault> readFault(QStringView name) const;

    // Where the field's text came from; None for an empty field and an unknown name.
    FieldSource source(QStringView name) const;

    // Puts back the source a stored record kept for a field whose text was just shown from it,
    // without touching the text: ZoneFailed brings back the read fault with its reason (and the
    // Faulty mark), also for an emptied field; any other source takes a read fault away, and an
    // empty field gets None.
    void restoreSource(QStringView name, FieldSource source,
                       ReadFault reason = ReadFault::CheckDigit);

    // While it lives, every text that changes gets this writer's source (an empty text gets
    // None); std::nullopt keeps the source a field has (a clean-up of what was read). Outside
    // any writer a change is the program's own (None); the window's edit boxes write as Typed.
    class Writer {
    public:
        Writer(FieldSet& fields, std::optional<FieldSource> source);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

    private:
        FieldSet& m_fields;
        std::optional<FieldSource> m_previous;
    };

    // Registers a reaction run after every change of the field's text, in registration order.
    void onChanged(QStringView name, Reaction reaction);

    // Every field name in screen order, spelt as in the catalogue.
    QStringList allFields() const;

    // The names of one box's fields in screen order.
    QStringList fieldsOfGroup(FieldGroup group) const;

    // The fields of the box with exactly this caption ("Kimlik Belgesinin "); throws when none.
    QStringList fieldsOfGroup(const QString& groupCaption) const;

    // Every field back to its initial text (changes fire as usual), then every mark normal.
    void clear();

Q_SIGNALS:
    // A field's text changed; name is spelt as in the catalogue.
    void textChanged(const QString& name, const QString& text);

    // A field's mark changed; name is spelt as in the catalogue.
    void markChanged(const QString& name, vardelto::FieldMark mark);

    // A field's source or read fault changed (after its textChanged when the text changed too);
    // name is spelt as in the catalogue.
    void sourceChanged(const QString& name, vardelto::FieldSource source);

private:
    int indexOrThrow(QStringView name) const;
    // Sets the source and read fault at index; a change emits sourceChanged.
    void setEvidence(int index, FieldSource source, std::optional<ReadFault> fault);

    QList<QString> m_texts;
    QList<FieldMark> m_marks;
    QList<std::optional<ReadFault>> m_readFaults;
    QList<FieldSource> m_sources;
    std::optional<FieldSource> m_writer = FieldSource::None;
    QList<QList<Reaction>> m_reactions;
};

} // namespace vardelto
