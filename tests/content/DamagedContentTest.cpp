// Damaged content: each reader, given a shipped file with one value spoilt the way the JSON library
// trips over (a number past a double, a value of the wrong type, a whole number past int, bytes that are
// no UTF-8), refuses the file with "FILE: FIELD: problem" and never lets an exception out.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/FigureReader.h"
#include "engine/audio/SynthRecipeReader.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/platform/BuildSettings.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/render/VectorArtReader.h"
#include "hazards/SpawnerRecord.h"
#include "hazards/ZombieRecord.h"
#include "levelgen/LevelgenConfig.h"
#include "menu/UpgradeSprites.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "services/AdParamsConfig.h"
#include "services/CustomQMSDK.h"
#include "services/IronSourceInit.h"
#include "services/NotificationsConfig.h"
#include "state/GameData.h"
#include "vehicle/CarDataReader.h"

namespace {

using Json = nlohmann::ordered_json;

// What a reader said about a text: its error, "" when it read the text.
using Read = std::function<std::string(const std::string& text, const std::string& source)>;

template <typename Result>
std::string ErrorOf(const Result& result, const std::string& error) {
    return result ? std::string() : error;
}

// The readers that hand back an exception: the message of the one they throw.
template <typename F>
std::string Thrown(F read) {
    try {
        read();
        return {};
    } catch (const engine::ContentError& e) {
        return e.what();
    }
}

// A level object's settings reach their reader already parsed: from text here.
template <typename F>
std::string PartError(const std::string& text, F read) {
    std::string error;
    const bool ok = read(nlohmann::json::parse(text), error);
    return ok ? std::string() : error;
}

struct Reader {
    const char* name;
    const char* file;  // under content/; empty for a part of a level file
    const char* base;  // the part's good text when there is no file
    Read read;
    const char* value;       // JSON pointer to a value every case may spoil
    const char* valueField;  // its path in messages
    const char* wrongType;   // a value of another type for it
    const char* whole;       // JSON pointer to a whole-number field ("" when there is none)
    const char* wholeField;
};

const Reader kReaders[] = {
    {"GameData", "records/game_data.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::GameData::Parse(t, s, e), e);
     },
     "/distanceMultiplier", "distanceMultiplier", "\"much\"", "/carCount", "carCount"},
    {"CarDataReader", "records/cars/car0.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::CarDataReader::Parse(t, s, e), e);
     },
     "/turboBurnRate", "turboBurnRate", "[1]", "/carId", "carId"},
    {"UpgradeSprites", "records/upgrade_sprites.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::UpgradeSprites::Parse(t, s, e), e);
     },
     "/defaultSprites/0", "defaultSprites[0]", "7", "", ""},
    {"PhysicsConfigReader", "config/physics.json", "",
     [](const std::string& t, const std::string& s) {
         return engine::PhysicsConfigReader::Parse(t, s).error;
     },
     "/gravity/1", "gravity[1]", "\"down\"", "/velocityIterations", "velocityIterations"},
    {"AdParamsConfig", "config/ads.json", "",
     [](const std::string& t, const std::string& s) { return game::AdParamsConfig::Parse(t, s).error; },
     "/refreshBannerTime", "refreshBannerTime", "true", "/masterBannerId", "masterBannerId"},
    {"BuildSettings", "config/build.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(engine::BuildSettings::Parse(t, s, e), e);
     },
     "/version", "version", "3", "", ""},
    {"NotificationsConfig", "config/notifications.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::NotificationsConfig::Parse(t, s, e), e);
     },
     "/smallIcon", "smallIcon", "3", "", ""},
    {"FigureReader", "figures/small_zombie.json", "",
     [](const std::string& t, const std::string& s) {
         return Thrown([&] { engine::FigureReader::ReadText(t, s, "small_zombie"); });
     },
     "/bones/1/length", "bones[1].length", "{}", "/ragdoll/layer", "ragdoll.layer"},
    {"VectorArtReader", "art/crate.json", "",
     [](const std::string& t, const std::string& s) {
         return Thrown([&] { engine::VectorArtReader::ReadText(t, s); });
     },
     "/shapes/3/stroke/width", "shapes[3].stroke.width", "\"thick\"", "", ""},
    {"SynthRecipeReader", "audio/coin.json", "",
     [](const std::string& t, const std::string& s) {
         return Thrown([&] { engine::SynthRecipeReader::ReadText(t, s, "coin"); });
     },
     "/peak", "peak", "null", "/seed", "seed"},
    {"LevelFile", "levels/lvl_1_1.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::LevelFile::Parse(t, s, e), e);
     },
     "/terrain/chunks/0/points/3/1", "terrain.chunks[0].points[3][1]", "\"high\"", "/section", "section"},
    {"LevelData", "records/levels/level1.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::LevelData::Parse(t, s, e), e);
     },
     "/groundParticlesGradient/alphaKeys/1/1", "groundParticlesGradient.alphaKeys[1][1]", "\"opaque\"",
     "/levelID", "levelID"},
    // The obstacle sprites are a part of the level record, read by their own reader.
    {"LevelObstacleSprites", "records/levels/level1.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::LevelData::Parse(t, s, e), e);
     },
     "/obstacleSprites/crateSprites/2", "obstacleSprites.crateSprites[2]", "5",
     "/obstacleSprites/levelCrateIds/1", "obstacleSprites.levelCrateIds[1]"},
    {"LevelgenConfig", "levelgen/level1.json", "",
     [](const std::string& t, const std::string& s) {
         std::string e;
         return ErrorOf(game::LevelgenConfig::Parse(t, s, e), e);
     },
     "/sections/1/hillHeight/0", "sections[1].hillHeight[0]", "\"tall\"", "/seed", "seed"},
    {"ZombieRecord", "", R"({"walkSpeed": 1.5, "skin": 2, "animation": "walk"})",
     [](const std::string& t, const std::string&) {
         return PartError(t, [](const nlohmann::json& j, std::string& e) {
             return game::ZombieRecord::Read(game::Zombie::ZombieType::Small, j, e).has_value();
         });
     },
     "/walkSpeed", "walkSpeed", "\"fast\"", "/skin", "skin"},
    {"SpawnerRecord", "", R"({"triggerBefore": 20, "createIdxs": [1, 2]})",
     [](const std::string& t, const std::string&) {
         return PartError(t, [](const nlohmann::json& j, std::string& e) {
             return game::SpawnerRecord::Read(j, e).has_value();
         });
     },
     "/triggerBefore", "triggerBefore", "[]", "/createIdxs/1", "createIdxs[1]"},
};

