#pragma once

#include <QObject>

#include <functional>

class QTabWidget;

namespace vardelto {

struct AppContext;

// The administrator gate of the command bar: changing to the "Tanımlamalar" tab asks for the
// administrator password when one is set. A wrong one or "Vazgeç" keeps the tab that was
// active and stops with "Yetki Şifreniz Hatalı"; the question comes again next time.
class RibbonTabGate final : public QObject {
    Q_OBJECT

public:
    // run shows the error a step raises (the window's command runner).
    RibbonTabGate(QTabWidget& tabs, const AppContext& app,
                  std::function<void(const std::function<void()>&)> run);

private:
    void VardeltoRibbonTabChanging(int index);

    QTabWidget& m_tabs;
    const AppContext& m_app;
    std::function<void(const std::function<void()>&)> m_run;
    int m_current;
};

} // namespace vardelto
