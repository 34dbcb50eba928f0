// prefs_crash_child DATA_DIR SEED [MAX_OPS]
// Opens the preference store in DATA_DIR and writes to it in a loop, a mix of int, float and string
// sets, deletes and the odd delete-all, all drawn from SEED. PreferencesCrashTest kills it with
// SIGKILL at random moments and checks that every write it acknowledged is in the store.
//
// Protocol on stdout, one line per write(2) so that a line is either there whole or not at all:
//   open                  the store is open
//   try N OP              about to perform operation N (OP below); it is in flight until "ok N"
//   ok N                  operation N returned true: it must survive a crash from now on
//   refused N             operation N returned false (never expected here)
// OP is "seti KEY INT", "setf KEY BITS" (the float's bits, hex), "sets KEY TEXT", "del KEY" or
// "delall"; KEY and TEXT are hex bytes, "-" when empty.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/prefs/Preferences.h"

namespace {

void Say(const std::string& line) {
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::_Exit(3);  // the test went away
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::string Hex(const std::string& bytes) {
    if (bytes.empty()) return "-";
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const char* const kKeys[] = {"k00", "k01", "k02", "k03",   "k04",         "k05",  "k06",  "k07",  "k08",
                             "k09", "k10", "k11", "coins", "bestResults", "car0", "ключ", "名前", "🚗 key"};
const char* const kAlphabet[] = {"a", "b", "Z", "0", " ", "é", "Ж", "世", "🚗", "\"", "'", "\\", "\n", "="};

std::string RandomText(std::mt19937_64& rng) {
    // Mostly short values; one in ten spans several database pages (overflow pages).
    const size_t length = rng() % 10 == 0 ? 500 + rng() % 6000 : rng() % 48;
    std::string text;
    while (text.size() < length) text += kAlphabet[rng() % std::size(kAlphabet)];
    return text;
}

float RandomFloat(std::mt19937_64& rng) {
    static const float kSpecial[] = {0.0f,
                                     -0.0f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     3.4028235e38f,
                                     std::numeric_limits<float>::denorm_min(),
                                     0.1f,
                                     1.5f};
    const uint32_t bits = static_cast<uint32_t>(rng());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // NaN is refused by the store by design; use one of the edge values instead.
    if (std::isnan(f) || rng() % 8 == 0) f = kSpecial[rng() % std::size(kSpecial)];
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        const char usage[] = "usage: prefs_crash_child DATA_DIR SEED [MAX_OPS]\n";
        (void)!write(STDERR_FILENO, usage, sizeof usage - 1);
        return 2;
    }
    const std::string dir = argv[1];
    std::mt19937_64 rng(std::strtoull(argv[2], nullptr, 10));
    const long maxOps = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1000000;

    auto prefs = engine::Preferences::Open(dir);
    Say("open\n");
    for (long n = 0; n < maxOps; ++n) {
        const std::string key = kKeys[rng() % std::size(kKeys)];
        const uint64_t roll = rng() % 1000;
        const std::string id = std::to_string(n);
        bool ok = false;
        if (roll < 350) {
            const int value = rng() % 2 ? static_cast<int>(static_cast<uint32_t>(rng()))
                                        : static_cast<int>(rng() % 200) - 100;
            Say("try " + id + " seti " + Hex(key) + " " + std::to_string(value) + "\n");
            ok = prefs->SetInt(key, value);
        } else if (roll < 600) {
            const float value = RandomFloat(rng);
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            char hex[16];
            std::snprintf(hex, sizeof hex, "%08x", bits);
            Say("try " + id + " setf " + Hex(key) + " " + hex + "\n");
            ok = prefs->SetFloat(key, value);
        } else if (roll < 850) {
            const std::string value = RandomText(rng);
            Say("try " + id + " sets " + Hex(key) + " " + Hex(value) + "\n");
            ok = prefs->SetString(key, value);
        } else if (roll < 997) {
            Say("try " + id + " del " + Hex(key) + "\n");
            ok = prefs->DeleteKey(key);
        } else {
            Say("try " + id + " delall\n");
            ok = prefs->DeleteAll();
        }
        Say((ok ? "ok " : "refused ") + id + "\n");
    }
    return 0;
}
