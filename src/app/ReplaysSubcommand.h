#pragma once
// ReplaysSubcommand: `replays list`, the replays kept in the data directory, one JSON object a line:
// {"name":"best-lvl_1_1","file":"…/replays/best-lvl_1_1.replay","bytes":4012,"scene":"lvl_1_1",
//  "outcome":"won","seconds":21.35,"distance":250.0,"game":"0.1.0","playable":true}, where "seconds" is
// the time from the first gas press to the end and "playable" says whether this game and its content
// can replay it; a file that cannot be read is {"name":…,"file":…,"bytes":…,"error":"…"}.
#include <iosfwd>
#include <string>

namespace game {

class ReplaysSubcommand {
public:
    static int List(const std::string& dataDir, std::ostream& out);
};

}  // namespace game
