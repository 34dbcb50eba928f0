/*
 * Runs a fixed series of passes over a content directory and gathers each fault as a line of text,
 * so one bad file does not hide the faults in the next. A single Checker carries the state:
 * earlier passes fill the set of sprite names, the skin counts, the economy record and the text
 * keys, and later passes compare the records against them, so the order of calls in Check matters.
 * A typical pass lists or derives file names, reads each file, hands the text to the game's reader
 * and then tests what the reader cannot know alone. Run prints the result and turns it into an
 * exit code.
 */
#include "app/ContentChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/anim/FigureReader.h"
#include "engine/audio/SynthRecipeReader.h"
#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/platform/BuildSettings.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/render/VectorArtReader.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/ObstacleRecord.h"
#include "hazards/SpawnerRecord.h"
#include "hazards/ZombieRecord.h"
#include "localization/LString.h"
#include "localization/XMLLocalizedStringContainer.h"
#include "menu/UpgradeSprites.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "services/AdParamsConfig.h"
#include "services/NotificationsConfig.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "vehicle/CarDataReader.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// How far a start or finish marker may lie from the ground line at its x: the car is set down on the
// start marker and the finish line stands on the finish marker.
constexpr float kMarkerTolerance = 0.05f;

using ZombieType = Zombie::ZombieType;
// The position in this list is an index shared with skinCounts and with the skins and kSkinFields
// tables in LevelRecords. Index 2, for instance, is Large here and bigRunningZombieSkins there, so
// adding or moving a type means changing those tables in the same way.
constexpr std::array<ZombieType, 4> kZombieTypes = {ZombieType::Small, ZombieType::Big, ZombieType::Large,
                                                    ZombieType::Boss};

// Heights of the ground line where it crosses x (several where it folds back); empty when x is off it.
std::vector<float> GroundHeightsAt(const std::vector<engine::Vec2>& line, float x) {
    std::vector<float> out;
    // Starting at the second point means a line of fewer than two points has no segments and gives
    // an empty result.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const engine::Vec2 a = line[i - 1], b = line[i];
        // Both ends count as inside, so an x exactly on a shared corner yields that height twice.
        // The caller only looks for the nearest height, so duplicates do not matter.
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // A vertical segment would divide by zero below, so its two end heights stand for it; the
        // heights between them are not listed.
        if (a.x == b.x) {
            out.push_back(a.y);
            out.push_back(b.y);
        } else {
            // Linear interpolation: from (0, 2) to (10, 4), x = 5 gives 2 + 2 * 5 / 10 = 3. It
            // also holds for a segment running leftwards, because both differences in x change
            // sign together.
            out.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        }
    }
    return out;
}

// The state of one check run. Passes report by appending to problems rather than by returning a
// status, and one that cannot go on with a file records why and moves on.
struct Checker {
    std::string root;
    // In the order found. Check returns this list, and an empty one is what counts as success.
    std::vector<std::string> problems;
    int files = 0;
    std::set<std::string> artNames;                     // every sprite that reads, "folder/name"
    // Stays empty when the file cannot be read or parsed. CarCount then falls back to a default
    // GameData, and LevelFiles leaves out its comparison of section lengths.
    std::optional<GameData> gameData;                   // the economy record, when it reads
    // Indexed like kZombieTypes and zero until Figures has read the matching figure. A kind whose
    // figure fails to load keeps 0, so every fixed skin of that kind is then reported as well.
    std::array<int, kZombieTypes.size()> skinCounts{};  // skins of each zombie kind's figure
    std::set<std::string> textKeys;                     // every id of the text resource

    void Problem(const std::string& file, const std::string& field, const std::string& what) {
        problems.push_back(file + ": " + field + ": " + what);
    }
    // A sprite name a record refers to must be one of the art files.
    void Art(const std::string& file, const std::string& field, const std::string& name) {
        // The match is exact and takes the name without the "art/" prefix and the ".json" ending,
        // which is the form ArtFiles stores.
        if (!artNames.count(name)) Problem(file, field, "no sprite \"" + name + "\" in art/");
    }
    bool Exists(const std::string& relative) const {
        std::error_code ec;
        return fs::is_regular_file(fs::path(root) / relative, ec);
    }

