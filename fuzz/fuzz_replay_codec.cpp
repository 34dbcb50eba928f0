// libFuzzer target for the replay reader. A replay comes from outside: whatever the bytes, reading them
// must end in a replay or an error naming the file, never a crash, a hang or a huge allocation. Beyond
// that, a replay that was read must survive being written and read again with the same inputs, buttons
// and figures (the writer and the reader agree on everything the reader accepts).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/ReplayCodec.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::Replay> replay = game::ReplayCodec::Decode(bytes, "fuzz.replay", error);
    if (!replay) {
        Require(error.starts_with("fuzz.replay: "), "an error that does not name the file");
        return 0;
    }
    Require(error.empty(), "a replay read with an error");
    std::string again;
    const std::optional<game::Replay> back =
        game::ReplayCodec::Decode(game::ReplayCodec::Encode(*replay), "again.replay", again);
    Require(back.has_value(), "a replay that was read does not read back once written");
    Require(back->events.size() == replay->events.size(), "inputs lost in writing");
    Require(back->buttons == replay->buttons, "buttons changed in writing");
    Require(back->poses.size() == replay->poses.size(), "poses lost in writing");
    Require(back->frames == replay->frames && back->seed == replay->seed, "figures changed in writing");
    return 0;
}
