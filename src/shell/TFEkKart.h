#pragma once

#include "records/archive/ExtraCards.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class QPushButton;
class QTabWidget;

namespace vardelto {

struct AppContext;
class RegisterTable;
class ZoomImageView;

// "Kart Bilgisi": the five extra cards of the shown record, one page and one image view each
// (IV1 … IV5). A card is scanned into the page shown, cleared or turned there; "Oku && Kaydet"
// stores the cards with pictures into the record's row and closes. A failed store is shown and
// the dialog stays open with its pictures.
class TFEkKart final : public QDialog {
    Q_OBJECT

public:
    // One page from the scanner; false when nothing was delivered.
    using PageScanner = std::function<bool(QImage& page)>;

    // kimlikId: the shown record's row, whose stored cards are shown at once.
    TFEkKart(AppContext& app, RegisterTable& table, const QString& kimlikId, PageScanner scan,
             QWidget* parent = nullptr);

    // The buttons' handlers, public for tests.
    void TaraClick();
    void SilClick();
    void CevirClick();
    void KaydetClick();

    ZoomImageView* view(int card) const { return m_views[card - 1]; }
    QTabWidget* pages() const { return m_pages; }
    QPushButton* button(const QString& name) const;

private:
    ZoomImageView& shownView() const;
    void loadStoredCards();
    // Runs a handler; the person reads its error.
    void run(const std::function<void()>& handler);

    AppContext& m_app;
    RegisterTable& m_table;
    QString m_kimlikId;
    PageScanner m_scan;
    QTabWidget* m_pages = nullptr;
    std::array<ZoomImageView*, kExtraCardCount> m_views{};
};

} // namespace vardelto
