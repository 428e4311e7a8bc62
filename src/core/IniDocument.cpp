/*
 * Turns INI text into a list of classified lines and back. Each line keeps its raw text and line
 * end beside the parsed name and value: lookups compare the parsed parts, while toText() joins
 * only the raw ones, so untouched lines come back unchanged. Changed and new lines go through
 * parseLine() again, which keeps both sides in step. No index of sections or keys is held; each
 * lookup walks the lines from the top.
 */
#include "core/IniDocument.h"

#include "core/IniCodec.h"

namespace vardelto {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray& bytes) {
    const DecodedIniText decoded = decodeIniBytes(bytes);
    IniDocument document = fromText(decoded.text);
    // Set after fromText(), which starts from a fresh document without a mark. UTF-16 input counts
    // as marked too, so it is written back as UTF-8 with a mark.
    document.m_bom = decoded.hadBom;
    return document;
}

IniDocument IniDocument::fromText(const QString& text) {
    IniDocument document;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newLine = text.indexOf(QLatin1Char('\n'), start);
        // The last line has no line end and is stored with an empty one. Text that does end in
        // "\n" leaves the loop before this, so no extra empty line appears.
        if (newLine < 0) {
            document.m_lines.append(parseLine(text.sliced(start), QString()));
            break;
        }
        // Without newLine > start, an empty line at the very beginning would read index -1.
        const bool crLf = newLine > start && text[newLine - 1] == QLatin1Char('\r');
        const qsizetype contentEnd = crLf ? newLine - 1 : newLine;
        document.m_lines.append(parseLine(text.sliced(start, contentEnd - start),
                                          crLf ? QStringLiteral("\r\n") : QStringLiteral("\n")));
        start = newLine + 1;
    }
    // New lines follow the file's first line end.
    for (const Line& line : std::as_const(document.m_lines)) {
        if (!line.ending.isEmpty()) {
            document.m_newLine = line.ending;
            break;
        }
    }
    return document;
}

QString IniDocument::toText() const {
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.ending;
    return text;
}

QByteArray IniDocument::toBytes() const {
    return encodeIniText(toText(), m_bom);
}

// Lines that fit no rule return early as Kind::Other, with their text and ending kept for writing.
IniDocument::Line IniDocument::parseLine(QString text, QString ending) {
    Line line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    const QStringView trimmed = trimBlanks(line.text);
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        // The last bracket closes the header, so "[a]b]" names the section "a]b" and anything
        // behind that bracket is ignored. A header without one stays Kind::Other and does not end
        // the section above it.
        const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimBlanks(trimmed.sliced(1, close - 1)).toString();
            line.folded = foldName(line.name);
        }
        return line;
    }
    // Only the first "=" splits the line; later ones belong to the value, so "a=b=c" gives key "a"
    // and value "b=c".
    const qsizetype equals = line.text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return line;
    const QStringView key = trimBlanks(QStringView(line.text).first(equals));
    if (key.isEmpty())
        return line;
    line.kind = Kind::Key;
    line.name = key.toString();
    line.folded = foldName(line.name);
    line.valueStart = equals + 1;
    // valueStart counts in the raw text, not the trimmed one, because setValue() cuts there: in
    // "Key = abc" the "=" is at 4 and valueStart becomes 6.
    while (line.valueStart < line.text.size() && isBlank(line.text[line.valueStart]))
        ++line.valueStart;
    line.value = trimBlanks(QStringView(line.text).sliced(line.valueStart)).toString();
    return line;
}

QString IniDocument::foldName(const QString& name) {
    // Case folding alone keeps I/ı and İ/i apart; a Turkish capital must still find its small
    // letter and an English capital its own, so the four are one letter here.
    QString folded = trimBlanks(name).toString().toCaseFolded();
    for (QChar& c : folded) {
        if (c == QChar(0x0130) || c == QChar(0x0131))
            c = QLatin1Char('i');
    }
    return folded;
}

bool IniDocument::sameName(const QString& a, const QString& b) {
    return foldName(a) == foldName(b);
}

bool IniDocument::canStore(const QString& section, const QString& key, const QString& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    // An "=" inside the key would move the split when the line is read back, and an empty key
    // would not be read as a key at all.
    const QStringView trimmedKey = trimBlanks(key);
    if (trimmedKey.isEmpty() || key.contains(QLatin1Char('=')))
        return false;
    // Such a key line would read back as a header or a comment.
    const QChar first = trimmedKey.front();
    return first != QLatin1Char('[') && first != QLatin1Char(';') && first != QLatin1Char('#');
}

// The flag is set anew at each header, which is how repeated sections read as one. visit gets
// positions in m_lines, so it must not insert or remove lines itself; callers collect positions
// and change the list after the walk.
template <typename Visit>
void IniDocument::forEachKeyLine(const QString& section, Visit visit) const {
    const QString folded = foldName(section);
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Section)
            inSection = line.folded == folded;
        else if (inSection && line.kind == Kind::Key && !visit(i))
            return;
    }
}

