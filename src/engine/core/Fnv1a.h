#pragma once
// Fnv1a: the 64-bit FNV-1a hash of bytes: a quick fingerprint that tells changed data from unchanged (a
// damaged file, another build's content). Not a defence against anyone forging data.
#include <cstdint>
#include <string_view>

namespace engine {

class Fnv1a {
public:
    static constexpr uint64_t kOffset = 0xcbf29ce484222325ULL;
    static constexpr uint64_t kPrime = 0x100000001b3ULL;

    // The hash of `bytes`, going on from `hash` (the offset basis starts a new one).
    static constexpr uint64_t Hash(std::string_view bytes, uint64_t hash = kOffset) {
        for (char c : bytes) {
            hash ^= static_cast<uint8_t>(c);
            hash *= kPrime;
        }
        return hash;
    }
};

}  // namespace engine
