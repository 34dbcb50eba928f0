/*
 * Fills one section with objects in two passes. DigGullies first lowers points of the ground line,
 * stores the bridging objects by rule index and adds each gully to the spans kept clear. Place
 * then runs the rules in config order on the ground it is given, and each placed object joins one
 * shared list. Later rules read that list for clearance and for targets to stand before, so rule
 * order affects the result. DigGullies has to come before Place, which takes over the stored
 * objects.
 */
#include "levelgen/ObjectPlacer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonText.h"
#include "run/TerrainProfile.h"

namespace game {

namespace {

using engine::JsonText;
using engine::Vec2;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadToDeg = 180.0 / kPi;
// The gullies' random numbers: the level's own seed, mixed apart from the one that shapes the ground.
constexpr unsigned long long kGullySalt = 0x6a09e667f3bcc909ull;
// Metres kept free of other objects around a gully, as around a jump.
constexpr double kGullyClearance = 3.0;
// A bridging beam's picture is this thick; its top lies level with the gully's rims.
constexpr double kBeamThickness = 0.36;

Vec2 Rounded(double x, double y) {
    return {static_cast<float>(JsonText::Round(x, 2)), static_cast<float>(JsonText::Round(y, 2))};
}

}  // namespace

// The config is held by reference and must outlive the placer. jumpTaken is sized from this->jumps
// because the parameter has already been moved from, which relies on jumps being declared before
// jumpTaken.
ObjectPlacer::ObjectPlacer(const LevelgenConfig& config, int section, double xStart, double xFinish,
                           Spans keepClear, std::vector<Jump> jumps)
    : config(config),
      section(section),
      xStart(xStart),
      xFinish(xFinish),
      keepClear(std::move(keepClear)),
      jumps(std::move(jumps)),
      jumpTaken(this->jumps.size(), false),
      gullyObjects(config.objects.size()) {}

bool ObjectPlacer::Applies(const LevelgenConfig::ObjectRule& rule) const {
    return rule.sections.empty() ||
           std::find(rule.sections.begin(), rule.sections.end(), section) != rule.sections.end();
}

bool ObjectPlacer::Fits(const TerrainProfile& ground, double x,
                        const LevelgenConfig::ObjectRule& rule) const {
    // Touching counts as overlap: with a span of 50 to 60 and a width of 4, both x = 46 and x = 60
    // are refused.
    for (const auto& [x0, x1] : keepClear) {
        if (x + rule.width >= x0 && x <= x1) return false;
    }
    // Samples the slope every metre and, through the min, exactly at the far end: x = 10 with
    // width 2.5 checks 10, 11, 12 and 12.5. Zero width checks x alone.
    for (double at = x;; at = std::min(at + 1.0, x + rule.width)) {
        const double steep = std::atan(std::fabs(ground.SlopeAt(static_cast<float>(at)))) * kRadToDeg;
        if (steep > rule.maxSlope) return false;
        if (at >= x + rule.width) return true;
    }
}

bool ObjectPlacer::Clear(double x, const LevelgenConfig::ObjectRule& rule,
                         const LevelFile::Object* except) const {
    // Without this exit, a rule with no clearance would still be refused wherever an earlier
    // object's x lies within its width.
    if (rule.clear.x <= 0.0f && rule.clear.y <= 0.0f) return true;
    const double from = x - rule.clear.x, to = x + rule.width + rule.clear.y;
    for (const LevelFile::Object& o : placed) {
        // Compared by address, so except must point into placed itself, not at a copy.
        if (&o == except) continue;
        if (o.position.x >= from && o.position.x <= to) return false;
    }
    return true;
}

void ObjectPlacer::Add(const LevelgenConfig::ObjectRule& rule, Vec2 position, float rotation) {
    LevelFile::Object item;
    item.kind = rule.kind;
    item.position = position;
    item.rotation = rotation;
    item.settings = rule.settings;
    placed.push_back(std::move(item));
}

void ObjectPlacer::DigGullies(std::vector<Vec2>& line) {
    LevelRandom random(config.seed * 1000003ull + static_cast<unsigned long long>(section) + kGullySalt);
    for (size_t r = 0; r < config.objects.size(); ++r) {
        const LevelgenConfig::ObjectRule& rule = config.objects[r];
        if (rule.place != LevelgenConfig::Place::Gully || !Applies(rule)) continue;
        const double last = xFinish - rule.beforeFinish - rule.width;
        for (double x = xStart + rule.fromStart; x <= last;
             x += random.Range(rule.spacing.x, rule.spacing.y)) {
            // Rebuilt for every gully, since the previous one changed the line.
            const TerrainProfile ground(line);
            while (x <= last && !Fits(ground, x, rule)) x += 1.0;
            if (x > last) break;
            const double x1 = x + rule.width;
            // The rim heights are read before the loop below moves any points.
            const double y0 = ground.HeightAt(static_cast<float>(x)),
                         y1 = ground.HeightAt(static_cast<float>(x1));
            // A cosine trough from rim to rim, deepest in the middle.
            for (Vec2& p : line) {
                if (p.x <= x || p.x >= x1) continue;
                const double u = (p.x - x) / rule.width;
                // Subtracting from each point's own height keeps any tilt between the rims. With
                // depth 2 the drop is 0 at the rims, 1 a quarter of the way across and 2 in the
                // middle.
                p = Rounded(p.x, p.y - rule.depth * 0.5 * (1.0 - std::cos(2.0 * kPi * u)));
            }
            // The beam lies from rim to rim, its top level with them.
            const double angle = std::atan2(y1 - y0, rule.width);
            // Half the thickness is measured square to the beam, so dividing by the cosine gives
            // the vertical offset. Level rims at 10 put the middle at 9.82.
            const double mid = (y0 + y1) * 0.5 - kBeamThickness * 0.5 / std::cos(angle);
            LevelFile::Object item;
            item.kind = rule.kind;
            item.position = Rounded(x + rule.width * 0.5, mid + rule.height);
            item.rotation = static_cast<float>(JsonText::Round(angle * kRadToDeg, 3));
            item.settings = rule.settings;
            gullyObjects[r].push_back(std::move(item));
            // Keeps later gullies and ground objects off this one: a gully from 100 to 108 blocks
            // 97 to 111.
            keepClear.emplace_back(x - kGullyClearance, x1 + kGullyClearance);
        }
    }
}

void ObjectPlacer::PlaceOnGround(const TerrainProfile& ground, LevelRandom& random,
                                 const LevelgenConfig::ObjectRule& rule) {
    const double last = xFinish - rule.beforeFinish - rule.width;
    // The spacing counts from where the last object ended up, after any moving on, and runs from x
    // to x without adding the width.
    for (double x = xStart + rule.fromStart; x <= last; x += random.Range(rule.spacing.x, rule.spacing.y)) {
        while (x <= last && !(Fits(ground, x, rule) && Clear(x, rule))) x += 1.0;
        if (x > last) break;
        Add(rule, Rounded(x, ground.HeightAt(static_cast<float>(x)) + rule.height));
    }
}

// Fits is not asked here, as it would refuse the spans kept clear around the jumps.
void ObjectPlacer::PlaceOverJumps(LevelRandom& random, const LevelgenConfig::ObjectRule& rule) {
    double previous = -1e9;
    for (size_t j = 0; j < jumps.size(); ++j) {
        const Jump& jump = jumps[j];
        // Both random calls come before the tests, so a skipped jump uses the same draws as a
        // filled one.
        const bool taken = random.Chance(rule.chance);
        const double x = jump.lip + random.Range(rule.along.x, rule.along.y);
        if (!taken || jumpTaken[j] || x < xStart + rule.fromStart || x > xFinish - rule.beforeFinish)
            continue;
        if (x > jump.landingEnd || x - previous < rule.spacing.x) continue;
        jumpTaken[j] = true;
        previous = x;
        Add(rule, Rounded(x, jump.lipHeight + rule.height));
    }
}

void ObjectPlacer::PlaceBefore(const TerrainProfile& ground, LevelRandom& random,
                               const LevelgenConfig::ObjectRule& rule) {
    // Indices stay valid when Add makes placed grow, where pointers might not. Collecting them
    // first also keeps this rule's own objects from becoming targets.
    std::vector<size_t> targets;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].kind == rule.of) targets.push_back(i);
    }
    // Several rules may have placed this kind, so the list need not ascend in x, which the spacing
    // check against previous relies on.
    std::stable_sort(targets.begin(), targets.end(),
                     [&](size_t a, size_t b) { return placed[a].position.x < placed[b].position.x; });
    double previous = -1e9;
    for (size_t t : targets) {
        const bool taken = random.Chance(rule.chance);
        const double x = placed[t].position.x - random.Range(rule.along.x, rule.along.y);
        if (!taken || x < xStart + rule.fromStart || x > xFinish - rule.beforeFinish - rule.width) continue;
        // A spot that fails is dropped, not moved on. The target is exempt from the clearance
        // check because it may stand inside that range.
        if (x - previous < rule.spacing.x || !Fits(ground, x, rule) || !Clear(x, rule, &placed[t])) continue;
        previous = x;
        Add(rule, Rounded(x, ground.HeightAt(static_cast<float>(x)) + rule.height));
    }
}

std::vector<LevelFile::Object> ObjectPlacer::Place(const TerrainProfile& ground, LevelRandom& random) {
    for (size_t r = 0; r < config.objects.size(); ++r) {
        const LevelgenConfig::ObjectRule& rule = config.objects[r];
        if (!Applies(rule)) continue;
        switch (rule.place) {
            case LevelgenConfig::Place::Ground:
                PlaceOnGround(ground, random, rule);
                break;
            case LevelgenConfig::Place::Jump:
                PlaceOverJumps(random, rule);
                break;
            case LevelgenConfig::Place::Before:
                PlaceBefore(ground, random, rule);
                break;
            case LevelgenConfig::Place::Gully:
                // Joining the list at the rule's own turn lets later rules stand objects before
                // these.
                for (LevelFile::Object& o : gullyObjects[r]) placed.push_back(std::move(o));
                break;
        }
    }
    // Moves the list out, so Place is meant to be called once per placer.
    return std::move(placed);
}

}  // namespace game
