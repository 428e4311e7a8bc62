#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace vardelto {

struct SendKeyRec {
    const char* name;
    std::uint8_t vkey;
};

// The names a braced key may carry («{TAB}»), with their virtual keys.
std::span<const SendKeyRec> SendKeyRecs();
// Exact match on an upper-case name.
std::optional<std::uint8_t> findSendKey(const QString& name);
// The keys sent with the extended-key flag (the cursor block).
bool isExtendedVKey(std::uint8_t vkey);

namespace vk {
constexpr std::uint8_t Shift = 0x10;
constexpr std::uint8_t Control = 0x11;
constexpr std::uint8_t Menu = 0x12;
constexpr std::uint8_t Return = 0x0D;
constexpr std::uint8_t CapsLock = 0x14;
constexpr std::uint8_t NumLock = 0x90;
constexpr std::uint8_t OpenBracket = 219;  // "{" with Shift on a US layout
constexpr std::uint8_t CloseBracket = 221; // "}" with Shift on a US layout
} // namespace vk

} // namespace vardelto
