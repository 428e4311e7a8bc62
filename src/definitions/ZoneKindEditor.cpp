/*
 * Edits the zone kinds of one ini file, where a kind is a key of the reference section plus up to
 * three sections named after it. Reads ask the file anew through ReadSectionValues, while edits
 * run as a lambda on the document inside UpdateIniFile. YeniEkle and Cogalt both get their name
 * from askNewName before they write. Kopyala, copySource, Yapistir and Sil share m_CopyIndex,
 * which is a position in kinds() and not a name.
 */
#include "definitions/ZoneKindEditor.h"

#include "core/AppContext.h"
#include "definitions/DefinitionStore.h"

namespace vardelto {

namespace {

// Creating and copying a kind both loop over this list, so a section left out here would be
// neither created nor copied. Sil names its sections itself.
constexpr ZoneKindSection kSections[] = {ZoneKindSection::Fields, ZoneKindSection::Defaults,
                                         ZoneKindSection::Patterns};

// The values of one kind's tables written over another's; keys only the other has stay.
void copyValues(IniDocument& document, const QString& from, const QString& to) {
    for (const ZoneKindSection which : kSections) {
        const QString target = zoneKindSectionName(to, which);
        for (const auto& [key, value] : document.sectionLines(zoneKindSectionName(from, which)))
            document.setValue(target, key, value);
    }
}

} // namespace

QString zoneKindSectionName(const QString& kind, ZoneKindSection which) {
    switch (which) {
    case ZoneKindSection::Fields:
        return kind + QStringLiteral(" Alan Tanimlari");
    case ZoneKindSection::Defaults:
        return kind + QStringLiteral(" DEFAULTS");
    case ZoneKindSection::Patterns:
        break;
    }
    // Patterns leaves the switch to end here, which gives every path a return value.
    return kind + QStringLiteral(" Patterns");
}

const QStringList& zoneKindKeyChoices(ZoneKindSection which) {
    // The commas belong to the key: "NO SatirNo,Baslangic,Bitis" is one key, not three. The lists
    // are static because the function returns a reference to them.
    static const QStringList fields = {
        QStringLiteral("SOYADAD SatirNo,Baslangic,Bitis"),
        QStringLiteral("NO SatirNo,Baslangic,Bitis"),
        QStringLiteral("CINSIYET SatirNo,Baslangic,Bitis"),
        QStringLiteral("SONGECERLILIK SatirNo,Baslangic,Bitis"),
        QStringLiteral("DOGUMTARIHI SatirNo,Baslangic,Bitis"),
        QStringLiteral("UYRUK SatirNo,Baslangic,Bitis"),
    };
    static const QStringList defaults = {QStringLiteral("UYRUK"), QStringLiteral("BELGE TIPI"),
                                         QStringLiteral("CIFT YON")};
    static const QStringList patterns = {QStringLiteral("Line1"), QStringLiteral("Line2"),
                                         QStringLiteral("Line3"), QStringLiteral("Line4")};
    switch (which) {
    case ZoneKindSection::Fields:
        return fields;
    case ZoneKindSection::Defaults:
        return defaults;
    case ZoneKindSection::Patterns:
        break;
    }
    return patterns;
}

ZoneKindEditor::ZoneKindEditor(AppContext& app, QString fileName)
    : m_app(app)
    , m_fileName(std::move(fileName)) {}

QStringList ZoneKindEditor::kinds() const {
    QStringList names;
    for (const auto& [key, value] : m_app.ini.ReadSectionValues(fileName(), kReferenceSection))
        names.append(key);
    return names;
}

QString ZoneKindEditor::referenceText(const QString& kind) const {
    // Names are compared with sameName and the first match wins. An empty result can mean an
    // unknown kind as well as an empty text.
    for (const auto& [key, value] : m_app.ini.ReadSectionValues(fileName(), kReferenceSection)) {
        if (IniDocument::sameName(key, kind))
            return value;
    }
    return {};
}

bool ZoneKindEditor::setReferenceText(const QString& kind, const QString& text) {
    return m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        return document.setValue(kReferenceSection, kind, text);
    });
}

QList<QPair<QString, QString>> ZoneKindEditor::rows(const QString& kind,
                                                    ZoneKindSection which) const {
    return m_app.ini.ReadSectionValues(fileName(), zoneKindSectionName(kind, which));
}

bool ZoneKindEditor::postRow(const QString& kind, ZoneKindSection which, const QString& key,
                             const QString& value) {
    return m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        return document.setValue(zoneKindSectionName(kind, which), key, value);
    });
}

bool ZoneKindEditor::deleteRow(const QString& kind, ZoneKindSection which, const QString& key) {
    return m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        return document.removeKey(zoneKindSectionName(kind, which), key);
    });
}

