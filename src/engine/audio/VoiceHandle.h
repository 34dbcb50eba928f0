#pragma once
// VoiceHandle: names one voice of the Mixer; generation-checked, so a handle to a destroyed voice does nothing.
#include <cstdint>

namespace engine {

struct VoiceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a voice, so a default handle is empty

    bool IsValid() const { return generation != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
