#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace vardelto {

// One INI file in memory, kept line by line so that a write changes only the line it must:
// comments, blank lines, order, line ends and lines that are neither sections nor keys stay as
// they were. Section and key names match without regard to letter case (Turkish dotted and
// dotless I included) and without their surrounding blanks; inner blanks count. Values lose
// only their surrounding blanks. Sections that occur twice are read as one; of two equal keys
// the first counts. Lines before the first section belong to no section.
class IniDocument {
public:
    IniDocument() = default;

    // Any encoding the settings files may have on disk (see IniCodec.h).
    static IniDocument fromBytes(const QByteArray& bytes);
    static IniDocument fromText(const QString& text);
    // UTF-8, with a byte-order mark when the bytes read had one.
    QByteArray toBytes() const;
    QString toText() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the first line of the key in place, else adds the key after the last key line of
    // its section, else adds the section at the end of the file. Names are written exactly as
    // given. False, and nothing changes, when the names or the value cannot be stored as one
    // line that reads back the same (see canStore).
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Removes every line of the key in the section; false when there was none.
    bool removeKey(const QString& section, const QString& key);
    // Removes the section's headers and every line under them; false when there was none.
    bool eraseSection(const QString& section);

    // Each section once, in file order, spelt as at its first header.
    QStringList sections() const;
    // Every key line of the section in file order, duplicates included, names and values
    // without their surrounding blanks.
    QList<QPair<QString, QString>> sectionLines(const QString& section) const;

    static bool canStore(const QString& section, const QString& key, const QString& value);
    static bool sameName(const QString& a, const QString& b);

    bool hadBom() const { return m_bom; }
    bool usesCrLf() const { return m_newLine == QLatin1String("\r\n"); }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QString text;
        QString ending; // "\n", "\r\n", or empty for a last line without one
        Kind kind = Kind::Other;
        QString name;   // section or key, without surrounding blanks
        QString folded; // name as compared
        QString value;  // keys only, without surrounding blanks
        qsizetype valueStart = 0;
    };

    static Line parseLine(QString text, QString ending);
    static QString foldName(const QString& name);
    // Calls visit(index) for each key line of the section, in file order, until it returns false.
    template <typename Visit> void forEachKeyLine(const QString& section, Visit visit) const;
    qsizetype firstHeader(const QString& folded) const;
    void insertLine(qsizetype index, const QString& text);

    QList<Line> m_lines;
    QString m_newLine = QStringLiteral("\n");
    bool m_bom = false;
};

} // namespace vardelto
