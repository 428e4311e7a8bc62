#pragma once

namespace vardelto {

struct AppContext;
class ShownRecord;

// Decides what kind of document the page read into app.recognition is and lets that kind's
// reader fill the record, trying the kinds in a fixed order: a passport by its zone, then a
// zone card kind by its reference text. True when a rule applied.
bool decideAndReadDocument(AppContext& app, ShownRecord& record);

} // namespace vardelto
