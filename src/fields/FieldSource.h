#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <optional>

namespace vardelto {

// Where a field's text came from: the evidence a person and the front-office link weigh it by.
enum class FieldSource {
    None,       // empty, or written by the program itself (dates of the stay, image paths)
    Page,       // the page's text, placed by a layout or a kind's definition
    Zone,       // the machine-readable zone, its check digits holding where it has them
    ZoneFailed, // the machine-readable zone, but its check failed or its line is malformed
    Typed,      // typed or corrected by a person
};

// The source's name as scripts read it ("zone", "zone-failed", "page", "typed"); empty for None.
constexpr QLatin1StringView fieldSourceKey(FieldSource source) {
    switch (source) {
    case FieldSource::Page:
        return QLatin1StringView("page");
    case FieldSource::Zone:
        return QLatin1StringView("zone");
    case FieldSource::ZoneFailed:
        return QLatin1StringView("zone-failed");
    case FieldSource::Typed:
        return QLatin1StringView("typed");
    case FieldSource::None:
        break;
    }
    return {};
}

// The source a key names ("none" or empty: None); nothing for a key of no source.
inline std::optional<FieldSource> fieldSourceFromKey(QStringView key) {
    for (FieldSource source :
         {FieldSource::Page, FieldSource::Zone, FieldSource::ZoneFailed, FieldSource::Typed}) {
        if (key == fieldSourceKey(source))
            return source;
    }
    if (key.isEmpty() || key == u"none")
        return FieldSource::None;
    return std::nullopt;
}

// Why the reading found a zone field untrustworthy (its source is then ZoneFailed).
enum class ReadFault {
    CheckDigit,    // a check digit over it does not hold
    MalformedLine, // its zone line is not as long as its format says
    Unreadable,    // what the zone holds there cannot be this field (a digit in a name, no date)
    Doubtful,      // a character of it read in doubt (a pen stroke over it), no check digit over it
};

} // namespace vardelto
