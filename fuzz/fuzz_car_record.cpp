// libFuzzer target for car records (content/records/cars/*.json): tuning and template geometry, read
// through CarDataReader::Parse; a failure names the source.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "vehicle/CarDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] { (void)fuzz::ReadRecord(game::CarDataReader::Parse, text); });
    return 0;
}
