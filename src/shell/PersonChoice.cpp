/*
 * Passes on the dialog's chooser as a plain callable, so callers need not include the dialog's
 * header.
 */
#include "shell/PersonChoice.h"

#include "transfer/ui/TFKisiSec.h"

namespace vardelto {

std::function<std::optional<int>(int preset)> personChooser(const Settings& settings,
                                                            QWidget* parent) {
    return TFKisiSec::chooser(settings, parent);
}

} // namespace vardelto
