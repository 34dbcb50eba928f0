#pragma once
// ObjectPlacer: puts the objects of one section by the rules of its level's generator settings. Ground
// rules walk the section `spacing` apart; jump rules hang their objects over the jumps' landings; before
// rules stand theirs a little before objects of another kind (a geyser in a zombie's way); gully rules dig
// a gully into flat ground for their object to bridge. Nothing stands on a jump's ramp or landing or in a
// gully (nor within 3 m of a jump), on ground steeper than its rule allows, or where its rule wants room
// that earlier objects take; such a spot moves the object on a metre at a time.
//
// The gullies are dug into the ground line before the level's chunks, markers and scenery are made, with
// random numbers of their own, so that the rest of a level comes out as it did before it had any.
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "levelgen/LevelRandom.h"
#include "levelgen/LevelgenConfig.h"
#include "run/LevelFile.h"

namespace game {

class TerrainProfile;

// ObjectPlacer: the placed objects of one generated section.
class ObjectPlacer {
public:
    // A jump of the section: its lip (x and height) and where its landing ends.
    struct Jump {
        double lip = 0.0;
        double lipHeight = 0.0;
        double landingEnd = 0.0;
    };
    // Spans of x that no object may cover (the jumps with their clearance).
    using Spans = std::vector<std::pair<double, double>>;

    ObjectPlacer(const LevelgenConfig& config, int section, double xStart, double xFinish, Spans keepClear,
                 std::vector<Jump> jumps);

    // Digs the gully rules' gullies into the ground line (metres, x ascending) and keeps their objects.
    void DigGullies(std::vector<engine::Vec2>& line);
    // Every rule's objects, in the order of the rules; draws from `random` as the rules go.
    std::vector<LevelFile::Object> Place(const TerrainProfile& ground, LevelRandom& random);

private:
    bool Applies(const LevelgenConfig::ObjectRule& rule) const;
    // No span to keep clear meets [x, x + width] and the ground under it is no steeper than the rule allows.
    bool Fits(const TerrainProfile& ground, double x, const LevelgenConfig::ObjectRule& rule) const;
    // No object placed so far (but `except`) stands within the rule's clearance around [x, x + width].
    bool Clear(double x, const LevelgenConfig::ObjectRule& rule,
               const LevelFile::Object* except = nullptr) const;
    void PlaceOnGround(const TerrainProfile& ground, LevelRandom& random,
                       const LevelgenConfig::ObjectRule& rule);
    void PlaceOverJumps(LevelRandom& random, const LevelgenConfig::ObjectRule& rule);
    void PlaceBefore(const TerrainProfile& ground, LevelRandom& random,
                     const LevelgenConfig::ObjectRule& rule);
    void Add(const LevelgenConfig::ObjectRule& rule, engine::Vec2 position, float rotation = 0.0f);

    const LevelgenConfig& config;
    int section;
    double xStart, xFinish;
    Spans keepClear;
    std::vector<Jump> jumps;
    std::vector<bool> jumpTaken;
    // The gully rules' objects by rule index, made when the gullies were dug.
    std::vector<std::vector<LevelFile::Object>> gullyObjects;
    std::vector<LevelFile::Object> placed;
};

}  // namespace game
