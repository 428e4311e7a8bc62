/*
 * Turns the record's texts into a "javascript:" address that fills a web form, using a mapping
 * file that ties edit boxes to page elements. JavaScriptOlustur walks the field catalogue once and
 * grows two scripts side by side, one addressing elements by name and one by position, then
 * returns the one the mode key selects with a flag telling whether it assigns anything. The walk
 * also writes missing or placeholder keys to the mapping file, so a call has a lasting effect
 * beyond its result. Mapped and typed texts enter the script only as escaped string literals.
 */
#include "transfer/WebScript.h"

#include "core/IniStore.h"
#include "fields/FieldCatalogue.h"
#include "fields/FieldSet.h"

namespace vardelto {

namespace {

const QString kModeSection = QStringLiteral("Weba Aktarim Sekli");
const QString kModeKey = QStringLiteral("Adı:0 SiraNo:1");
const QString kFormSection = QStringLiteral("Sirano Aktarimi Parametreleri");
const QString kFormKey = QStringLiteral("Web Form veya Table Adi");
const QString kNamesSection = QStringLiteral("Web Formundaki Editlerin Adlari");
const QString kPositionsSection = QStringLiteral("Web Formundaki Editlerin Siralari");

const QString kStart = QStringLiteral("javascript: ");
// Ending on void(0) makes the address evaluate to undefined; otherwise a browser could replace the
// page with the value of the last assignment.
const QString kEnd = QStringLiteral("void(0);");

// Names, positions and the form's class from the mapping file are only ever the contents of
// string literals: as identifiers, "first-name" would break the script and ";alert(1)//" run.
QString literal(const QString& text) {
    return QLatin1Char('"') + webScriptText(text) + QLatin1Char('"');
}

QString formTablePrologue(const QString& formClass) {
    return QStringLiteral("formtable = document.getElementsByClassName(%1)[0]; inputs = "
                          "formtable.getElementsByTagName(\"input\"); selects = "
                          "formtable.getElementsByTagName(\"select\"); ")
        .arg(literal(formClass));
}

// A key's value; a missing one, or one holding the placeholder an older version wrote, is
// written as the default and the default is used.
QString readOrSeed(IniStore& ini, const QString& file, const QString& section, const QString& key,
                   const QString& fallback, const QString& placeholder) {
    const QString value = ini.ReadIniFile(file, section, key, fallback);
    if (value != placeholder)
        return value;
    ini.WriteIniFile(file, section, key, fallback);
    return fallback;
}

// A key's value without writing it, so the boxes are added in the window's order; a placeholder
// reads as empty.
QString peek(const IniStore& ini, const QString& file, const QString& section, const QString& key,
             const QString& placeholder) {
    for (const auto& [name, value] : ini.ReadSectionValues(file, section)) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value == placeholder ? QString() : value;
    }
    return {};
}

QString elementName(IniStore& ini, const QString& file, const QString& box) {
    return readOrSeed(ini, file, kNamesSection, box, QString(), QStringLiteral("Tanimsiz"));
}

QString elementPosition(IniStore& ini, const QString& file, const QString& box) {
    return readOrSeed(ini, file, kPositionsSection, box, QString(), QStringLiteral("-1"));
}

} // namespace

QString webScriptText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // A single pass over the source characters keeps a backslash added by one escape from being
    // escaped again: a"b gives a\"b.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'"':
            escaped += QStringLiteral("\\\"");
            break;
        case u'\'':
            escaped += QStringLiteral("\\'");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        // The address is percent-decoded before it runs, so "50%" is written as "50%25" and
        // reaches the script as "50%" again.
        case u'%':
            escaped += QStringLiteral("%25");
            break;
        case u'<': // no "</script>" or "<!--" can end the page's script around it
            escaped += QStringLiteral("\\x3C");
            break;
        case 0x2028: // line and paragraph separators end a line, and so the literal
            escaped += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            escaped += QStringLiteral("\\u2029");
            break;
        default:
            // The hex escape takes exactly two digits, hence the zero padding: a tab becomes \x09.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    return escaped;
}

WebScript JavaScriptOlustur(IniStore& ini, const QString& webFile, const FieldSet& fields) {
    const QString mode = ini.ReadIniFile(webFile, kModeSection, kModeKey, QStringLiteral("0"));
    const bool byName = mode == QLatin1String("0");
    const QString formClass = readOrSeed(ini, webFile, kFormSection, kFormKey,
                                         QStringLiteral("ms-formtable"), QStringLiteral("Test"));

    QString byNames = kStart;
    QString byPositions = kStart + formTablePrologue(formClass);

    const QString adi = QStringLiteral("EDIT_ADI");
    const QString soyadi = QStringLiteral("EDIT_SOYADI");
    const QString section = byName ? kNamesSection : kPositionsSection;
    const QString placeholder = byName ? QStringLiteral("Tanimsiz") : QStringLiteral("-1");
    // When both boxes point at one element, the later assignment would overwrite the earlier one.
    // Each then carries the joined text, so "AB" and "CD" put "AB CD" there twice. Two unmapped
    // boxes also compare equal, as two empty strings, but get no assignment in that mode.
    const bool joined = peek(ini, webFile, section, adi, placeholder) ==
                        peek(ini, webFile, section, soyadi, placeholder);
    // Two empty names stay empty: a lone blank would be an assignment of nothing.
    const QString fullName = fields.text(adi).isEmpty() && fields.text(soyadi).isEmpty()
                                 ? QString()
                                 : fields.text(adi) + QLatin1Char(' ') + fields.text(soyadi);

    bool namesAssigned = false;
    bool positionsAssigned = false;
    for (const FieldInfo& box : fieldCatalogue()) {
        const QString& B = box.name;
        QString T = fields.text(B);
        if (joined && (B == adi || B == soyadi))
            T = fullName;
        const QString value = literal(T);
        // Both lookups run for each box, even one with an empty text or in the other mode, because
        // they also add the missing keys to their sections.
        const QString A = elementName(ini, webFile, B);
        const QString S = elementPosition(ini, webFile, B);
        // An empty text is skipped rather than assigned, so it does not clear what the form
        // already holds.
        if (!A.isEmpty() && !T.isEmpty()) {
            // The two-argument arg fills both markers at once, so a percent sign inside the
            // element's name is not taken for a marker.
            byNames += QStringLiteral("document.getElementsByName(%1)[0].value = %2; ")
                           .arg(literal(A), value);
            namesAssigned = true;
        }
        // Position 3 gives inputs["3"], which JavaScript resolves to the same element as
        // inputs[3].
        if (!S.isEmpty() && !T.isEmpty()) {
            byPositions += QStringLiteral("inputs[%1].value = %2; ").arg(literal(S), value);
            positionsAssigned = true;
        }
    }

    // This reading picks the script to return; any value other than "0" means positions.
    const QString finalMode = ini.ReadIniFile(webFile, kModeSection, kModeKey, QStringLiteral("0"));
    if (finalMode == QLatin1String("0"))
        return {byNames + kEnd, namesAssigned};
    return {byPositions + kEnd, positionsAssigned};
}

} // namespace vardelto
