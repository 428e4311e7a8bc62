#pragma once

#include "CivilRegistry.h"
#include "DocumentRenderer.h"
#include "FormPages.h"

#include <QJsonObject>

namespace vardelto::docgen {

// What a form text shows for the holder; empty for a literal.
QString cardText(CardText text, const Person& person, const CivilRegistry& registry);

// The value's name in ground truth files ("identityNumber", …).
QString cardTextName(CardText text);

// The page of a kind laid out as a form (kind.form set), for a Turkish citizen.
RenderedPage renderFormPage(const DocumentKind& kind, const Person& person,
                            const CivilRegistry& registry, int dpi);

// The record fields reading the page gives, by field name.
QJsonObject formRecord(const FormPage& form, const Person& person, const CivilRegistry& registry);

// Every registration value, by its name.
QJsonObject registryJson(const CivilRegistry& registry);

} // namespace vardelto::docgen
