#pragma once

#include "fields/CardReaderCapture.h"

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace vardelto {

// The window's share of the card reader: every character typed anywhere in `window` goes
// through the capture before the focused control sees it; a card's characters never reach it.
class CardReaderKeys final : public QObject {
    Q_OBJECT

public:
    CardReaderKeys(QWidget* window, std::function<CardPositionTexts()> positions);
    ~CardReaderKeys() override;

signals:
    // EDIT_KKART and EDIT_KKART2 of a card that was read.
    void cardRead(const QString& number, const QString& expiry);
    // A card ended but a position setting is not "start,length"; the card is dropped.
    void cardFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    CardReaderCapture m_capture;
    QElapsedTimer m_clock;
};

} // namespace vardelto
