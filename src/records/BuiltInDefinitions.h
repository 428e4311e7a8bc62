#pragma once

#include <QString>

namespace vardelto {

struct AppContext;

// Reads the entries of the two built-in driving-licence definitions (front and back) so that
// missing ones are written with their defaults: reference texts and fixed values in
// Vardelto.Ini, reference areas and field regions in the definition file. Entries the user has
// changed are never overwritten.
void ensureBuiltInDefinitions(AppContext& ctx, const QString& definitionFile);

} // namespace vardelto
