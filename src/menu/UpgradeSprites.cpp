/*
 * Turns the icon record's text into lists per car and checks it on the way. Load reads the file
 * and passes the text to Parse, which runs ReadSet, and that runs ReadCar once per car entry. Two
 * parallel tables, one of field names and one of members, are indexed by the kind's value; an
 * entry out of order in either would put icons under the wrong upgrade.
 */
#include "menu/UpgradeSprites.h"

#include <fmt/format.h>

#include <array>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;
using engine::RecordReader;

// The field of each kind's list, in CarUpgrade order.
constexpr std::array<const char*, GameDataManager::kUpgradeKindCount> kListFields = {
    "turboSprites", "wheelSprites",  "armorSprites",  "gunSprites",
    "fuelSprites",  "weightSprites", "engineSprites", "TransmissionSprites",
};

// The member of each kind's list, in CarUpgrade order.
constexpr std::array<std::vector<std::string> UpgradeSprites::*, GameDataManager::kUpgradeKindCount> kLists =
    {
        &UpgradeSprites::turboSprites,  &UpgradeSprites::wheelSprites,        &UpgradeSprites::armorSprites,
        &UpgradeSprites::gunSprites,    &UpgradeSprites::fuelSprites,         &UpgradeSprites::weightSprites,
        &UpgradeSprites::engineSprites, &UpgradeSprites::TransmissionSprites,
};

UpgradeSprites ReadCar(const RecordReader& r) {
    // The names are listed one by one, so a new kind needs its entry here as well as in both
    // tables.
    r.OnlyKnown({kListFields[0], kListFields[1], kListFields[2], kListFields[3], kListFields[4],
                 kListFields[5], kListFields[6], kListFields[7]});
    UpgradeSprites s;
    for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
        const char* field = kListFields[static_cast<std::size_t>(kind)];
        std::vector<std::string> list = r.StringArray(field);
        // Icons past the highest level could never be shown: a sign of a list meant for another kind.
        const auto most =
            static_cast<std::size_t>(GameDataManager::kMaxUpdateLevels[static_cast<std::size_t>(kind)] + 1);
        // Levels count from 0, so a kind whose highest level is 3 may have 4 icons and a fifth is
        // refused. Shorter and empty lists pass.
        if (list.size() > most) {
            r.Fail(field,
                   fmt::format("{} icons for levels 0 to {}: at most {}", list.size(), most - 1, most));
        }
        // kLists holds pointers to members: for kind 2 this assigns s.armorSprites.
        s.*kLists[static_cast<std::size_t>(kind)] = std::move(list);
    }
    return s;
}

UpgradeSprites::Set ReadSet(const RecordReader& r) {
    r.OnlyKnown({"upgradeSprites", "defaultSprites"});
    UpgradeSprites::Set set;
    const std::vector<RecordReader> cars = r.Objects("upgradeSprites");
    // One record per car of the economy record; the content checker holds the two against each other.
    if (cars.empty()) r.Fail("upgradeSprites", "expected one entry per car, found none");
    // Entries are kept in file order, and a car's place in the array is its id, so reordering the
    // file would give cars each other's icons.
    for (const RecordReader& car : cars) set.upgradeSprites.push_back(ReadCar(car));
    set.defaultSprites = r.StringArray("defaultSprites");
    // Unlike a car's lists, this one must have the exact length: element k is the fallback for
    // kind k, so a gap would leave a kind without an icon.
    if (set.defaultSprites.size() != static_cast<std::size_t>(GameDataManager::kUpgradeKindCount)) {
        r.Fail("defaultSprites", fmt::format("expected {} entries (one per upgrade kind), found {}",
                                             GameDataManager::kUpgradeKindCount, set.defaultSprites.size()));
    }
    return set;
}

}  // namespace

// The pointer leads into this object, so it must not be kept longer than the object itself.
const std::vector<std::string>* UpgradeSprites::Sprites(CarUpgrade carUpgrade) const {
    const int kind = static_cast<int>(carUpgrade);
    // Checked while still an int: a negative value turned into size_t would become a huge index.
    if (kind < 0 || kind >= GameDataManager::kUpgradeKindCount) return nullptr;
    return &(this->*kLists[static_cast<std::size_t>(kind)]);
}

std::optional<UpgradeSprites::Set> UpgradeSprites::Parse(std::string_view text, std::string_view source,
                                                         std::string& error) {
    return RecordReader::ParseText(text, source, error, [](const RecordReader& r) { return ReadSet(r); });
}

std::optional<UpgradeSprites::Set> UpgradeSprites::Load(const std::string& relative) {
    std::optional<std::string> text = engine::ContentPath::ReadText(relative);
    if (!text) return std::nullopt;
    std::string error;
    // The relative path doubles as the source name, so the logged error begins with the file it
    // concerns.
    std::optional<Set> set = Parse(*text, relative, error);
    if (!set) engine::Log::Error("{}", error);
    return set;
}

}  // namespace game
