#pragma once

namespace vardelto {

struct KeyboardLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The lock keys' lights as the X server has them; all off without X11.
KeyboardLocks keyboardLocks();

} // namespace vardelto
