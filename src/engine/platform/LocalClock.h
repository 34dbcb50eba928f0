#pragma once
// LocalClock: the player's local date and time of day, for the few things that follow the calendar
// rather than game time (the reminders' fire times and their night rule). Times are wall-clock times
// of the local zone, so "09:30" stays 09:30 across a daylight-saving change. The clock can be fixed
// (tests, the --now testing aid) so the rules can be checked at any time of day without waiting.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using LocalTime = std::chrono::local_seconds;

class LocalClock {
public:
    // The fixed time when one is set, else the system's local time.
    static LocalTime Now();
    // nullopt gives the system clock back.
    static void Fix(std::optional<LocalTime> time);

    // "2024-05-01T23:30:00".
    static std::string Format(LocalTime time);
    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T); nullopt for anything
    // else, including dates that do not exist.
    static std::optional<LocalTime> Parse(std::string_view text);
    // 0–23.
    static int Hour(LocalTime time);
};

}  // namespace engine
