#pragma once

#include <QString>

namespace vardelto {

class FieldSet;
class IniStore;

// The "javascript:" address that fills a web form from the shown record.
struct WebScript {
    QString script;
    bool assignsElement = false; // some box had both an element and a text in the mode in force
};

// Builds the script from the record's texts and the web mapping file (WebAktarim.cfg), which
// gains an empty key for every edit box it does not list yet.
WebScript JavaScriptOlustur(IniStore& ini, const QString& webFile, const FieldSet& fields);

// A text as the body of a JavaScript string literal inside an address: backslash, both quotes,
// CR, LF, the other control characters, the line and paragraph separators and "<" as their
// escapes, "%" as "%25" so the address does not decode it.
QString webScriptText(const QString& text);

} // namespace vardelto
