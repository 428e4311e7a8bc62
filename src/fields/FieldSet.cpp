/*
 * Keeps a record's texts, marks, read faults, sources and reactions in parallel lists, all indexed
 * by catalogue position. Text changes go through setText, which settles the source, updates the
 * mirror, runs the reactions and then emits signals. Marks and evidence have setters of their own
 * that stay silent when nothing changes. Reading an unknown field gives a neutral value, while
 * writing to one throws.
 */
#include "fields/FieldSet.h"

#include "core/Errors.h"

namespace vardelto {

using namespace Qt::StringLiterals;

FieldSet::FieldSet(QObject* parent)
    : QObject(parent) {
    const QList<FieldInfo>& catalogue = fieldCatalogue();
    for (const FieldInfo& field : catalogue)
        m_texts.append(field.initialText);
    m_marks.fill(FieldMark::Normal, catalogue.size());
    m_readFaults.fill(std::nullopt, catalogue.size());
    m_sources.fill(FieldSource::None, catalogue.size());
    m_reactions.resize(catalogue.size());
}

int FieldSet::indexOrThrow(QStringView name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw VardeltoError(u"Bilinmeyen alan: "_s + name.toString());
    return index;
}

QString FieldSet::text(QStringView name) const {
    const int index = fieldIndex(name);
    return index < 0 ? QString() : m_texts[index];
}

// Stores the text before touching the mirror, and that order ends the recursion: setting A to "x"
// sets B to "x", B sets A again, and A already holds "x", so the call returns.
void FieldSet::setText(QStringView name, const QString& text) {
    const int index = indexOrThrow(name);
    // An unchanged text fires nothing; this is also what stops the mirrors echoing.
    if (m_texts[index] == text)
        return;
    m_texts[index] = text;
    // Remembered so that sourceChanged is emitted at the end just when the source differs or a
    // read fault was dropped.
    const FieldSource before = m_sources[index];
    const bool hadReadFault = m_readFaults[index].has_value();
    m_readFaults[index].reset(); // the fault belonged to the text the reading gave
    // Empty text has no source, whoever wrote it. Without an active writer an existing source
    // survives, so tidying up a zone text leaves it Zone.
    if (text.isEmpty())
        m_sources[index] = FieldSource::None;
    else if (m_writer)
        m_sources[index] = *m_writer;
    else if (m_sources[index] == FieldSource::None)
        m_sources[index] = FieldSource::Page; // a clean-up that wrote where nothing was read

    const FieldInfo& field = fieldCatalogue()[index];
    if (!field.mirror.isEmpty())
        setText(field.mirror, text);
    // A copy, so a reaction may register further reactions without invalidating the loop.
    const QList<Reaction> reactions = m_reactions[index];
    for (const Reaction& reaction : reactions)
        reaction(*this);
    // Sends the stored text rather than the argument, since a reaction may have changed the field
    // again in the meantime.
    Q_EMIT textChanged(field.name, m_texts[index]);
    if (m_sources[index] != before || hadReadFault)
        Q_EMIT sourceChanged(field.name, m_sources[index]);
}

// Source and fault change together under one signal, so a new reason for the same source is
// announced as well.
void FieldSet::setEvidence(int index, FieldSource source, std::optional<ReadFault> fault) {
    if (m_sources[index] == source && m_readFaults[index] == fault)
        return;
    m_sources[index] = source;
    m_readFaults[index] = fault;
    Q_EMIT sourceChanged(fieldCatalogue()[index].name, source);
}

FieldMark FieldSet::mark(QStringView name) const {
    const int index = fieldIndex(name);
    return index < 0 ? FieldMark::Normal : m_marks[index];
}

void FieldSet::setMark(QStringView name, FieldMark mark) {
    const int index = indexOrThrow(name);
    if (m_marks[index] == mark)
        return;
    m_marks[index] = mark;
    Q_EMIT markChanged(fieldCatalogue()[index].name, mark);
}

// The evidence is set before the mark, so a listener to markChanged already finds the reason. Call
// this after setText, which would discard the fault.
void FieldSet::setReadFault(QStringView name, ReadFault reason) {
    const int index = indexOrThrow(name);
    setEvidence(index, FieldSource::ZoneFailed, reason);
    setMark(name, FieldMark::Faulty);
}

bool FieldSet::hasReadFault(QStringView name) const {
    const int index = fieldIndex(name);
    return index >= 0 && m_readFaults[index].has_value();
}

std::optional<ReadFault> FieldSet::readFault(QStringView name) const {
    const int index = fieldIndex(name);
    return index < 0 ? std::nullopt : m_readFaults[index];
}

void FieldSet::restoreSource(QStringView name, FieldSource source, ReadFault reason) {
    const int index = indexOrThrow(name);
    // A read fault stays with an emptied field, as the reading left it.
    if (source == FieldSource::ZoneFailed) {
        setReadFault(name, reason);
        return;
    }
    // Clears any read fault but leaves the mark as it was.
    setEvidence(index, m_texts[index].isEmpty() ? FieldSource::None : source, std::nullopt);
}

FieldSource FieldSet::source(QStringView name) const {
    const int index = fieldIndex(name);
    return index < 0 ? FieldSource::None : m_sources[index];
}

// Names the source for texts set during this object's lifetime. Writers nest, each putting back
// the one before it, so they must end in reverse order; an empty source makes setText keep what
// the field had.
FieldSet::Writer::Writer(FieldSet& fields, std::optional<FieldSource> source)
    : m_fields(fields)
    , m_previous(fields.m_writer) {
    m_fields.m_writer = source;
}

FieldSet::Writer::~Writer() {
    m_fields.m_writer = m_previous;
}

// Reactions add up and run in the order they were registered.
void FieldSet::onChanged(QStringView name, Reaction reaction) {
    m_reactions[indexOrThrow(name)].append(std::move(reaction));
}

QStringList FieldSet::allFields() const {
    QStringList names;
    for (const FieldInfo& field : fieldCatalogue())
        names.append(field.name);
    return names;
}

QStringList FieldSet::fieldsOfGroup(FieldGroup group) const {
    QStringList names;
    for (const FieldInfo& field : fieldCatalogue()) {
        if (field.group == group)
            names.append(field.name);
    }
    return names;
}

QStringList FieldSet::fieldsOfGroup(const QString& groupCaption) const {
    for (const FieldGroupInfo& info : fieldGroups()) {
        // Boxes without a caption are skipped, so an empty caption matches none and ends in the
        // exception.
        if (!info.caption.isEmpty() && info.caption == groupCaption)
            return fieldsOfGroup(info.group);
    }
    throw VardeltoError(u"Bilinmeyen alan grubu: "_s + groupCaption);
}

// The order matters: setting texts runs reactions that may colour fields, so the marks are reset
// afterwards. The None writer keeps non-empty initial texts from being credited to Page.
void FieldSet::clear() {
    const Writer program(*this, FieldSource::None);
    for (const FieldInfo& field : fieldCatalogue())
        setText(field.name, field.initialText);
    for (const FieldInfo& field : fieldCatalogue())
        setMark(field.name, FieldMark::Normal);
    // setText returns early for a field that already holds its initial text, so a zone-failed
    // field left empty loses its fault here and not in the first loop.
    for (int index = 0; index < m_sources.size(); ++index)
        setEvidence(index, FieldSource::None, std::nullopt);
}

} // namespace vardelto