// The reader's good text with the value at `pointer` replaced by the raw text `with`, which the
// library would never write itself (1e999, bytes that are no UTF-8).
std::string GoodText(const Reader& r) {
    return *r.file ? engine::ContentPath::ReadText(r.file).value_or("") : std::string(r.base);
}

std::string Spoilt(const Reader& r, const char* pointer, const std::string& with) {
    Json j = Json::parse(GoodText(r));
    const std::string marker = "@@spoilt@@";
    j.at(Json::json_pointer(pointer)) = marker;
    std::string out = j.dump(2);
    out.replace(out.find('"' + marker + '"'), marker.size() + 2, with);
    return out;
}

class DamagedContentTest : public ::testing::TestWithParam<Reader> {
protected:
    std::string Source() const { return *GetParam().file ? GetParam().file : "settings"; }
    // What a message about `field` starts with: "FILE: FIELD: " (a part's reader leaves the file to its
    // caller).
    std::string Prefix(const std::string& field) const {
        return (*GetParam().file ? Source() + ": " : std::string()) + field + ": ";
    }
    std::string ErrorAfter(const char* pointer, const std::string& with) const {
        return GetParam().read(Spoilt(GetParam(), pointer, with), Source());
    }
};

TEST_P(DamagedContentTest, TheGoodFileReads) {
    EXPECT_EQ(GetParam().read(GoodText(GetParam()), Source()), "") << "the table's own file must read";
}

TEST_P(DamagedContentTest, ANumberPastADoubleNamesTheFileAndField) {
    const Reader& r = GetParam();
    if (!*r.file) GTEST_SKIP() << "parts come parsed: their file's reader meets the text";
    for (const char* big : {"1e999", "-1e999"}) {
        EXPECT_EQ(ErrorAfter(r.value, big),
                  Prefix(r.valueField) + big + " is out of range (too large for a number)");
    }
}

TEST_P(DamagedContentTest, AValueOfTheWrongTypeNamesTheField) {
    const Reader& r = GetParam();
    const std::string error = ErrorAfter(r.value, r.wrongType);
    EXPECT_EQ(error.rfind(Prefix(r.valueField), 0), 0u) << error;
}

TEST_P(DamagedContentTest, AWholeNumberPastIntIsRefusedNotWrapped) {
    const Reader& r = GetParam();
    if (!*r.whole) GTEST_SKIP() << "no whole numbers in this file";
    // 4294967297 is 1 once cut to 32 bits, 18446744073709551615 is -1 as a signed 64-bit number, 1e10 is
    // past int as a float: each would read as a plausible small value if narrowed.
    for (const char* big : {"4294967297", "18446744073709551615", "1e10", "-3000000000"}) {
        const std::string error = ErrorAfter(r.whole, big);
        EXPECT_EQ(error.rfind(Prefix(r.wholeField), 0), 0u) << big << ": " << error;
    }
}

TEST_P(DamagedContentTest, BytesThatAreNoUtf8AreAnErrorOfTheFile) {
    const Reader& r = GetParam();
    if (!*r.file) GTEST_SKIP() << "parts come parsed: their file's reader meets the text";
    const std::string error = ErrorAfter(r.value, "\"\xC3\x28\xFF\"");
    EXPECT_EQ(error.rfind(Prefix("(file)") + "not valid JSON: ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedContentTest, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& info) {
                             return std::string(info.param.name);
                         });

// The two readers of the publisher's and the network's identifiers go on without them, saying where.
TEST(DamagedContentTest, TheAdIdentifierReadersLogTheFieldAndGoOn) {
    const std::string text = R"({"publisher": {"appId": 1e999}, "adNetwork": {"appKey": "4f2a9c1e"}})";
    engine::LogCapture warnings(engine::LogLevel::Warning);
    EXPECT_TRUE(game::CustomQMSDK::ReadSettings(text, "ads.json").appId.empty());
    EXPECT_EQ(game::IronSourceInit::ReadAppKey(text, "ads.json"), "");
    EXPECT_TRUE(warnings.ContainsSubstring("ads.json: publisher.appId: 1e999 is out of range"))
        << testing::PrintToString(warnings.Lines());
}

}  // namespace
