#pragma once

#include "definitions/StandardRect.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vardelto {

struct AppContext;

// The section of a settings file that names document kinds by a text they show.
inline const QString kReferenceSection = QStringLiteral("Kimlik Ref Alanlari");

// The key of a definition's reference area in the definition file.
inline const QString kReferenceAreaKey = QStringLiteral("ERef");

// The fixed values a taught definition gives a record that does not show them.
enum class DefinitionDefault { BelgeTipi, Uyruk };

// The taught document definitions: regions in the definition file (KimlikTanim.cfg), reference
// texts and fixed values in Vardelto.Ini. Nothing is cached: every call reads the file, so a
// region taught a moment ago is used by the next scan. Names match without regard to case.
class DefinitionStore {
public:
    explicit DefinitionStore(AppContext& app);

    // The definitions' names, in file order.
    QStringList definitionNames() const;

    // A definition's lines (field name or "ERef", rectangle text) in file order; empty when the
    // definition has no section.
    QList<QPair<QString, QString>> entries(const QString& definition) const;

    // The reference area's text, empty when the definition has none.
    QString referenceAreaText(const QString& definition) const;
    // The reference area; 0,0,0,0 when the definition has none.
    StandardRect referenceArea(const QString& definition) const;

    // Sets a region (or the reference area, key "ERef") and writes the file at once.
    void writeRegion(const QString& definition, const QString& key, const StandardRect& rect);
    // Sets the text that identifies the definition on a scan.
    void writeReferenceText(const QString& definition, const QString& text);

    // "BELGE TIPI" (by default the name's part before its first "-", empty without one) or
    // "UYRUK" (by default "TUR"); a missing key is written with its default.
    QString fixedValue(const QString& definition, DefinitionDefault which);

private:
    AppContext& m_app;
};

} // namespace vardelto
