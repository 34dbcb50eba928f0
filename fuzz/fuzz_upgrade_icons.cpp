// libFuzzer target for the upgrade icons (content/records/upgrade_sprites.json), read through
// UpgradeSprites::Parse; a failure names the source.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "menu/UpgradeSprites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] { (void)fuzz::ReadRecord(game::UpgradeSprites::Parse, text); });
    return 0;
}