// A cancelled or blank answer ends silently; a listed or unsuitable name is first explained in a
// message. Nothing is written here, so the callers can stop without undoing anything.
std::optional<QString> ZoneKindEditor::askNewName(const QString& caption) {
    QString name;
    if (!m_app.dialogs.InputQuery(
            caption, QStringLiteral("Lütfen yeni kimlik türü için bir isim girin."), name))
        return std::nullopt;
    // Trimmed before the checks, so blanks around a listed name do not make it a new one.
    name = name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    for (const QString& listed : kinds()) {
        if (IniDocument::sameName(listed, name)) {
            m_app.dialogs.ShowMessage(
                QStringLiteral("Zaten var olan bir ismi tekrar veremezsiniz!"));
            return std::nullopt;
        }
    }
    // The name becomes both a key of the reference section and the start of section names, so it
    // has to be storable in both roles. Brackets are refused as well because they delimit section
    // headers in an ini file.
    if (!IniDocument::canStore(zoneKindSectionName(name, ZoneKindSection::Fields), name, {}) ||
        name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'))) {
        m_app.dialogs.ShowMessage(
            QStringLiteral("Kimlik türü adı \"=\", \"[\" veya \"]\" içeremez."));
        return std::nullopt;
    }
    return name;
}

std::optional<QString> ZoneKindEditor::YeniEkle() {
    const std::optional<QString> name = askNewName(QStringLiteral("Ekle"));
    if (!name)
        return std::nullopt;
    const bool written = m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        // This line is what makes the kind appear in kinds(), which reads only the reference
        // section.
        bool stored = document.setValue(kReferenceSection, *name, QString());
        for (const ZoneKindSection which : kSections) {
            // setValue stands left of && so that it still runs after an earlier failure; the other
            // way round, the first false would skip the remaining keys. A new kind gets 6 + 3 + 4
            // = 13 empty keys besides its reference line.
            for (const QString& key : zoneKindKeyChoices(which))
                stored = document.setValue(zoneKindSectionName(*name, which), key, {}) && stored;
        }
        return stored;
    });
    return written ? name : std::nullopt;
}

void ZoneKindEditor::Kopyala(const QString& kind) {
    // indexOf compares exactly and gives -1 for a kind that is not listed, which leaves no copy
    // source.
    m_CopyIndex = int(kinds().indexOf(kind));
}

QString ZoneKindEditor::copySource() const {
    // The position is looked up in the list as it is now; value() gives an empty name when the
    // list has become too short for it.
    return m_CopyIndex < 0 ? QString() : kinds().value(m_CopyIndex);
}

bool ZoneKindEditor::Yapistir(const QString& kind) {
    // The source name is fixed before the question, so the copy uses the very name the dialog
    // showed. No source, an empty target or a refusal returns false before any write.
    const QString source = copySource();
    if (source.isEmpty() || kind.isEmpty())
        return false;
    if (!m_app.dialogs.Confirm(source + QStringLiteral(" isimli tanım bilgilerini ") + kind +
                               QStringLiteral(" isimli tanıma yapıştırmak istiyor musunuz ?")))
        return false;
    return m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        copyValues(document, source, kind);
        return true;
    });
}

std::optional<QString> ZoneKindEditor::Cogalt(const QString& kind) {
    if (kind.isEmpty())
        return std::nullopt;
    const std::optional<QString> name = askNewName(QStringLiteral("Çoğalt"));
    if (!name)
        return std::nullopt;
    const bool written = m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        // The reference line comes first and starts empty: the original's reference text is not
        // carried over. If it cannot be stored, no values are copied.
        if (!document.setValue(kReferenceSection, *name, QString()))
            return false;
        copyValues(document, kind, *name);
        return true;
    });
    return written ? name : std::nullopt;
}

bool ZoneKindEditor::Sil(const QString& kind) {
    // The position must be taken before the write, since the kind is no longer listed afterwards.
    // With kinds A, B, C and copy source 2 (C), deleting B at position 1 moves the source to 1,
    // still C; deleting C resets it to -1.
    const int position = int(kinds().indexOf(kind));
    if (position < 0)
        return false;
    const bool written = m_app.ini.UpdateIniFile(fileName(), [&](IniDocument& document) {
        document.eraseSection(zoneKindSectionName(kind, ZoneKindSection::Defaults));
        document.eraseSection(zoneKindSectionName(kind, ZoneKindSection::Patterns));
        // The result rests on the reference line alone; the outcome of erasing the two sections is
        // not looked at.
        return document.removeKey(kReferenceSection, kind);
    });
    // The copy source is a list position: it follows the list or goes with its kind.
    if (written && m_CopyIndex == position)
        m_CopyIndex = -1;
    else if (written && m_CopyIndex > position)
        --m_CopyIndex;
    return written;
}

} // namespace vardelto