// Expects a name already passed through foldName().
qsizetype IniDocument::firstHeader(const QString& folded) const {
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && m_lines[i].folded == folded)
            return i;
    }
    return -1;
}

// "Key=" yields an empty string, a missing key yields nullopt. Returning false from the visitor
// stops at the first match.
std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const QString folded = foldName(key);
    std::optional<QString> found;
    forEachKeyLine(section, [&](qsizetype i) {
        if (m_lines[i].folded != folded)
            return true;
        found = m_lines[i].value;
        return false;
    });
    return found;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    if (!canStore(section, key, value))
        return false;

    const QString foldedKey = foldName(key);
    qsizetype existing = -1;
    qsizetype lastKeyLine = -1;
    // Walks the whole section without stopping, since lastKeyLine must end on the last key even
    // when the section is repeated further down.
    forEachKeyLine(section, [&](qsizetype i) {
        if (existing < 0 && m_lines[i].folded == foldedKey)
            existing = i;
        lastKeyLine = i;
        return true;
    });

    if (existing >= 0) {
        Line& line = m_lines[existing];
        // Everything before the value is kept, so "Key = old" becomes "Key = new" with its spacing
        // and spelling intact. Parsing again refreshes the stored value.
        line = parseLine(line.text.first(line.valueStart) + value, line.ending);
        return true;
    }

    const QString keyLine = key + QLatin1Char('=') + value;
    if (lastKeyLine >= 0) {
        // Placed right behind the last key, ahead of blank lines or comments that close the
        // section.
        insertLine(lastKeyLine + 1, keyLine);
        return true;
    }
    // The section exists but holds no keys, so the line goes directly under its first header.
    const qsizetype header = firstHeader(foldName(section));
    if (header >= 0) {
        insertLine(header + 1, keyLine);
        return true;
    }
    // A blank line sets the new section apart, unless the file is empty or already ends in a blank
    // one.
    if (!m_lines.isEmpty() && !trimBlanks(m_lines.last().text).isEmpty())
        insertLine(m_lines.size(), QString());
    insertLine(m_lines.size(), QLatin1Char('[') + section + QLatin1Char(']'));
    insertLine(m_lines.size(), keyLine);
    return true;
}

bool IniDocument::removeKey(const QString& section, const QString& key) {
    const QString foldedKey = foldName(key);
    QList<qsizetype> found;
    forEachKeyLine(section, [&](qsizetype i) {
        if (m_lines[i].folded == foldedKey)
            found.append(i);
        return true;
    });
    for (qsizetype k = found.size() - 1; k >= 0; --k)
        m_lines.removeAt(found[k]);
    return !found.isEmpty();
}

bool IniDocument::eraseSection(const QString& section) {
    const QString folded = foldName(section);
    bool inSection = false;
    bool erased = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    // Lines before the first header are kept, as inSection starts out false. Comments and blank
    // lines under an erased header go with it.
    for (const Line& line : std::as_const(m_lines)) {
        if (line.kind == Kind::Section)
            inSection = line.folded == folded;
        if (inSection)
            erased = true;
        else
            kept.append(line);
    }
    // A file that did not end in a line end still does not.
    if (erased && !kept.isEmpty() && !m_lines.isEmpty() && m_lines.last().ending.isEmpty())
        kept.last().ending.clear();
    m_lines = std::move(kept);
    return erased;
}

void IniDocument::insertLine(qsizetype index, const QString& text) {
    QString ending = m_newLine;
    // A file that did not end in a line end still does not; the line before gets one.
    if (index == m_lines.size() && !m_lines.isEmpty() && m_lines.last().ending.isEmpty()) {
        // Without this the new text would be glued to the old last line: "a=1" plus "b=2" must
        // become "a=1\nb=2". In an empty document the branch is skipped and the first line gets a
        // line end.
        m_lines.last().ending = m_newLine;
        ending.clear();
    }
    m_lines.insert(index, parseLine(text, ending));
}

QStringList IniDocument::sections() const {
    QStringList names;
    QStringList seen;
    for (const Line& line : m_lines) {
        // Compared by folded name, so "[Print]" followed by "[PRINT]" lists only "Print".
        if (line.kind == Kind::Section && !seen.contains(line.folded)) {
            seen.append(line.folded);
            names.append(line.name);
        }
    }
    return names;
}

QList<QPair<QString, QString>> IniDocument::sectionLines(const QString& section) const {
    QList<QPair<QString, QString>> lines;
    forEachKeyLine(section, [&](qsizetype i) {
        lines.append({m_lines[i].name, m_lines[i].value});
        return true;
    });
    return lines;
}

} // namespace vardelto
