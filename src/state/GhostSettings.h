#pragma once
// GhostSettings: the player's switch for the ghost of the best run (a translucent car that drives a
// section's best recorded run beside the player's car). Kept in the preference store under
// "ghostEnabled" (int: 1 on, 0 off); on when the key is absent. The settings window calls SetEnabled;
// a level reads IsEnabled when it is built, so a change shows from the next run on.
#include <string_view>

namespace game {

// GhostSettings: the stored ghost switch.
class GhostSettings {
public:
    static constexpr std::string_view kGhostKey = "ghostEnabled";

    // Read from the store each time: without a store the ghost is on.
    static bool IsEnabled();
    // Stores the switch; false when the store refused the write.
    static bool SetEnabled(bool enabled);
};

}  // namespace game
