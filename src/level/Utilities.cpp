/*
 * Turns event values into text and logs an event as a framed list, one line per entry.
 */
#include "level/Utilities.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

std::string Utilities::EventValueText(const EventValue& value) {
    struct Text {
        std::string operator()(int v) const { return fmt::format("{}", v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    // The overload is picked by the type the value holds at the time, so a bool prints as a word.
    return std::visit(Text{}, value);
}

void Utilities::PrintEventData(const std::string& eventName, const EventData& eventData) {
    // Names and values go in as arguments, so braces in them print as they are.
    engine::Log::Info("{}", kEventRule);
    engine::Log::Info("{}:", eventName);
    for (const auto& [key, value] : eventData) engine::Log::Info("{} - {}", key, EventValueText(value));
    engine::Log::Info("{}", kEventRule);
}

}  // namespace game
