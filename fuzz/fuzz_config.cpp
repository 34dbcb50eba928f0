// libFuzzer target for the configuration files (content/config/*.json): the physics settings and the
// three readers of the ad configuration (the gateway's settings, the publisher's identifiers and the ad
// network's key), each given the same text. A failure names the source.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "services/AdParamsConfig.h"
#include "services/CustomQMSDK.h"
#include "services/IronSourceInit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        const engine::PhysicsConfigReader::Result physics = engine::PhysicsConfigReader::Parse(text, "fuzz");
        if (!physics.ok()) fuzz::RequireNamesSource(physics.error, "fuzz");
    });
    fuzz::Guard<fuzz::NothingExpected>([&] {
        const game::AdParamsConfig::Result ads = game::AdParamsConfig::Parse(text, "fuzz");
        if (!ads.ok()) fuzz::RequireNamesSource(ads.error, "fuzz");
    });
    fuzz::Guard<fuzz::NothingExpected>([&] { (void)game::CustomQMSDK::ReadSettings(text, "fuzz"); });
    fuzz::Guard<fuzz::NothingExpected>([&] { (void)game::IronSourceInit::ReadAppKey(text, "fuzz"); });
    return 0;
}
