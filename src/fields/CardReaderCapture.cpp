/*
 * Separates a card swipe from ordinary typing, one key at a time. A non-empty m_buffer is the
 * whole capture state: feed starts it at the start character, fills it, and hands over to finish
 * at the end character. finish cleans the text and cuts the two fields out at the configured
 * positions.
 */
#include "fields/CardReaderCapture.h"

#include "core/SettingKeys.h"
#include "core/SettingValues.h"

#include <algorithm>
#include <utility>

namespace vardelto {

namespace {

constexpr QChar kStartCharacter = QChar(0x00E9); // "é"
constexpr QChar kEndCharacter = QLatin1Char(':');

QString badPositionMessage(SettingId id, const QString& text) {
    const SettingKey& key = settingKey(id);
    return QStringLiteral("Kart okuyucu ayarı geçersiz: [%1] \"%2\" = \"%3\"; "
                          "\"başlangıç,uzunluk\" olmalı. Kart okunmadı.")
        .arg(key.sectionName(), QString::fromUtf8(key.key), text);
}

bool isBlank(QChar c) {
    return c.unicode() <= 0x20;
}

} // namespace

QString finishedCardText(const QString& buffer) {
    QString text = buffer.mid(2);
    // The min matters for short texts: inserting past the end would make QString pad with blanks.
    text.insert(std::min<qsizetype>(19, text.size()), QLatin1Char('/'));
    // Delphi's Trim: every control character and blank at both ends.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString cardTextPart(const QString& text, int start, int length) {
    // Positions count from 1, so start 1 becomes offset 0, as do 0 and negative starts.
    const int from = std::max(start, 1) - 1;
    if (length <= 0 || from >= text.size())
        return {};
    return text.mid(from, length);
}

std::optional<CardPosition> parseCardPosition(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const std::optional<int> start = wholeNumber(text.left(comma).trimmed());
    const std::optional<int> length = wholeNumber(text.mid(comma + 1).trimmed());
    if (!start || !length)
        return std::nullopt;
    return CardPosition{*start, *length};
}

CardReaderCapture::CardReaderCapture(std::function<CardPositionTexts()> positions)
    : m_positions(std::move(positions)) {}

CardKeyStep CardReaderCapture::feed(QChar key, qint64 nowMs) {
    // A pause of exactly 2000 ms still continues the card. After clearing, the same key goes on
    // below and may itself start a new card.
    if (capturing() && (nowMs - m_lastKeyMs > kMaxPauseMs || nowMs < m_lastKeyMs))
        m_buffer.clear(); // nobody is swiping any more: this key is typed by a person
    m_lastKeyMs = nowMs;

    if (!capturing()) {
        if (key != kStartCharacter)
            return {};
        // The seed blank makes capturing() true at once; finishedCardText drops it again.
        m_buffer = QStringLiteral(" ");
        return {true, std::nullopt, {}};
    }
    // Checked before the length limit, so a full buffer can still be ended.
    if (key == kEndCharacter)
        return finish();
    // The seed counts too, so 119 characters fit and the next one ends the capture unswallowed.
    if (m_buffer.size() >= kMaxCharacters) {
        m_buffer.clear(); // no card is this long: give the keyboard back
        return {};
    }
    m_buffer.append(key);
    return {true, std::nullopt, {}};
}

CardKeyStep CardReaderCapture::finish() {
    const QString text = finishedCardText(m_buffer);
    // Cleared before the positions are read, so the capture is over on the error paths as well.
    m_buffer.clear();
    CardKeyStep step{true, std::nullopt, {}};
    const CardPositionTexts texts = m_positions();
    const std::optional<CardPosition> number = parseCardPosition(texts.number);
    const std::optional<CardPosition> expiry = parseCardPosition(texts.expiry);
    if (!number) {
        step.error = badPositionMessage(SettingId::KKartNo, texts.number);
    } else if (!expiry) {
        step.error = badPositionMessage(SettingId::KKartST, texts.expiry);
    } else {
        step.card = CardFields{cardTextPart(text, number->start, number->length),
                               cardTextPart(text, expiry->start, expiry->length)};
    }
    return step;
}

} // namespace vardelto
