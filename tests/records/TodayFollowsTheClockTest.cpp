/*
 * Moves the program's clock to chosen moments and checks that code given no date follows it: the
 * register list's day ranges, the archive image name and the century of a birth year. Each loop
 * pass sets the clock through a scoped ClockSetting before calling the code under test, and the
 * end of the pass puts the usual test clock back.
 */
#include "core/Clock.h"
#include "core/ComputerName.h"
#include "recognition/zone/ZoneText.h"
#include "records/archive/ArchiveFileName.h"
#include "records/archive/ArchiveTestSupport.h"
#include "records/register/ListQuery.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

// What the program takes for "today" when nobody hands it a date is the clock's day, wherever
// the system's calendar stands.
namespace vardelto {
namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The destructor restores the clock even when a fatal assertion leaves the scope early, so a
// moment cannot leak into the next test. A copy would reset the clock at its own end, while the
// first object is still in use.
class ClockSetting {
public:
    explicit ClockSetting(const QDateTime& moment) { Clock::setNowForTesting(moment); }
    ~ClockSetting() { test::fixClockForTests(); }
    ClockSetting(const ClockSetting&) = delete;
    ClockSetting& operator=(const ClockSetting&) = delete;
};

TEST(TodayFollowsTheClock, TheRegisterListsDayRanges) {
    const struct {
        QDateTime moment;
        // Weeks start on Monday: 2 June 2030 is a Sunday and still belongs to 27 May, and the week
        // of 1 January 2031 reaches back to 30 December 2030.
        QDate monday, firstOfMonth, firstOfYear;
    } cases[] = {
        {at(2030, 6, 1, 23, 59, 59), QDate(2030, 5, 27), QDate(2030, 6, 1), QDate(2030, 1, 1)},
        {at(2030, 6, 2, 0, 0, 0), QDate(2030, 5, 27), QDate(2030, 6, 1), QDate(2030, 1, 1)},
        {at(2031, 1, 1, 0, 0, 10), QDate(2030, 12, 30), QDate(2031, 1, 1), QDate(2031, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        const ClockSetting setting(c.moment);
        const QDate today = c.moment.date();
        // Must be created after the clock is set, since its two dates start as the clock's day.
        // The clicks below share it, so BuGn1Click has to bring dtp1 back from the first of the
        // year.
        ListState state;
        EXPECT_EQ(state.dtp1, today);
        EXPECT_EQ(state.dtp2, today);
        BuHafta1Click(state);
        EXPECT_EQ(state.dtp1, c.monday);
        EXPECT_EQ(state.dtp2, today);
        BuAy1Click(state);
        EXPECT_EQ(state.dtp1, c.firstOfMonth);
        BuYl1Click(state);
        EXPECT_EQ(state.dtp1, c.firstOfYear);
        BuGn1Click(state);
        EXPECT_EQ(state.dtp1, today);
        EXPECT_EQ(state.dtp2, today);
    }
}

using TodayFollowsTheClockInTheArchive = ArchiveFixture;

TEST_F(TodayFollowsTheClockInTheArchive, AnImagesNameCarriesTheClocksMoment) {
    const struct {
        QDateTime moment;
        const char* stamp;
    } cases[] = {
        {at(2015, 3, 7, 10, 30, 20), "1181176778"},
        {at(2030, 6, 1, 23, 59, 58), "1690419069"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        const ClockSetting setting(c.moment);
        EXPECT_EQ(QString::number(dosDateTime(c.moment)), QString::fromLatin1(c.stamp));
        // No moment is passed here, so the stamp in the name has to come from the clock.
        EXPECT_EQ(archiveImageFileName(m_ctx),
                  archiveRoot() + ComputerName() + QStringLiteral("_KIMLIK") +
                      QString::fromLatin1(c.stamp) + QStringLiteral(".jpg"));
    }
}

// The zone's two-digit birth year is of the 1900s only past the clock's year; an expiry year
// is always of the 2000s.
TEST(TodayFollowsTheClock, TheZonesCenturyPivot) {
    // With the clock in 2030, birth year 30 gives 2030 and 31 gives 1931; one second before 2030
    // begins, 30 still gives 1930.
    const struct {
        QDateTime moment;
        const char* birth;
        const char* read;
    } cases[] = {
        {at(2030, 6, 1, 10, 0, 0), "300101", "01.01.2030"},
        {at(2030, 6, 1, 10, 0, 0), "310101", "01.01.1931"},
        {at(2030, 6, 1, 10, 0, 0), "291231", "31.12.2029"},
        {at(2029, 12, 31, 23, 59, 59), "300101", "01.01.1930"},
        {at(2029, 12, 31, 23, 59, 59), "290101", "01.01.2029"},
        {at(2026, 6, 17, 10, 0, 0), "270315", "15.03.1927"},
        {at(2026, 6, 17, 10, 0, 0), "260315", "15.03.2026"},
    };
    const ZoneDateFormat plain;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString() + " " + c.birth);
        const ClockSetting setting(c.moment);
        EXPECT_EQ(PassDTarihDuzelt(QString::fromLatin1(c.birth), plain),
                  QString::fromLatin1(c.read));
        // Read as a birth date under the 2030 clock, the same digits give 1931, so the expiry
        // reading must not share the pivot.
        EXPECT_EQ(PassETarihDuzelt(QStringLiteral("310101"), plain), QStringLiteral("01.01.2031"));
    }
}

} // namespace
} // namespace vardelto
