// libFuzzer target for level files (content/levels/*.json): the level reader, then the readers of the
// placed zombies and spawner groups, as the level scene and the content check call them. A level that
// reads must write back (ToJson) to text that reads again to the same level.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/SpawnerRecord.h"
#include "hazards/ZombieRecord.h"
#include "run/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::optional<game::LevelFile> level = fuzz::ReadRecord(game::LevelFile::Parse, text);
        if (!level) return;
        const std::string written = level->ToJson();
        std::string again;
        std::optional<game::LevelFile> reread = game::LevelFile::Parse(written, "fuzz", again);
        fuzz::Require(reread.has_value(), "a level that read does not read again from its own text");
        fuzz::Require(reread->ToJson() == written, "a level's text changes when read and written again");

        constexpr game::Zombie::ZombieType kKinds[] = {
            game::Zombie::ZombieType::Small, game::Zombie::ZombieType::Big, game::Zombie::ZombieType::Large,
            game::Zombie::ZombieType::Boss};
        for (const game::LevelFile::Object& o : level->objects) {
            std::string objectError;
            if (o.kind == game::HazardPrefabs::kSpawnerKind)
                game::SpawnerRecord::Read(o.settings, objectError);
            for (game::Zombie::ZombieType kind : kKinds) {
                if (o.kind == game::ZombieRecord::ObjectKind(kind))
                    game::ZombieRecord::Read(kind, o.settings, objectError);
            }
        }
    });
    return 0;
}
