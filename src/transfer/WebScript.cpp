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

const QString J0 = QStringLiteral("javascript: ");
const QString J1 = QStringLiteral("javascript: formtable = document.getElementsByClassName(\"");
const QString J2 = QStringLiteral("\")[0]; ");
const QString J3 = QStringLiteral("inputs = formtable.getElementsByTagName(\"input\"); ");
const QString J4 = QStringLiteral("selects = formtable.getElementsByTagName(\"select\"); ");
const QString J5 = QStringLiteral("s = document.getElementsByName(\"");
const QString J6 = QStringLiteral("\");");
const QString J7 = QStringLiteral(" = ");
const QString J8 = QStringLiteral("s[0];");
const QString J9 = QStringLiteral(".value = \"");
const QString J10 = QStringLiteral("\";");
const QString J11 = QStringLiteral(" inputs[");
const QString J12 = QStringLiteral("].value = \"");
const QString J13 = QStringLiteral("void(0);");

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
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'"':
            escaped += QStringLiteral("\\\"");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'%':
            escaped += QStringLiteral("%25");
            break;
        default:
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

    QString N1 = J0;
    QString N2;
    QString P = J1 + formClass + J2 + J3 + J4;

    const QString adi = QStringLiteral("EDIT_ADI");
    const QString soyadi = QStringLiteral("EDIT_SOYADI");
    const QString section = byName ? kNamesSection : kPositionsSection;
    const QString placeholder = byName ? QStringLiteral("Tanimsiz") : QStringLiteral("-1");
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
        T = webScriptText(T);
        const QString A = elementName(ini, webFile, B);
        const QString S = elementPosition(ini, webFile, B);
        if (!A.isEmpty() && !T.isEmpty()) {
            N1 += A + J5 + A + J6 + A + J7 + A + J8;
            N2 += QLatin1Char(' ') + A + J9 + T + J10;
            namesAssigned = true;
        }
        if (!S.isEmpty() && !T.isEmpty()) {
            P += J11 + S + J12 + T + J10;
            positionsAssigned = true;
        }
    }

    const QString finalMode = ini.ReadIniFile(webFile, kModeSection, kModeKey, QStringLiteral("0"));
    if (finalMode == QLatin1String("0"))
        return {N1 + N2 + J13, namesAssigned};
    return {P + J13, positionsAssigned};
}

} // namespace vardelto
