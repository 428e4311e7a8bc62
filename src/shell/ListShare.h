#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSettings;
class QSplitter;

namespace vardelto {

// The register list's share of the desk's height, as the person dragged the divider between the
// record and the list: kept in the user's own settings a moment after each drag and given back
// at the next start. Kept as a share, not in pixels, so it holds on any screen.
class ListShare final : public QObject {
    Q_OBJECT

public:
    using Store = std::function<std::unique_ptr<QSettings>()>;

    // splitter's second widget is the list.
    ListShare(QSplitter& splitter, Store store, QObject* parent = nullptr);

    // The kept share applied; the first share when none was kept yet.
    void restore();
    // The share now, in ten-thousandths of the height of record and list together.
    int share() const;

private:
    void keep();

    QSplitter& m_splitter;
    Store m_store;
    QTimer m_settle;
};

} // namespace vardelto
