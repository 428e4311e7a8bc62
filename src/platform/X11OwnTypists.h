#pragma once

#include <cstdint>

namespace vardelto {

// The X connections this program types through (XTest), by their clients' resource-id base.
// The server marks no origin on a key event; the key recorder tells our own typing from a
// person's by the client whose fake-input request made the event.
void addOwnTypist(std::uint32_t idBase);
void removeOwnTypist(std::uint32_t idBase);
bool isOwnTypist(std::uint32_t idBase);

} // namespace vardelto
