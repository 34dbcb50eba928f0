/*
 * Turns metres into canvas units with one scale for the whole level, lays the markers out as a
 * running sum of section lengths, and derives the current section's span, start and best marker
 * from them.
 */
#include "level/ui/DistanceBarLayout.h"

#include "state/GameData.h"

namespace game {

DistanceBarLayout DistanceBarLayout::For(const GameData& data, int level, int section, float barWidth,
                                         size_t tents, float previousStartFill, float bestDistance) {
    DistanceBarLayout bar;
    // The bar shows the level's three sections in proportion to their lengths.
    const float levelDistance = data.GetLevelDistance(level);
    // A level without length gets scale 0, which puts every marker at 0 instead of dividing by
    // zero.
    const float unitsPerMetre = levelDistance > 0.0f ? barWidth / levelDistance : 0.0f;
    bar.tentX.assign(tents, 0.0f);
    for (size_t i = 0; i < tents; ++i) {
        const float previous = i == 0 ? 0.0f : bar.tentX[i - 1];
        // Sections count from 1, markers from 0. Sections of 100, 200 and 300 m on a 600-unit bar
        // put the markers at 100, 300 and 600.
        bar.tentX[i] = previous + unitsPerMetre * data.GetSectionDistance(level, static_cast<int>(i) + 1);
    }
    bar.sectionLength = data.GetSectionDistance(level, section);

    // The span of the current section on the bar, and where it starts.
    auto tent = [&](size_t i) { return i < bar.tentX.size() ? bar.tentX[i] : 0.0f; };
    float span = 0.0f;
    bar.startFill = previousStartFill;
    if (section == 1) {
        span = tent(0);
        bar.startFill = 0.0f;
    } else if (section == 2) {
        // In that example section 2 spans 200 units and starts at 100 / 600 of the bar.
        span = tent(1) - tent(0);
        bar.startFill = barWidth > 0.0f ? tent(0) / barWidth : 0.0f;
    } else if (section == 3) {
        span = tent(2) - tent(1);
        bar.startFill = barWidth > 0.0f ? tent(1) / barWidth : 0.0f;
    }
    bar.sectionShare = barWidth > 0.0f ? span / barWidth : 0.0f;
    const float perMetre = bar.sectionLength > 0.0f ? span / bar.sectionLength : 0.0f;
    bar.bestFromStart = perMetre * bestDistance;
    return bar;
}

}  // namespace game
