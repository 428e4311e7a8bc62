#include "shell/RibbonTabGate.h"

#include "shell/CommandTable.h"
#include "shell/SifreSor.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace vardelto {

RibbonTabGate::RibbonTabGate(QTabWidget& tabs, const AppContext& app,
                             std::function<void(const std::function<void()>&)> run)
    : QObject(&tabs)
    , m_tabs(tabs)
    , m_app(app)
    , m_run(std::move(run))
    , m_current(tabs.currentIndex()) {
    connect(&tabs, &QTabWidget::currentChanged, this,
            [this](int index) { VardeltoRibbonTabChanging(index); });
}

void RibbonTabGate::VardeltoRibbonTabChanging(int index) {
    // By position, not caption: a language file may rename the tab.
    if (index != commandTabs().indexOf(QStringLiteral("Tanımlamalar"))) {
        m_current = index;
        return;
    }
    // The tab has already changed: the old one comes back while the question is open, so the
    // guarded commands stay out of reach until the password is right.
    const int previous = m_current;
    {
        const QSignalBlocker quiet(&m_tabs);
        m_tabs.setCurrentIndex(previous);
    }
    bool allowed = false;
    m_run([this, &allowed] {
        requireGatePassword(m_app, PasswordGate::Admin, m_tabs.window());
        allowed = true;
    });
    if (!allowed)
        return;
    const QSignalBlocker quiet(&m_tabs);
    m_tabs.setCurrentIndex(index);
    m_current = index;
}

} // namespace vardelto
