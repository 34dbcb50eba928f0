#pragma once
// AtomicFile: writes a whole file so that a crash or power cut at any moment leaves either the old file
// or the new one, never a part of either: the bytes go to a temporary file beside it, are synced to
// disk, and the temporary file is renamed over the old one (and the folder synced, so the rename holds).
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Temporary files are "<name><kTempSuffix>"; one left by an interrupted write can be removed.
    static constexpr std::string_view kTempSuffix = ".partial";

    // False (and `error` set) when the file could not be written; the old file is then unchanged.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
