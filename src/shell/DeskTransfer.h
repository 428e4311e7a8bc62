#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vardelto {

struct AppContext;
class RegisterModule;
class ShownRecord;
class TargetDesktop;
class KeyInjector;
class TransferDriver;

// The desk's transfer: the driver over this X server's windows and keyboard, counting on the
// register, stamping through the archive and falling back to the hotel database's dialog.
class DeskTransfer {
public:
    struct Hooks {
        // Saves what was typed into the shown record; false when that failed.
        std::function<bool()> keepCorrections;
        // Prints the guest card from the hotel dialog (design view when true).
        std::function<void(bool design)> printCard;
    };

    DeskTransfer(AppContext& app, RegisterModule& module, ShownRecord& record, QWidget* window,
                 Hooks hooks);
    ~DeskTransfer();

    // BaskaFormaAktar: Yontem 0 for "Aktar", 1 for "Aktar 2".
    void BaskaFormaAktar(int Yontem);
    // The first window's mapping read again (after the target-window dialog).
    void reloadMapping();

private:
    AppContext& m_app;
    std::unique_ptr<TargetDesktop> m_desktop;
    std::unique_ptr<KeyInjector> m_injector;
    std::unique_ptr<TransferDriver> m_driver;
};

} // namespace vardelto
