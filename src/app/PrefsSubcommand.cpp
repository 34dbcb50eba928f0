#include "app/PrefsSubcommand.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsCommand.h"

namespace game {

int PrefsSubcommand::Run(const AppOptions& options, engine::Preferences& store, std::ostream& out,
                         std::ostream& err) {
    switch (options.command) {
        case AppOptions::Command::PrefsList: return engine::PrefsCommand::List(store, out);
        case AppOptions::Command::PrefsGet: return engine::PrefsCommand::Get(store, options.prefsKey, out, err);
        case AppOptions::Command::Play:
        case AppOptions::Command::AudioRender:
        case AppOptions::Command::ContentCheck:
        case AppOptions::Command::NotificationsList:
        case AppOptions::Command::NotificationsDeliver:
        case AppOptions::Command::ReplaysList:
        case AppOptions::Command::Simulate: break;
    }
    return 2;
}

}  // namespace game
