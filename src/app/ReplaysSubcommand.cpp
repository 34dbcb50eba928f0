/*
 * Writes each stored replay as one JSON line, with its run's figures if it could be read and the
 * error if not.
 */
#include "app/ReplaysSubcommand.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "level/ReplayContent.h"
#include "state/ReplayStore.h"

namespace game {

int ReplaysSubcommand::List(const std::string& dataDir, std::ostream& out) {
    const ReplayStore store(dataDir);
    for (const ReplayStore::Entry& entry : store.List()) {
        // The ordered type keeps keys in the order they are added, so name, file and bytes come
        // first on each line.
        nlohmann::ordered_json line = {{"name", entry.name}, {"file", entry.path}, {"bytes", entry.bytes}};
        if (const auto& r = entry.replay) {
            line["scene"] = r->scene;
            line["outcome"] = r->result.outcome;
            line["seconds"] = r->result.finishSeconds;
            line["distance"] = r->result.distance;
            line["game"] = r->gameVersion;
            line["playable"] = ReplayContent::Matches(*r);
        } else {
            line["error"] = entry.error;
        }
        out << line.dump() << '\n';
    }
    // An unreadable replay is reported in its own line and does not change the result.
    return 0;
}

}  // namespace game
