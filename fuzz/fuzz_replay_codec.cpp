// libFuzzer target for replay files (--replay, the kept replays, the ghost's best run): a replay comes
// from outside, so whatever the bytes, ReplayCodec::Decode gives a replay or an error naming the file,
// never a crash, a hang or a huge allocation. A replay it read survives being written and read again
// with the same inputs, buttons, poses and figures: the writer and the reader agree on all it accepts.
// The first byte picks how the rest is used: as the file's bytes (odd), or as a file whose check sum is
// made right first (even), so that changed bytes reach the reading of the set-up, inputs and poses
// instead of stopping at the check sum.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Fnv1a.h"
#include "state/ReplayCodec.h"

namespace {

std::string Resealed(std::string bytes) {
    if (bytes.size() < 8) return bytes;
    bytes.resize(bytes.size() - 8);
    const std::uint64_t hash = engine::Fnv1a::Hash(bytes);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string rest = fuzz::Text(data + 1, size - 1);
    const std::string bytes = data[0] & 1 ? rest : Resealed(rest);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::string error;
        const std::optional<game::Replay> replay = game::ReplayCodec::Decode(bytes, "fuzz", error);
        if (!replay) {
            fuzz::RequireNamesSource(error, "fuzz");
            return;
        }
        fuzz::Require(error.empty(), "a replay read with an error");
        std::string again;
        const std::optional<game::Replay> back =
            game::ReplayCodec::Decode(game::ReplayCodec::Encode(*replay), "again", again);
        fuzz::Require(back.has_value(), "a replay that was read does not read back once written");
        fuzz::Require(back->events.size() == replay->events.size(), "inputs lost in writing");
        fuzz::Require(back->buttons == replay->buttons, "buttons changed in writing");
        fuzz::Require(back->poses.size() == replay->poses.size(), "poses lost in writing");
        fuzz::Require(back->frames == replay->frames && back->seed == replay->seed,
                      "figures changed in writing");
        fuzz::Require(back->prefs.size() == replay->prefs.size(), "stored values lost in writing");
    });
    return 0;
}
