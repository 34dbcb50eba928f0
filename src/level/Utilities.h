#pragma once
// Utilities: small static helpers shared by the interface code. Here: the debug-log print of the
// analytics records, which are built at the end of a run and only written to the log.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// Utilities: stateless helpers; PrintEventData writes one analytics record to the debug log.
class Utilities {
public:
    // The line written above and below every record: 29 hyphens.
    static constexpr const char* kEventRule = "-----------------------------";

    using EventValue = std::variant<int, float, bool, std::string>;
    // A record's pairs in the order they were added (the order is part of the record).
    using EventData = std::vector<std::pair<std::string, EventValue>>;

    // The text of a value: ints in decimal, floats in their shortest exact form ("25", "12.5"), bools as
    // "true" / "false", strings as they are.
    static std::string EventValueText(const EventValue& value);
    // Logs, at Info: the rule, "NAME:", one "KEY - VALUE" line per pair, the rule again.
    static void PrintEventData(const std::string& eventName, const EventData& eventData);
};

}  // namespace game
