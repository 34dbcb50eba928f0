// libFuzzer target for the bodies of advertising callbacks, which come from the platform side:
// CallBackInfo::Parse gives the three strings, each no longer than the body, or nothing with a reason.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "services/CallBackInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string body = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::string error;
        std::optional<game::CallBackInfo> info = game::CallBackInfo::Parse(body, &error);
        if (!info) {
            fuzz::Require(!error.empty(), "a refused body without a reason");
            return;
        }
        fuzz::Require(body.size() <= game::CallBackInfo::kMaxBodyBytes, "an oversized body was read");
        fuzz::Require(info->type.size() + info->param.size() + info->msg.size() <= body.size(),
                      "fields longer than the body");
    });
    return 0;
}
