#pragma once
// DistanceBarLayout: where the HUD's distance bar puts a level's three sections: the section-end markers
// in proportion to the sections' lengths, the share of the bar the current section takes and the fill it
// starts from, and the best distance's marker on it. Numbers only; LevelUIController applies them.
#include <cstddef>
#include <vector>

namespace game {

class GameData;

struct DistanceBarLayout {
    std::vector<float> tentX;    // section-end markers, canvas units from the bar's left end
    float sectionLength = 0.0f;  // metres of the current section
    float startFill = 0.0f;      // 0–1 of the bar, where the current section starts
    float sectionShare = 0.0f;   // 0–1 of the bar the current section spans
    float bestFromStart = 0.0f;  // canvas units from the section's start to the best distance

    // Section `section` (1–3) of `level` on a bar `barWidth` canvas units wide with `tents` markers, the best
    // run of the section having reached `bestDistance` metres. A section out of 1–3 spans nothing and keeps
    // `previousStartFill`.
    static DistanceBarLayout For(const GameData& data, int level, int section, float barWidth, size_t tents,
                                 float previousStartFill, float bestDistance);
};

}  // namespace game
