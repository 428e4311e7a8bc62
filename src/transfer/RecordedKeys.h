#pragma once

#include <QString>

#include <cstdint>

namespace vardelto {

// What a key pressed while a template is recorded adds to it: "{TAB}", "{ENTER}", "{SPACE}" or
// "{BACKSPACE}" for the keys that walk a form (by Windows virtual key); nothing for any other
// key, so letters typed on the way stay out of the template.
QString recordedKeyCode(std::uint8_t virtualKey);

} // namespace vardelto
