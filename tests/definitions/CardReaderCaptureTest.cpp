#include "fields/CardReaderCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace vardelto {
namespace {

struct Swipe {
    QString typed; // "é" … ":" as the reader types it
    QString numberSetting;
    QString expirySetting;
    std::optional<CardFields> card;
    bool error = false;
};

// Feeds every character 10 ms apart; returns the last step and whether every key was swallowed.
struct SwipeResult {
    CardKeyStep last;
    bool allSwallowed = true;
};

SwipeResult feedAll(CardReaderCapture& capture, const QString& typed, qint64& clock) {
    SwipeResult result;
    for (QChar key : typed) {
        clock += 10;
        result.last = capture.feed(key, clock);
        result.allSwallowed = result.allSwallowed && result.last.swallowed;
    }
    return result;
}

TEST(CardReaderCaptureTest, SwipesGiveTheFieldsAtTheirPositions) {
    const QString card = QStringLiteral("éB4111111111111111=2512:");
    const Swipe swipes[] = {
        {card, "1,16", "17,4", CardFields{"4111111111111111", "=25/"}},
        {card, "1,16", "18,5", CardFields{"4111111111111111", "25/12"}},
        // Blanks around the numbers are read as the numbers.
        {card, " 1 , 16", "18,5", CardFields{"4111111111111111", "25/12"}},
        // A short card: "/" goes to its end and the positions take what is there.
        {QStringLiteral("éB1234:"), "1,16", "17,4", CardFields{"1234/", ""}},
        // A start before 1 counts from the first character; a length past the end stops there.
        {card, "0,4", "20,99", CardFields{"4111", "/12"}},
        // Blanks at both ends go after the "/" is placed, so they count for its place.
        {QStringLiteral("éB  4111111111111111=2512  :"), "1,16", "17,4",
         CardFields{"4111111111111111", "=/25"}},
        {card, "16", "17,4", std::nullopt, true},
        {card, "1,16", "a,4", std::nullopt, true},
        {card, "1,16", "", std::nullopt, true},
    };
    for (const Swipe& swipe : swipes) {
        SCOPED_TRACE((swipe.numberSetting + " / " + swipe.expirySetting + " / " + swipe.typed)
                         .toStdString());
        CardReaderCapture capture([&] {
            return CardPositionTexts{swipe.numberSetting, swipe.expirySetting};
        });
        qint64 clock = 0;
        const SwipeResult result = feedAll(capture, swipe.typed, clock);
        EXPECT_TRUE(result.allSwallowed);
        ASSERT_EQ(result.last.card.has_value(), swipe.card.has_value());
        if (swipe.card) {
            EXPECT_EQ(result.last.card->number, swipe.card->number);
            EXPECT_EQ(result.last.card->expiry, swipe.card->expiry);
        }
        EXPECT_EQ(!result.last.error.isEmpty(), swipe.error) << result.last.error.toStdString();
        // Whatever the settings, the capture is over: the next key reaches the control.
        EXPECT_FALSE(capture.capturing());
        EXPECT_FALSE(capture.feed(QLatin1Char('x'), clock + 10).swallowed);
    }
}

TEST(CardReaderCaptureTest, TheBufferAtTheEndIsTheReadersText) {
    EXPECT_EQ(finishedCardText(QStringLiteral(" B4111111111111111=2512")),
              QStringLiteral("4111111111111111=25/12"));
    EXPECT_EQ(finishedCardText(QStringLiteral(" B")), QStringLiteral("/"));
}

TEST(CardReaderCaptureTest, ABadSettingNamesTheKeyAndItsValue) {
    CardReaderCapture capture([] { return CardPositionTexts{"1,16", "17;4"}; });
    qint64 clock = 0;
    const SwipeResult result = feedAll(capture, QStringLiteral("éB4111111111111111=2512:"), clock);
    EXPECT_TRUE(result.last.error.contains(QStringLiteral("Kart Son Kullanma Tarihi")));
    EXPECT_TRUE(result.last.error.contains(QStringLiteral("17;4")));
}

TEST(CardReaderCaptureTest, KeysPassWhenNoCardIsRead) {
    CardReaderCapture capture([] { return CardPositionTexts{"1,16", "17,4"}; });
    qint64 clock = 0;
    for (QChar key : QStringLiteral("abc:1=/ ")) {
        const CardKeyStep step = capture.feed(key, clock += 10);
        EXPECT_FALSE(step.swallowed);
        EXPECT_FALSE(step.card);
    }
}

TEST(CardReaderCaptureTest, ACaptureThatNeverEndsGivesTheKeyboardBack) {
    CardReaderCapture capture([] { return CardPositionTexts{"1,16", "17,4"}; });
    qint64 clock = 0;

    // "é" typed by hand and then a long text without ":": swallowed up to the limit only.
    const QString longText(CardReaderCapture::kMaxCharacters + 5, QLatin1Char('a'));
    int swallowed = 0;
    bool passedAfterwards = false;
    for (QChar key : QStringLiteral("é") + longText) {
        const bool keySwallowed = capture.feed(key, clock += 10).swallowed;
        if (keySwallowed && !passedAfterwards)
            ++swallowed;
        else
            passedAfterwards = true;
    }
    EXPECT_TRUE(passedAfterwards);
    EXPECT_LE(swallowed, CardReaderCapture::kMaxCharacters + 1);
    EXPECT_FALSE(capture.capturing());

    // "é" and a pause: the next key is a person's and passes.
    EXPECT_TRUE(capture.feed(QChar(0x00E9), clock += 10).swallowed);
    EXPECT_TRUE(capture.feed(QLatin1Char('k'), clock += 10).swallowed);
    clock += CardReaderCapture::kMaxPauseMs + 1;
    EXPECT_FALSE(capture.feed(QLatin1Char('a'), clock).swallowed);
    EXPECT_FALSE(capture.capturing());

    // After a pause a new swipe starts cleanly.
    const SwipeResult swipe = feedAll(capture, QStringLiteral("éB4111111111111111=2512:"), clock);
    ASSERT_TRUE(swipe.last.card);
    EXPECT_EQ(swipe.last.card->number, QStringLiteral("4111111111111111"));
}

TEST(CardReaderCaptureTest, TheSettingsAreAskedWhenTheCardEnds) {
    QString expiry = QStringLiteral("17,4");
    CardReaderCapture capture([&] { return CardPositionTexts{"1,16", expiry}; });
    qint64 clock = 0;
    feedAll(capture, QStringLiteral("éB4111111111111111=2512"), clock);
    expiry = QStringLiteral("18,5");
    const SwipeResult end = feedAll(capture, QStringLiteral(":"), clock);
    ASSERT_TRUE(end.last.card);
    EXPECT_EQ(end.last.card->expiry, QStringLiteral("25/12"));
}

} // namespace
} // namespace vardelto
