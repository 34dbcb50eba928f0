#pragma once
// CallBackInfo: the body of every advertising callback from the platform side, a JSON object with the
// kind of advertisement (`type`, "40" rewarded video, "60" native banner), its position (`param`, a
// decimal integer as text) and a free message (`msg`).
//
// The body comes from outside the program, so it is only read, never acted on as anything but these
// three strings: it must be a JSON object of at most kMaxBodyBytes whose fields "type", "param" and
// "msg", where present, are strings (a missing one reads as empty). Other fields are skipped, nested no
// deeper than kMaxDepth. Anything else is refused with a reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// CallBackInfo: the fields of an advertising callback body.
struct CallBackInfo {
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024;
    static constexpr int kMaxDepth = 8;

    std::string type;
    std::string param;
    std::string msg;

    // The fields, or none with `error` (when given) saying why the body was refused.
    static std::optional<CallBackInfo> Parse(std::string_view body, std::string* error = nullptr);
};

}  // namespace game
