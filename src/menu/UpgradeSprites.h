#pragma once
// UpgradeSprites: the garage icons of one car, a list per upgrade kind in CarUpgrade order; element n of a
// list is the icon at upgrade level n. The shipped set (content/records/upgrade_sprites.json) holds one
// record per car, by car id, and a default icon per kind for the cars whose list of that kind is empty.
// Read once and never written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameDataManager.h"

namespace game {

// UpgradeSprites: one car's upgrade icons (sprite names under content/art).
class UpgradeSprites {
public:
    // Under the content folder.
    static constexpr const char* kFileName = "records/upgrade_sprites.json";

    std::vector<std::string> turboSprites;
    std::vector<std::string> wheelSprites;
    std::vector<std::string> armorSprites;
    std::vector<std::string> gunSprites;
    std::vector<std::string> fuelSprites;
    std::vector<std::string> weightSprites;
    std::vector<std::string> engineSprites;
    std::vector<std::string> TransmissionSprites;

    // The list of a kind; null for None and values outside Turbo…Transmission.
    const std::vector<std::string>* Sprites(GameDataManager::CarUpgrade carUpgrade) const;

    // The whole file: the per-car records and the default icon of each kind (by kind value).
    struct Set {
        std::vector<UpgradeSprites> upgradeSprites;
        std::vector<std::string> defaultSprites;
    };

    // A list may hold at most one icon per level, 0 up to the kind's highest; `upgradeSprites` needs at
    // least one record and `defaultSprites` one icon per kind. On failure gives nothing and sets error to
    // "SOURCE: FIELD: problem".
    static std::optional<Set> Parse(std::string_view text, std::string_view source, std::string& error);
    // Reads the set under the content folder; a failure is logged (file and field) and gives nothing.
    static std::optional<Set> Load(const std::string& relative = kFileName);
};

}  // namespace game
