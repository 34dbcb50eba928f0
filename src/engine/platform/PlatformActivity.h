#pragma once
// PlatformActivity: the platform side's current activity, whose methods the game calls by name.
// On a phone it is the native activity; on the desktop it is the ad component (or none at all).
#include <string>
#include <variant>
#include <vector>

namespace engine {

using BridgeValue = std::variant<int, std::string>;

class PlatformActivity {
public:
    virtual ~PlatformActivity() = default;
    // Unknown methods are ignored by the platform side, as a native activity would.
    virtual void Call(const std::string& method, const std::vector<BridgeValue>& args) = 0;
};

}  // namespace engine
