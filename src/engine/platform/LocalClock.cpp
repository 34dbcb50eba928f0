/*
 * Gives the local wall-clock time and turns it to and from text. Now returns the time set with Fix
 * while there is one, so code that asks Now follows the fixed clock. Format, Parse and Hour work
 * only on the value they are given and ignore the fixed time.
 */
#include "engine/platform/LocalClock.h"

#include <fmt/format.h>

#include <ctime>
#include <regex>

namespace engine {
namespace {

std::optional<LocalTime> gFixed;

}  // namespace

LocalTime LocalClock::Now() {
    if (gFixed) return *gFixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // tm_year counts from 1900 and tm_mon from 0: 124 and 4 give May 2024.
    const local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         static_cast<unsigned>(local.tm_mday)};
    // tm_sec may read 60 in a leap second; it is taken as the next second.
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

void LocalClock::Fix(std::optional<LocalTime> time) { gFixed = time; }

std::string LocalClock::Format(LocalTime time) {
    using namespace std::chrono;
    // floor, unlike a plain cast, rounds down before 1970 too: one second before the epoch falls
    // on 1969-12-31 at 23:59:59, not on a negative time of day.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<LocalTime> LocalClock::Parse(std::string_view text) {
    static const std::regex pattern(R"((\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2}))?)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(text.begin(), text.end(), m, pattern)) return std::nullopt;
    // Seconds left out leave group 6 unmatched and count as 0. The pattern allows at most four
    // digits, so stoi cannot overflow.
    auto number = [&m](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
    using namespace std::chrono;
    const year_month_day date{year{number(1)}, month{static_cast<unsigned>(number(2))},
                              day{static_cast<unsigned>(number(3))}};
    const int h = number(4), min = number(5), s = number(6);
    // The pattern checks only the shape; this refuses 2023-02-29, 24:00 and a leap second's 60.
    if (!date.ok() || h > 23 || min > 59 || s > 59) return std::nullopt;
    return local_days{date} + hours{h} + minutes{min} + seconds{s};
}

int LocalClock::Hour(LocalTime time) {
    using namespace std::chrono;
    return static_cast<int>(duration_cast<hours>(time - floor<days>(time)).count());
}

}  // namespace engine
