#include "shell/ListShare.h"

#include <QSettings>
#include <QSplitter>

namespace vardelto {

namespace {

const QString kShareKey = QStringLiteral("Desk/ListShare");
constexpr int kWhole = 10000;
// Until the person drags the divider: enough of the height for the list to show its rows.
constexpr int kFirstShare = 4000;

} // namespace

ListShare::ListShare(QSplitter& splitter, Store store, QObject* parent)
    : QObject(parent)
    , m_splitter(splitter)
    , m_store(std::move(store)) {
    // A drag moves the divider many times; the share is written once it rests.
    m_settle.setSingleShot(true);
    m_settle.setInterval(400);
    connect(&m_settle, &QTimer::timeout, this, &ListShare::keep);
    connect(&m_splitter, &QSplitter::splitterMoved, &m_settle, qOverload<>(&QTimer::start));
}

int ListShare::share() const {
    const QList<int> sizes = m_splitter.sizes();
    const int whole = sizes.value(0) + sizes.value(1);
    return whole > 0 ? qRound(double(sizes.value(1)) * kWhole / whole) : 0;
}

void ListShare::restore() {
    const std::unique_ptr<QSettings> store = m_store();
    bool ok = false;
    int kept = store->value(kShareKey).toInt(&ok);
    if (!ok || kept <= 0 || kept >= kWhole)
        kept = kFirstShare;
    // Sizes are weights: the splitter shares its own height out in this proportion.
    m_splitter.setSizes({kWhole - kept, kept});
}

void ListShare::keep() {
    const std::unique_ptr<QSettings> store = m_store();
    store->setValue(kShareKey, share());
    store->sync();
}

} // namespace vardelto
