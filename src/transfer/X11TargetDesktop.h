#pragma once

#include "platform/AtSpiControls.h"
#include "platform/X11Windows.h"
#include "transfer/TargetDesktop.h"

namespace vardelto {

// The desktop of an X server: top-level windows over Xlib, the controls inside them over
// AT-SPI (role name as the class, child positions as the path).
class X11TargetDesktop final : public TargetDesktop {
public:
    X11TargetDesktop() = default;

    // Whether there is an X server; without the accessibility bus no control is found.
    bool isOpen() const { return m_windows.isOpen(); }

    TargetWindow findWindow(const QString& windowClass, const QString& title) override;
    TargetWindow activeWindow() override;
    void setForeground(TargetWindow window) override;
    void restore(TargetWindow window) override;
    TargetWindow owner(TargetWindow window) override;
    void bringToTop(TargetWindow window) override;
    void setActive(TargetWindow window) override;
    std::unique_ptr<TargetControl> control(TargetWindow window, const QList<int>& path) override;
    bool waitUntilKeysTaken(TargetWindow window) override;
    std::unique_ptr<TargetControl> addressBar(TargetWindow window) override;
    TargetAtPoint at(QPoint screenPoint) override;

private:
    AtSpiNode accessibleWindow(TargetWindow window);
    AtSpiNode deepestAt(const AtSpiNode& frame, QPoint screenPoint);
    std::unique_ptr<TargetControl> wrap(const AtSpiNode& node, TargetWindow window);

    X11Windows m_windows;
    AtSpiDesktop m_accessibility;
};

} // namespace vardelto
