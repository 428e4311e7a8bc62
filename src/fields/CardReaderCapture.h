#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vardelto {

// The two card reader settings as stored: "start,length" each (card number, expiry date).
struct CardPositionTexts {
    QString number;
    QString expiry;
};

// What one swiped card gives: EDIT_KKART and EDIT_KKART2.
struct CardFields {
    QString number;
    QString expiry;
};

struct CardKeyStep {
    // True while a card is being read: the key must not reach the focused control.
    bool swallowed = false;
    // Set when this key ended a card.
    std::optional<CardFields> card;
    // Set when this key ended a card but a position setting is not "start,length"; the card
    // is dropped and the capture is over.
    QString error;
};

// A card reader that types like a keyboard: it sends "é", the card's text and ":". Fed with
// every typed character of the main window before the focused control sees it.
class CardReaderCapture {
public:
    // A reader types a whole card in far less time; a person who typed "é" by hand gets the
    // keyboard back after a pause or after more characters than any card holds.
    static constexpr qint64 kMaxPauseMs = 2000;
    static constexpr int kMaxCharacters = 120;

    // positions is asked when a card ends, so a changed setting counts at the next swipe.
    explicit CardReaderCapture(std::function<CardPositionTexts()> positions);

    // nowMs: a monotonic clock in milliseconds (a QElapsedTimer of the window).
    CardKeyStep feed(QChar key, qint64 nowMs);

    bool capturing() const { return !m_buffer.isEmpty(); }

private:
    CardKeyStep finish();

    std::function<CardPositionTexts()> m_positions;
    QString m_buffer; // CardNumber: empty when no card is being read
    qint64 m_lastKeyMs = 0;
};

// The card's text at ":" as the reader's layout has it: the seed blank and the reader's first
// character dropped, "/" before the 20th character (or at the end of a shorter text), trimmed.
QString finishedCardText(const QString& buffer);

// A part of text like Delphi's Copy: a start before 1 counts as 1, a length past the end gives
// what there is.
QString cardTextPart(const QString& text, int start, int length);

// "start,length" split at the first comma; nothing when either part is not a whole number.
struct CardPosition {
    int start = 0;
    int length = 0;
};
std::optional<CardPosition> parseCardPosition(const QString& text);

} // namespace vardelto