    // Records the failure itself, so a caller that gets nothing back just skips the file without
    // adding a second message. An empty file is not a failure here: it comes back as an empty
    // string and is left to the parser.
    std::optional<std::string> Read(const std::string& relative) {
        // Binary mode hands the parsers the bytes as stored, without line-end translation on
        // Windows.
        std::ifstream in(root + "/" + relative, std::ios::binary);
        if (!in) {
            problems.push_back(relative + ": cannot be read");
            return std::nullopt;
        }
        ++files;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Files under a folder with an extension, as paths relative to the content root, sorted.
    std::vector<std::string> Files(const std::string& folder, const std::string& extension) {
        std::vector<std::string> out;
        std::error_code ec;
        fs::path base = fs::path(root) / folder;
        // A missing folder is a problem in its own right and yields an empty list, so callers
        // simply loop zero times.
        if (!fs::is_directory(base, ec)) {
            problems.push_back(folder + ": folder missing");
            return out;
        }
        for (const auto& e : fs::recursive_directory_iterator(base, ec)) {
            if (e.is_regular_file() && e.path().extension() == extension) {
                // Forward slashes on every platform, because Cars and LevelFiles compare these
                // paths as plain strings with the names they expect.
                out.push_back(fs::relative(e.path(), root).generic_string());
            }
        }
        // Directory iteration has no defined order; sorting keeps the report the same from one run
        // to the next.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Keeps the parsed record in gameData for the later passes, then checks that its tables agree
    // in size with the number of cars and upgrade levels. A record that parses stays in use even
    // when these checks find problems.
    void GameDataRecord() {
        auto text = Read(GameData::kFileName);
        if (!text) return;
        std::string error;
        gameData = GameData::Parse(*text, GameData::kFileName, error);
        const std::optional<GameData>& data = gameData;
        if (!data) {
            problems.push_back(error);
            return;
        }
        const std::string f = GameData::kFileName;
        using Up = GameDataManager::CarUpgrade;
        for (int u = 0; u < 8; ++u) {
            const std::vector<int>* table = data->PriceTable(static_cast<Up>(u));
            int max = GameDataManager::kMaxUpdateLevels[static_cast<size_t>(u)];
            // A table may be longer than the upgrade's maximum level but not shorter: with a
            // maximum of 10, 9 prices are reported and 12 pass. A null table counts as having no
            // prices.
            if (!table || static_cast<int>(table->size()) < max) {
                problems.push_back(f + ": price table of upgrade " + std::to_string(u) + " has " +
                                   std::to_string(table ? table->size() : 0) + " prices for " +
                                   std::to_string(max) + " levels");
            }
        }
        // Unlike the price tables, a per-car list must match carCount exactly; a longer one is
        // reported too.
        auto perCar = [&](const char* field, size_t size) {
            if (static_cast<int>(size) != data->carCount) {
                problems.push_back(f + ": " + field + ": " + std::to_string(size) + " entries for " +
                                   std::to_string(data->carCount) + " cars");
            }
        };
        perCar("carUpgradePricesMultipliers", data->carUpgradePricesMultipliers.size());
        perCar("carCoinMultipliers", data->carCoinMultipliers.size());
        // The lengths lie in one flat list, three to a car, so 4 cars need exactly 12.
        if (data->sectionDistances.size() != static_cast<size_t>(data->carCount) * 3) {
            problems.push_back(f + ": sectionDistances: " + std::to_string(data->sectionDistances.size()) +
                               " lengths for " + std::to_string(data->carCount * 3) + " sections");
        }
        for (size_t i = 0; i < data->sectionDistances.size(); ++i) {
            float d = data->sectionDistances[i];
            // Both limits are allowed values: 250 and 1500 pass, 249.9 is reported.
            if (d < 250.0f || d > 1500.0f) {
                problems.push_back(f + ": sectionDistances[" + std::to_string(i) + "]: " + std::to_string(d) +
                                   " m is outside 250–1500 m");
            }
        }
    }

    // Fills textKeys, which Config later uses for the reminder texts. If the resource cannot be
    // read or parsed the set stays empty, and Config then reports each reminder key in addition to
    // the problem recorded here.
    void Texts() {
        const std::string f = "localized_texts/text.xml";
        auto text = Read(f);
        if (!text) return;
        auto container = XMLLocalizedStringContainer::Parse(*text, f);
        if (!container) {
            problems.push_back(f + ": not a valid text resource");
            return;
        }
        static const char* kLanguages[] = {"en", "es", "pt", "it", "de", "fr", "ru", "chn", "chns"};
        for (const auto& node : container->xmlLocalizedStringNodes) {
            // The id is stored before its translations are looked at, so a text lacking one
            // language is reported for that language and not also as a missing key.
            textKeys.insert(node.id);
            for (const char* lang : kLanguages) {
                const std::string* t = node.Text(lang);
                // An empty translation counts as a missing one.
                if (!t || t->empty()) problems.push_back(f + ": " + node.id + ": no \"" + lang + "\" text");
            }
        }
        // The check runs one way only: each key in LString must be in the resource, while an id in
        // the resource that LString does not list passes without a message.
        for (const std::string& key : LString::All()) {
            if (!textKeys.count(key)) problems.push_back(f + ": key " + key + " is missing");
        }
    }

    // Runs check on each file of a folder. A check signals a bad file by throwing; the exception
    // is caught per file, so the remaining files are still looked at.
    template <typename F>
    void Each(const std::string& folder, const std::string& extension, F&& check) {
        for (const std::string& rel : Files(folder, extension)) {
            if (fs::path(rel).filename() == "README.md") continue;
            auto text = Read(rel);
            if (!text) continue;
            try {
                check(rel, *text);
            } catch (const std::exception& e) {
                // The message is stored as it stands, with no file name put in front. That is why
                // the checks pass the relative path on to their readers.
                problems.push_back(e.what());
            }
        }
    }

    // The parsed art is thrown away; only the fact that it reads matters. The name is added after
    // the reader returns, so a sprite whose reader throws is missing from artNames and each record
    // naming it is reported too.
    void ArtFiles() {
        Each("art", ".json", [this](const std::string& rel, const std::string& text) {
            engine::VectorArtReader::ReadText(text, rel);
            // "art/cars/car0_body.json" is the sprite "cars/car0_body".
            std::string name = rel.substr(4);
            // Drops the five characters of ".json", which are sure to be there because Files
            // matched on that extension.
            artNames.insert(name.substr(0, name.size() - 5));
        });
    }

    // Nothing is kept from the recipes: a sound passes when its reader does not throw. The file
    // name without its extension is given to the reader as the sound's name.
    void Audio() {
        Each("audio", ".json", [](const std::string& rel, const std::string& text) {
            engine::SynthRecipeReader::ReadText(text, rel, fs::path(rel).stem().string());
        });
    }

    void Figures() {
        Each("figures", ".json", [this](const std::string& rel, const std::string& text) {
            const std::string name = fs::path(rel).stem().string();
            auto figure = engine::FigureReader::ReadText(text, rel, name);
            // The loop does not stop at the first match, so zombie kinds that share a figure each
            // get its skin count. Other figures are only tested for being readable.
            for (std::size_t k = 0; k < kZombieTypes.size(); ++k) {
                if (figure && name == ZombieRecord::Figure(kZombieTypes[k]))
                    skinCounts[k] = static_cast<int>(figure->skins.size());
            }
        });
    }

    // Without an economy record, the default count of GameData lets the car, level and icon passes
    // still run.
    int CarCount() const { return gameData ? gameData->carCount : GameData{}.carCount; }

    // Checks the folder in both directions: files that no car accounts for are reported by the
    // first loop, and expected files that are absent are reported by Read in the second. The
    // tutorial car is put last in wanted, and the id check below relies on that position.
    void Cars() {
        std::vector<std::string> wanted;
        for (int car = 0; car < CarCount(); ++car) wanted.push_back(CarDataReader::FileName(car));
        wanted.push_back(CarDataReader::kTutorialFileName);
        for (const std::string& rel : Files("records/cars", ".json")) {
            if (std::find(wanted.begin(), wanted.end(), rel) == wanted.end())
                Problem(rel, "(file)", "not a car of records/game_data.json's carCount");
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const std::string& rel = wanted[i];
            auto text = Read(rel);
            if (!text) continue;
            std::string error;
            std::optional<CarRecord> car = CarDataReader::Parse(*text, rel, error);
            if (!car) {
                problems.push_back(error);
                continue;
            }
            // The tutorial car stands in for the first car; the others carry their own id.
            const int id = i + 1 == wanted.size() ? 0 : static_cast<int>(i);
            if (car->data.carId != id)
                Problem(rel, "carId", fmt::format("{}, the file is car {}", car->data.carId, id));
            const CarTemplate& g = car->geometry;
            Art(rel, "template.bodyArt", g.bodyArt);
            for (std::size_t k = 0; k < g.wheelArt.size(); ++k)
                Art(rel, fmt::format("template.wheelArt[{}]", k), g.wheelArt[k]);
            for (std::size_t k = 0; k < g.armorArt.size(); ++k)
                Art(rel, fmt::format("template.armorArt[{}]", k), g.armorArt[k]);
        }
    }

    // Levels run up to and including the car count, because they are numbered from 1 while cars
    // are numbered from 0. Needs artNames and skinCounts to be filled already.
    void LevelRecords() {
        for (int level = LevelData::kTutorial; level <= CarCount(); ++level) {
            const std::string rel = LevelData::FileFor(level);
            auto text = Read(rel);
            if (!text) continue;
            std::string error;
            std::optional<LevelData> d = LevelData::Parse(*text, rel, error);
            if (!d) {
                problems.push_back(error);
                continue;
            }
            if (d->levelID != level)
                Problem(rel, "levelID", fmt::format("{}, the file is level {}", d->levelID, level));
            Art(rel, "look.terrainFill", d->look.terrainFill);
            Art(rel, "look.terrainEdge", d->look.terrainEdge);
            for (std::size_t k = 0; k < d->backgroundSprites.size(); ++k)
                Art(rel, fmt::format("backgroundSprites[{}]", k), d->backgroundSprites[k]);
            const auto& crates = d->obstacleSprites.crateSprites;
            for (std::size_t k = 0; k < crates.size(); ++k)
                Art(rel, fmt::format("obstacleSprites.crateSprites[{}]", k), crates[k]);
            // In the order of kZombieTypes, so one index picks the list, its field name and the
            // skin count. The pointers refer into d and are good for this pass of the loop only.
            const std::vector<int>* skins[] = {&d->smallZombieSkins, &d->bigZombieSkins,
                                               &d->bigRunningZombieSkins, &d->bossZombieSkins};
            static const char* kSkinFields[] = {"smallZombieSkins", "bigZombieSkins", "bigRunningZombieSkins",
                                                "bossZombieSkins"};
            for (std::size_t k = 0; k < kZombieTypes.size(); ++k) {
                for (std::size_t j = 0; j < skins[k]->size(); ++j) {
                    const int skin = (*skins[k])[j];
                    // Skins are numbered from 0: with 3 skins, 0 to 2 pass and 3 is reported.
                    if (skin < 0 || skin >= skinCounts[k]) {
                        Problem(rel, fmt::format("{}[{}]", kSkinFields[k], j),
                                fmt::format("skin {} is not one of the {} skins of figures/{}.json", skin,
                                            skinCounts[k], ZombieRecord::Figure(kZombieTypes[k])));
                    }
                }
            }
        }
    }

    void LevelFiles() {
        // The tutorial is level 0, section 0, outside the regular numbering, so it is added by
        // hand before the loops that start at 1.
        std::vector<std::string> wanted = {LevelFile::FileFor(LevelFile::SceneName(0, 0))};
        for (int level = 1; level <= CarCount(); ++level) {
            for (int section = 1; section <= GameDataManager::kSectionsPerLevel; ++section)
                wanted.push_back(LevelFile::FileFor(LevelFile::SceneName(level, section)));
        }
        // Only finds files that should not be there. A section that is missing is reported by Read
        // in the loop below.
        for (const std::string& rel : Files("levels", ".json")) {
            if (std::find(wanted.begin(), wanted.end(), rel) == wanted.end())
                Problem(rel, "(file)", "not a section of the game");
        }
        for (const std::string& rel : wanted) {
            auto text = Read(rel);
            if (!text) continue;
            std::string error;
            std::optional<LevelFile> level = LevelFile::Parse(*text, rel, error);
            if (!level) {
                // The reader also holds every chain edge to more than Box2D's linear slop.
                problems.push_back(error);
                continue;
            }
            if (level->record != LevelData::FileFor(level->level))
                Problem(rel, "record",
                        "\"" + level->record + "\", expected \"" + LevelData::FileFor(level->level) + "\"");
            // The tutorial is measured against the first section: the distance bar shows that one.
            if (gameData) {
                const float expected = level->level == 0
                                           ? gameData->GetSectionDistance(1, 1)
                                           : gameData->GetSectionDistance(level->level, level->section);
                const float length = level->finish.x - level->start.x;
                // Compared with a tolerance of a millimetre, as both values are floats. A start at
                // 10 and a finish at 510 match a listed 500; a finish at 510.01 does not.
                if (std::fabs(length - expected) > 1e-3f) {
                    Problem(rel, "finish",
                            fmt::format("finish x − start x is {} m, records/game_data.json's "
                                        "sectionDistances has {} m for this section",
                                        length, expected));
                }
            }
            const std::vector<engine::Vec2> ground = level->GroundLine();
            auto onGround = [&](const char* field, engine::Vec2 p) {
                const std::vector<float> heights = GroundHeightsAt(ground, p.x);
                // Infinity makes the first height win the comparison below. If there are no
                // heights it is never reported, since the empty case is tested first.
                float nearest = INFINITY;
                // Where the ground folds back, the marker is held against the closest layer. With
                // heights 2 and 6 and a marker at y 5.98, the nearest is 6, and the gap of 0.02 is
                // within kMarkerTolerance.
                for (float h : heights) nearest = std::fabs(h - p.y) < std::fabs(nearest - p.y) ? h : nearest;
                if (heights.empty()) {
                    Problem(rel, field, fmt::format("x {} is beyond the ground line", p.x));
                } else if (std::fabs(nearest - p.y) > kMarkerTolerance) {
                    Problem(rel, field,
                            fmt::format("({}, {}) is not on the ground, which is at y {} there", p.x, p.y,
                                        nearest));
                }
            };
            onGround("start", level->start);
            onGround("finish", level->finish);
            for (std::size_t k = 0; k < level->scenery.size(); ++k)
                Art(rel, fmt::format("scenery[{}].sprite", k), level->scenery[k].sprite);
            PlacedObjects(rel, *level);
        }
    }

    // Placed zombies and spawner groups read through their readers; a fixed skin must be one of the
    // figure's, a fixed crate look one of the crate kinds.
    void PlacedObjects(const std::string& rel, const LevelFile& level) {
        // Objects that are neither spawners nor one of the four zombie kinds pass through without
        // a check.
        for (std::size_t i = 0; i < level.objects.size(); ++i) {
            const LevelFile::Object& o = level.objects[i];
            if (o.kind == HazardPrefabs::kSpawnerKind) {
                const std::string field = fmt::format("objects[{}].settings", i);
                std::string error;
                std::optional<SpawnerRecord> spawner = SpawnerRecord::Read(o.settings, error);
                if (!spawner) {
                    Problem(rel, field, error);
                    // The settings could not be read, so there are no values to test; go on to the
                    // next object.
                    continue;
                }
                for (std::size_t k = 0; k < spawner->createIdxs.size(); ++k) {
                    const int look = spawner->createIdxs[k];
                    // The listed looks are tested only when generateByLevel is off. Valid looks
                    // run from 0 to kCrateKinds - 1.
                    if (!spawner->generateByLevel && (look < 0 || look >= ObstacleRecord::kCrateKinds)) {
                        Problem(rel, fmt::format("{}.createIdxs[{}]", field, k),
                                fmt::format("crate look {} is not one of the {} crate kinds", look,
                                            ObstacleRecord::kCrateKinds));
                    }
                }
            }
            for (std::size_t k = 0; k < kZombieTypes.size(); ++k) {
                if (o.kind != ZombieRecord::ObjectKind(kZombieTypes[k])) continue;
                const std::string field = fmt::format("objects[{}].settings", i);
                std::string error;
                std::optional<ZombieRecord> z = ZombieRecord::Read(kZombieTypes[k], o.settings, error);
                if (!z) {
                    Problem(rel, field, error);
                } else if (!z->randomSkin && (z->skin < 0 || z->skin >= skinCounts[k])) {
                    Problem(rel, field + ".skin",
                            fmt::format("skin {} is not one of the {} skins of figures/{}.json", z->skin,
                                        skinCounts[k], ZombieRecord::Figure(kZombieTypes[k])));
                }
            }
        }
    }

    // Checks that there is one set of icons per car and that each icon named is a known sprite.
    // Needs artNames and the car count from the earlier passes.
    void UpgradeIcons() {
        const std::string rel = UpgradeSprites::kFileName;
        auto text = Read(rel);
        if (!text) return;
        std::string error;
        std::optional<UpgradeSprites::Set> set = UpgradeSprites::Parse(*text, rel, error);
        if (!set) {
            problems.push_back(error);
            return;
        }
        // A wrong number of entries does not end the check; the loops below still go through the
        // entries that are there.
        if (static_cast<int>(set->upgradeSprites.size()) != CarCount()) {
            Problem(rel, "upgradeSprites",
                    fmt::format("{} entries for {} cars", set->upgradeSprites.size(), CarCount()));
        }
        // Used only in messages, but the order must follow the numbering of CarUpgrade, and there
        // must be a name for each kind up to kUpgradeKindCount, because kind indexes this array
        // directly.
        static const char* kLists[] = {"turboSprites",  "wheelSprites",       "armorSprites",
                                       "gunSprites",    "fuelSprites",        "weightSprites",
                                       "engineSprites", "TransmissionSprites"};
        for (std::size_t car = 0; car < set->upgradeSprites.size(); ++car) {
            for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
                const auto& list =
                    *set->upgradeSprites[car].Sprites(static_cast<GameDataManager::CarUpgrade>(kind));
                for (std::size_t n = 0; n < list.size(); ++n)
                    Art(rel, fmt::format("upgradeSprites[{}].{}[{}]", car, kLists[kind], n), list[n]);
            }
        }
        for (std::size_t k = 0; k < set->defaultSprites.size(); ++k)
            Art(rel, fmt::format("defaultSprites[{}]", k), set->defaultSprites[k]);
    }

    // Each file is handled on its own, so one that is missing or malformed does not keep the
    // others from being checked.
    void Config() {
        if (auto text = Read("config/physics.json")) {
            auto r = engine::PhysicsConfigReader::Parse(*text, "config/physics.json");
            if (!r.ok()) problems.push_back(r.error);
        }
        if (auto text = Read("config/ads.json")) {
            auto r = AdParamsConfig::Parse(*text, "config/ads.json");
            if (!r.ok()) problems.push_back(r.error);
        }
        if (auto text = Read(NotificationsConfig::kFile)) {
            std::string error;
            auto config = NotificationsConfig::Parse(*text, NotificationsConfig::kFile, error);
            // A configuration that failed to parse gives the loop below an empty list, so it
            // causes this one message and no key errors.
            if (!config) problems.push_back(error);
            // The reminders' lists name texts of the text resource (checked first).
            for (const std::string& key : config ? config->TextKeys() : std::vector<std::string>{}) {
                if (!textKeys.count(key))
                    Problem(NotificationsConfig::kFile, key, "no such key in localized_texts/text.xml");
            }
        }
        if (auto text = Read(engine::BuildSettings::kFile)) {
            // Read by the platform side, as the game reads it.
            std::string error;
            if (!engine::BuildSettings::Parse(*text, engine::BuildSettings::kFile, error)) problems.push_back(error);
        }
    }
};

}  // namespace

std::vector<std::string> ContentChecker::Check(const std::string& contentDir) {
    Checker c{contentDir};
    // Art and figures first: the records are checked against them.
    c.ArtFiles();
    c.Figures();
    // Must come before the cars, levels and icons, which take the number of cars from it, and
    // before the level files, which also take their section lengths from it.
    c.GameDataRecord();
    // Must come before Config, which looks up the reminder keys in textKeys.
    c.Texts();
    c.Audio();
    c.Config();
    c.Cars();
    c.LevelRecords();
    c.LevelFiles();
    c.UpgradeIcons();
    return c.problems;
}

// Both the problems and the summary go to standard output. The return value serves as an exit
// code: 0 with no problems, 1 with one or more, whatever their number.
int ContentChecker::Run(const std::string& contentDir) {
    std::vector<std::string> problems = Check(contentDir);
    for (const std::string& p : problems) std::cout << p << "\n";
    if (problems.empty()) {
        std::cout << "content check: all good\n";
        return 0;
    }
    std::cout << "content check: " << problems.size() << " problem(s)\n";
    return 1;
}

}  // namespace game
