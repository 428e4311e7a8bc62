#pragma once

#include "platform/ScannerDevice.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <sane/sane.h>
#include <vector>

namespace vardelto {

// The options of one open SANE device, found by name. Option 0 holds the count; descriptors
// are read again whenever a change reports SANE_INFO_RELOAD_OPTIONS, since setting one option
// (the source, the mode) may add, remove or change the others.
class SaneOptionTable {
public:
    explicit SaneOptionTable(SANE_Handle handle);

    void reload();

    // The descriptor of an active option, or null when the device has none of that name.
    const SANE_Option_Descriptor* active(const char* name) const;

    std::optional<QString> readText(const char* name) const;
    std::optional<double> readNumber(const char* name) const; // first element of an array
    QStringList textChoices(const char* name) const;
    ResolutionSupport resolutionSupport(const char* name) const;
    std::optional<std::pair<double, double>> numberRange(const char* name) const;

    // Setters answer whether the device took the value (it may round a number).
    bool setText(const char* name, const QString& value);
    bool setNumber(const char* name, double value);
    // Any option from text: "yes"/"no" for a switch, a number, a word, nothing for a button.
    bool setFromText(const char* name, const QString& value);

    // Reads every active readable option: false when the device fails to answer one.
    bool readAll() const;

private:
    int indexOf(const char* name) const;
    bool setRaw(int index, void* value);

    SANE_Handle m_handle;
    std::vector<const SANE_Option_Descriptor*> m_descriptors; // index = option number
};

} // namespace vardelto
