#pragma once

#include "core/Settings.h"
#include "transfer/SendKeys.h"
#include "transfer/TemplateFill.h"

#include <functional>
#include <optional>

namespace vardelto {

// Asks which of the five persons' templates to type, the preset (0 to 4) chosen at first;
// nothing when the question was closed without a choice.
using ChoosePerson = std::function<std::optional<int>(int preset)>;

struct TemplateTransfer {
    const Settings& settings;
    KeyInjector& injector;
    SendKeysOptions sendKeys;         // messages, clock; the pause is taken from the settings
    TransferSubstitution substitute;  // the "... Aktariminda Degistir" tables
    ChoosePerson choosePerson;        // the person choice, when AktarirkenTusDiziniSor is on
    int TusDiziniIcinSecilenKisi = 0; // the last chosen person, kept between transfers
    // Shown the filled template once it was typed (while the debug page is visible).
    std::function<void(const QString& filled)> showFilled = {};
};

// The template of the first (Yontem 0) or the second pair, by the document's type.
QString chooseTemplate(const Settings& settings, int Yontem, const QString& belgeTipi);

// Transfer by key-sequence template: the record's values filled into the chosen template and
// typed into the focused window, in the Caps Lock state the settings ask for. False when the
// typing stopped at a "{" without its "}": the rest of the template was not typed.
bool TusDiziniIleAktar(TemplateTransfer& transfer, int Yontem, const ColumnValues& record);

} // namespace vardelto
