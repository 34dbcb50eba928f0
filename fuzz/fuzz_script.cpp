// libFuzzer target for --script files (timed presses): ScriptPlayer::Parse gives steps whose times are
// finite and never go backwards, or no steps and an error naming the file and line.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        const game::ScriptPlayer::Parsed parsed = game::ScriptPlayer::Parse(text, "fuzz");
        if (!parsed.error.empty()) {
            fuzz::RequireNamesSource(parsed.error, "fuzz");
            fuzz::Require(parsed.steps.empty(), "steps kept from a script that did not read");
            return;
        }
        double last = 0.0;
        for (const game::ScriptPlayer::Step& step : parsed.steps) {
            fuzz::Require(std::isfinite(step.at) && step.at >= last,
                          "a step time that is not finite or goes back");
            last = step.at;
        }
    });
    return 0;
}
