#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vardelto {

// One key pressed anywhere on the X server.
struct RecordedKey {
    std::uint8_t keycode = 0;
    std::uint32_t keysym = 0;    // the key's plain keysym
    std::uint8_t virtualKey = 0; // its Windows virtual key, 0 when it has none
    QString name;                // the keysym's name ("Tab", "a")
};

// Every key press of the X server, told one by one, through the RECORD extension: a control
// connection owns the recording context and a data connection receives what the server
// records, read when the event loop sees it readable. Keys this program types itself (through
// an X11Keyboard) are left out.
class X11KeyRecorder {
public:
    enum class StartResult { Started, AlreadyStarted, CannotStart };

    explicit X11KeyRecorder(std::function<void(const RecordedKey&)> keyPressed);
    ~X11KeyRecorder();
    X11KeyRecorder(const X11KeyRecorder&) = delete;
    X11KeyRecorder& operator=(const X11KeyRecorder&) = delete;

    // Needs a display, the RECORD and XTEST extensions and an event loop on this thread.
    StartResult start();
    // Ends the recording and closes both connections; the server's end of the data is awaited
    // for a short while only.
    void stop();
    bool isRecording() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vardelto
