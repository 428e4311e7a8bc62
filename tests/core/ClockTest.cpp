/*
 * Checks the process-wide clock that tests can hold at a chosen moment. A moment given to
 * setNowForTesting comes back from now() and today() until it is replaced, and nullopt returns the
 * clock to real time. As that state is shared by the whole process, the fixture resets it after
 * each test.
 */
#include "core/Clock.h"
#include "support/TestClock.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vardelto::test {
namespace {

// Each case sets a moment of its own; afterwards the process is back at the run's moment.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { fixClockForTests(); }
};

TEST_F(ClockTest, TheTestMainFixedTheMomentOfTheEnvironment) {
    // An unset variable parses to an invalid moment, which the ASSERT catches.
    const QDateTime fixed =
        QDateTime::fromString(qEnvironmentVariable(Clock::kEnvironmentVariable), Qt::ISODate);
    ASSERT_TRUE(fixed.isValid()) << "the test main exports the moment for the programs it starts";
    EXPECT_EQ(Clock::now(), fixed);
    EXPECT_EQ(Clock::today(), fixed.date());
}

TEST_F(ClockTest, ASetMomentIsReadBackUntilItIsCleared) {
    const struct {
        QDateTime moment;
        QDate day;
    } cases[] = {
        {QDateTime(QDate(2030, 6, 1), QTime(23, 59, 59, 999)), QDate(2030, 6, 1)},
        {QDateTime(QDate(2030, 6, 2), QTime(0, 0)), QDate(2030, 6, 2)},
        {QDateTime(QDate(2000, 2, 29), QTime(12, 0)), QDate(2000, 2, 29)},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 0), QTimeZone(3 * 3600)),
         QDate(1999, 12, 31)}, // the day of the moment as given, not of the local zone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODateWithMs).toStdString());
        Clock::setNowForTesting(c.moment);
        EXPECT_EQ(Clock::now(), c.moment);
        // QDateTime equality compares instants only, so a moment moved to another zone would still
        // be equal. The text also shows the offset, as in the +03:00 case.
        EXPECT_EQ(Clock::now().toString(Qt::ISODateWithMs), c.moment.toString(Qt::ISODateWithMs));
        EXPECT_EQ(Clock::today(), c.day);
    }

    Clock::setNowForTesting(std::nullopt);
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    const QDateTime after = QDateTime::currentDateTime();
    // Real time is bracketed by two readings; equality is allowed because all three may fall in
    // the same millisecond.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(ClockTest, EveryThreadSeesAWholeMoment) {
    // The two moments differ in both date and time, so a mixture such as 2030-06-01 00:00:10
    // matches neither.
    const QDateTime first(QDate(2030, 6, 1), QTime(23, 59, 50));
    const QDateTime second(QDate(2031, 1, 1), QTime(0, 0, 10));
    // Set before the readers start, or they would count the run's own moment as torn.
    Clock::setNowForTesting(first);
    std::atomic<bool> stop = false;
    std::atomic<int> torn = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                const QDateTime now = Clock::now();
                if (now != first && now != second)
                    ++torn;
            }
        });
    for (int i = 0; i < 20000; ++i)
        Clock::setNowForTesting(i % 2 ? first : second);
    // The readers loop until this is set, so it must come before the joins.
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
} // namespace vardelto::test
