#pragma once

#include "core/StatusSink.h"

#include <functional>

namespace vardelto {

// The program's status texts before and after the main window exists: made first, so the start
// can report, then handed to the window, which shows each text on its status bar and log.
class WindowStatus final : public StatusSink {
public:
    void Bilgiver(const QString& text) override {
        if (m_show)
            m_show(text);
    }
    void showWith(std::function<void(const QString&)> show) { m_show = std::move(show); }

private:
    std::function<void(const QString&)> m_show;
};

} // namespace vardelto
