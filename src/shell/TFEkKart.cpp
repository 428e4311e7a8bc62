/*
 * Shows a record's extra cards on tabs, one image view each, and lets the person scan, clear, turn
 * and store them. The constructor builds the tabs and then loads the stored pictures into them.
 * Scan, clear and turn change only the view on the current tab; nothing reaches the record until
 * KaydetClick gathers the images of all views. Button clicks pass through run, which turns the
 * program's own errors into a message.
 */
#include "shell/TFEkKart.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "image/ImageRotation.h"
#include "shell/ZoomImageView.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vardelto {

// app and table are kept as references and must outlive the dialog.
TFEkKart::TFEkKart(AppContext& app, RegisterTable& table, const QString& kimlikId, PageScanner scan,
                   QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_table(table)
    , m_kimlikId(kimlikId)
    , m_scan(std::move(scan)) {
    setObjectName(QStringLiteral("FEkKart"));
    setWindowTitle(QStringLiteral("Kart Bilgisi"));
    resize(640, 480);

    m_pages = new QTabWidget(this);
    // Names and captions count from 1, m_views from 0: card 1 is IV1 and m_views[0].
    for (int card = 1; card <= kExtraCardCount; ++card) {
        auto* view = new ZoomImageView(m_pages);
        view->setObjectName(QStringLiteral("IV%1").arg(card));
        // Captures its own view, so the menu clears the picture it was opened on.
        connect(view, &ZoomImageView::clearRequested, this, [view] { view->setImage({}); });
        m_views[card - 1] = view;
        // The first page's caption has always ended in a blank.
        m_pages->addTab(view, card == 1 ? QStringLiteral("1. Kart ")
                                        : QStringLiteral("%1. Kart").arg(card));
    }

    auto* buttons = new QHBoxLayout;
    const auto addButton = [this, buttons](const char* name, const QString& caption,
                                           void (TFEkKart::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // Without this, QDialog would let Enter press one of these buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, handler] { run([this, handler] { (this->*handler)(); }); });
        buttons->addWidget(button);
    };
    addButton("btnTara", QStringLiteral("Tara"), &TFEkKart::TaraClick);
    addButton("btnSil", QStringLiteral("Sil"), &TFEkKart::SilClick);
    addButton("btnCevir", QStringLiteral("Çevir"), &TFEkKart::CevirClick);
    // The doubled ampersand shows as a single one; a lone one would mark a shortcut key.
    addButton("btnKaydet", QStringLiteral("Oku && Kaydet"), &TFEkKart::KaydetClick);
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    close->setAutoDefault(false);
    // Closes without storing: pictures scanned, cleared or turned since opening are dropped.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // Must follow the loop above, which creates the views this fills.
    loadStoredCards();
    m_pages->setCurrentIndex(0);
}

QPushButton* TFEkKart::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// Tabs are added in the order of m_views, so the tab index is also the view index.
ZoomImageView& TFEkKart::shownView() const {
    return *m_views[m_pages->currentIndex()];
}

void TFEkKart::loadStoredCards() {
    const ExtraCardPaths paths = storedExtraCards(m_table, m_kimlikId);
    for (int i = 0; i < kExtraCardCount; ++i) {
        // A blank path means no card is stored there, which is no error and gets no message.
        if (paths[i].trimmed().isEmpty())
            continue;
        const QImage image = loadExtraCard(paths[i]);
        // An unreadable card shows nothing; storing leaves its file alone.
        if (image.isNull())
            m_app.status.Bilgiver(QStringLiteral("Kart resmi okunamadı: %1").arg(paths[i]));
        m_views[i]->setImage(image);
    }
}

// A missing scanner, a failed scan and an empty page all leave the picture shown as it was.
void TFEkKart::TaraClick() {
    QImage page;
    if (m_scan && m_scan(page) && !page.isNull())
        shownView().setImage(page);
}

void TFEkKart::SilClick() {
    shownView().setImage({});
}

// The turned image replaces the one in the view, so storing takes it as turned.
void TFEkKart::CevirClick() {
    ZoomImageView& view = shownView();
    if (!view.image().isNull())
        view.setImage(turnedBy(view.image(), -90));
}

void TFEkKart::KaydetClick() {
    // Takes every page, not just the one shown; a cleared view contributes a null image.
    ExtraCardImages cards;
    for (int i = 0; i < kExtraCardCount; ++i)
        cards[i] = m_views[i]->image();
    storeExtraCards(m_app, m_table, m_kimlikId, cards);
    // Not reached when storing throws, which is what keeps the dialog open with its pictures.
    accept();
}

// Catches VardeltoError only; other exceptions pass through. A handler called directly, not by its
// button, throws to its caller.
void TFEkKart::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
    }
}

} // namespace vardelto
