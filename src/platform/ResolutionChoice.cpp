/*
 * Turns a wanted resolution into one the device offers: a value list is tried first, then a range,
 * and otherwise the wanted number passes through.
 */
#include "platform/ResolutionChoice.h"

#include <algorithm>

namespace vardelto {

namespace {

int chooseFromList(int configured, const QList<int>& values) {
    // Needs a non-empty list in ascending order, as SaneOptionTable::resolutionSupport leaves it:
    // then last() is the highest value.
    const auto found = std::find_if(values.cbegin(), values.cend(),
                                    [configured](int value) { return value >= configured; });
    return found != values.cend() ? *found : values.last();
}

int chooseFromRange(int configured, const ResolutionSupport& range) {
    if (configured <= range.minimum)
        return range.minimum;
    if (range.step > 1) {
        // Steps count from the minimum: with minimum 75, step 50 and 180 wanted, 3 steps give 225.
        // With maximum 200, one step back gives 175.
        const int steps = (configured - range.minimum + range.step - 1) / range.step;
        configured = range.minimum + steps * range.step;
        if (configured > range.maximum)
            configured -= range.step * ((configured - range.maximum + range.step - 1) / range.step);
    }
    return std::min(configured, range.maximum);
}

} // namespace

int chooseResolution(int configured, const ResolutionSupport& support) {
    if (configured <= 0)
        return configured;
    if (support.isList())
        return chooseFromList(configured, support.values);
    if (support.isRange())
        return chooseFromRange(configured, support);
    return configured;
}

} // namespace vardelto
