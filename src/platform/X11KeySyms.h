#pragma once

#include <cstdint>

namespace vardelto {

// The keysym X uses for a character: the old Latin keysyms where keyboard layouts use them
// (Turkish letters among them), Latin-1 as is, else the Unicode keysym range.
std::uint32_t keysymOfCharacter(char32_t c);
// The keysym of a Windows virtual key; 0 when the key has none.
std::uint32_t keysymOfVirtualKey(std::uint8_t vkey);
// The Windows virtual key of a key's plain keysym, the reverse of keysymOfVirtualKey (right-hand
// modifiers and the keypad's Enter as Windows names them too); 0 when the key has none.
std::uint8_t virtualKeyOfKeysym(std::uint32_t keysym);

} // namespace vardelto
