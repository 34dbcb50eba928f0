#pragma once
// ReplayCodec: the replay file. A replay comes from outside (a file on disk, maybe damaged, cut short or
// made by hand to do harm), so reading it is parsing, checked at every step: a file that is not a whole,
// sound replay of this format is an error that names the file and what is wrong, never a crash, and
// nothing it says is used before all of it has been read.
//
// Layout (integers little-endian, "varint" the 7-bits-a-byte unsigned form, signed numbers zigzagged):
//   8 bytes   magic "DFRREPLY"
//   u32       format version (Replay::kFormatVersion)
//   varint n, n bytes   the set-up, figures and button names as one JSON object
//   varint n, n events  frame (delta to the previous event), kind byte, then the kind's fields
//   varint n, n poses   x and y in centimetres and the angle in tenths of a degree, each a delta to
//                       the pose before (the angle's wrapped into a half turn)
//   u64       FNV-1a of every byte before it
// A minute of driving takes a few kilobytes: 600 poses of 3 to 6 bytes and a few hundred inputs.
#include <optional>
#include <string>
#include <string_view>

#include "state/Replay.h"

namespace game {

// ReplayCodec: encodes and decodes replay files.
class ReplayCodec {
public:
    static constexpr std::string_view kMagic = "DFRREPLY";
    // Larger files are refused unread: hours of driving stay far below.
    static constexpr size_t kMaxFileBytes = 32u << 20;

    static std::string Encode(const Replay& replay);
    // The replay in `bytes`, or nullopt with `error` set to "<name>: <what is wrong>".
    static std::optional<Replay> Decode(std::string_view bytes, const std::string& name, std::string& error);
    // Reads and decodes the file at `path` (its path names it in the error).
    static std::optional<Replay> Load(const std::string& path, std::string& error);
};

}  // namespace game
