#include "platform/ScanSourceChoice.h"

#include <algorithm>
#include <initializer_list>

namespace vardelto {

namespace {

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&text](const char* word) {
        return text.contains(QLatin1String(word), Qt::CaseInsensitive);
    });
}

struct ModeWords {
    ScanColourMode mode;
    std::initializer_list<const char*> words; // tried in order, the first match wins
};

// SANE's standard values first ("Lineart", "Gray", "Color"), then other drivers' spellings.
const ModeWords kModeWords[] = {
    {ScanColourMode::BlackWhite, {"Lineart", "Binary", "Black & White", "Monochrome", "Halftone"}},
    {ScanColourMode::Gray, {"Gray", "Grey", "Grayscale"}},
    {ScanColourMode::Colour, {"Color", "Colour", "24bit Color"}},
};

} // namespace

ScanColourMode scanColourModeOf(int settingValue) {
    switch (settingValue) {
    case 0:
        return ScanColourMode::BlackWhite;
    case 1:
        return ScanColourMode::Gray;
    case 2:
        return ScanColourMode::Colour;
    default:
        return ScanColourMode::DeviceDefault;
    }
}

bool isDuplexSource(const QString& source) {
    return containsAny(source, {"duplex"});
}

bool isFeederSource(const QString& source) {
    return containsAny(source, {"adf", "feeder", "duplex", "sheetfed", "sheet-fed"});
}

QString sourceForAllPages(const ScannerOptions& options) {
    const auto duplex =
        std::find_if(options.sources.cbegin(), options.sources.cend(), isDuplexSource);
    if (duplex != options.sources.cend())
        return *duplex;
    if (isFeederSource(options.source))
        return options.source;
    const auto feeder =
        std::find_if(options.sources.cbegin(), options.sources.cend(), isFeederSource);
    return feeder != options.sources.cend() ? *feeder : options.source;
}

QString flatbedSource(const ScannerOptions& options) {
    const auto flatbed =
        std::find_if(options.sources.cbegin(), options.sources.cend(), [](const QString& source) {
            return containsAny(source, {"flatbed", "glass", "platen"});
        });
    return flatbed != options.sources.cend() ? *flatbed : QString();
}

QString deviceModeFor(ScanColourMode mode, const QStringList& deviceModes) {
    for (const ModeWords& entry : kModeWords) {
        if (entry.mode != mode)
            continue;
        for (const char* word : entry.words) {
            for (const QString& deviceMode : deviceModes) {
                if (deviceMode.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                    return deviceMode;
            }
        }
    }
    return {};
}

} // namespace vardelto
