// The local clock: the text form of fire times (which the store sorts as text), and a fixed clock.
#include <gtest/gtest.h>

#include "engine/platform/LocalClock.h"

namespace {

using engine::LocalClock;

// Parse and Format are checked against each other: accepted text comes back in one full form, with
// a T and seconds, and refused text gives no value. That fixed form is what makes comparing texts
// equal to comparing times.
TEST(LocalClockTest, ReadsAndWritesLocalTimesAndRefusesWhatIsNoTime) {
    struct Case {
        const char* text;
        const char* reads;  // "" when refused
    };
    // Seconds may be left out and a space may stand for the T. 29 February passes in 2024, a leap
    // year, and fails in 2023.
    const Case cases[] = {
        {"2024-05-01T23:30", "2024-05-01T23:30:00"},
        {"2024-05-01 06:15:09", "2024-05-01T06:15:09"},
        {"2024-02-29T00:00", "2024-02-29T00:00:00"},
        {"0999-01-01T00:00", "0999-01-01T00:00:00"},
        {"2023-02-29T00:00", ""},
        {"2024-13-01T00:00", ""},
        {"2024-05-01T24:00", ""},
        {"2024-05-01T12:60", ""},
        {"2024-05-01", ""},
        {"2024-05-01T12:00Z", ""},
        {"", ""},
        {"tomorrow", ""},
    };
    for (const Case& c : cases) {
        auto t = LocalClock::Parse(c.text);
        EXPECT_EQ(t ? LocalClock::Format(*t) : "", c.reads) << c.text;
    }
    EXPECT_EQ(LocalClock::Hour(*LocalClock::Parse("2024-05-01T23:59:59")), 23);
    EXPECT_EQ(LocalClock::Hour(*LocalClock::Parse("2024-05-01T00:00")), 0);
}

TEST(LocalClockTest, TextOrderIsTimeOrder) {
    // The year 0999 needs its leading zero: written as 999 it would sort after 2024.
    const char* ordered[] = {"0999-12-31T23:59:59", "2024-01-09T10:00:00", "2024-01-10T09:00:00",
                             "2024-10-01T00:00:00", "2025-01-01T00:00:00"};
    for (size_t i = 1; i < std::size(ordered); ++i) {
        auto a = *LocalClock::Parse(ordered[i - 1]), b = *LocalClock::Parse(ordered[i]);
        EXPECT_LT(a, b);
        EXPECT_LT(LocalClock::Format(a), LocalClock::Format(b));
    }
}

TEST(LocalClockTest, AFixedClockStandsStillUntilReleased) {
    const auto fixed = *LocalClock::Parse("2024-05-01T23:30");
    LocalClock::Fix(fixed);
    EXPECT_EQ(LocalClock::Now(), fixed);
    LocalClock::Fix(std::nullopt);
    // Holds because the fixed time lies in the past of any run.
    EXPECT_NE(LocalClock::Now(), fixed);
}

}  // namespace
