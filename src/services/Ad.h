#pragma once
// Ad: one advertisement kind the platform side prepares at start, as the gateway's configuration lists
// it. `param` and `limit` are decimal integers kept as text, the way the configuration writes them;
// they go to the platform side as ints.
#include <optional>
#include <string>
#include <string_view>

#include "services/InitAdType.h"

namespace game {

// Ad: an entry of the gateway's adParams.
struct Ad {
    InitAdType adType = InitAdType::initNativeBanner;
    std::string adId;
    std::string openId;
    std::string param;
    std::string limit = "-1";

    // The value of a decimal integer ("-1", "3") that fits an int; none for anything else (empty text,
    // signs without digits, spaces, other characters, out of range).
    static std::optional<int> DecimalValue(std::string_view text);
};

}  // namespace game
