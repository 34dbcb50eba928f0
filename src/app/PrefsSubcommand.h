#pragma once
// PrefsSubcommand: `prefs list` and `prefs get KEY` on the save store.
#include <iosfwd>

#include "app/AppOptions.h"

namespace engine {
class Preferences;
}

namespace game {

class PrefsSubcommand {
public:
    static int Run(const AppOptions& options, engine::Preferences& store, std::ostream& out, std::ostream& err);
};

}  // namespace game
