#include "services/Ad.h"

#include <charconv>

namespace game {

std::optional<int> Ad::DecimalValue(std::string_view text) {
    // from_chars takes a leading '-' but no '+' and no spaces, which is the form the platform side reads.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace game
