/*
 * Assembles beams from engine objects and components and wires the references their behaviours
 * work through. BuildBrokenBeam lays the whole beam out first, because the spawner's place is
 * derived from the segment width that layout yields. BuildBeamPiece makes what
 * BrokenBeam::CrateBeamParts later takes from the pool: a kinematic segment with inactive shards,
 * which BrokenBeamCrate switches on when it bursts. Both use the same segment picture, so the
 * pieces line up with the segments they replace.
 */
#include "hazards/BeamPrefabs.h"

#include <fmt/format.h>

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/BrokenBeam.h"
#include "hazards/BrokenBeamCrate.h"
#include "hazards/BrokenBeamShard.h"
#include "hazards/BrokenBeamSpawner.h"
#include "hazards/HazardPrefabs.h"
#include "run/TerrainProfile.h"

namespace game {

namespace {

using engine::Vec2;

// A segment's shards and their centres, metres from the segment's centre, as the art draws them.
struct Shard {
    const char* art;
    Vec2 offset;
};
// The order here becomes the order of brokenBeamShards, which the recorded poses are matched to by
// index.
constexpr std::array<Shard, 4> kShards{{{"obstacles/beam_shard1", {-0.275f, 0.015f}},
                                        {"obstacles/beam_shard2", {-0.015f, -0.09f}},
                                        {"obstacles/beam_shard3", {0.245f, -0.015f}},
                                        {"obstacles/beam_shard4", {0.03f, 0.12f}}}};
// A shard's box is smaller than its picture: the pictures overlap at their broken edges.
constexpr float kShardShapeShare = 0.7f;

}  // namespace

engine::SceneObject& BeamPrefabs::BuildBrokenBeam(engine::Scene& scene, const BrokenBeamRecord& r,
                                                  Vec2 centre, const TerrainProfile* ground) {
    engine::SceneObject& o = scene.CreateObject("BrokenBeam");
    o.layer = HazardPrefabs::kObstacleLayer;
    o.transform().SetPosition({centre, 0.0f});
    auto& picture = HazardPrefabs::Picture(o, kSegmentArt, HazardPrefabs::kBeamOrder);
    // The segment's own picture is only measured, never drawn.
    engine::SceneObject& segmentObject = scene.CreateObject("Segment", &o.transform());
    auto& segment = HazardPrefabs::Picture(segmentObject, kSegmentArt, HazardPrefabs::kBeamOrder);
    segment.SetEnabled(false);
    auto& box = o.AddComponent<engine::BoxCollider>();
    auto& beam = o.AddComponent<BrokenBeam>();
    beam.spriteRenderer = picture;
    beam.obj = segment;
    beam.boxCollider = box;
    beam.breakForce = r.breakForce;
    beam.brakeAll = r.brakeAll;
    beam.beamParts = r.parts;
    // Needs obj, boxCollider and beamParts set first; it sizes the picture and box and fills
    // spriteWidth, which the spawner's place below reads. Without a segment sprite spriteWidth
    // stays 0, and the distance is then measured from the beam's centre.
    beam.OnBeamPartsCountChange();

    // Left edge of the beam: with 8 segments of 1 m centred on x = 100 it is 96, so a
    // triggerBefore of 20 puts the spawner at 76.
    const float firstX = centre.x - beam.spriteWidth * static_cast<float>(r.parts) * 0.5f;
    const float x = firstX - r.triggerBefore;
    const float groundY = ground && !ground->Empty() ? ground->HeightAt(x) : centre.y;
    engine::SceneObject& s = scene.CreateObject("BrokenBeamSpawner");
    // The area is lifted by a quarter of its height, so part of it reaches below the ground line:
    // a height of 40 spans from 10 below to 30 above.
    s.transform().SetPosition({x, groundY + r.triggerSize.y * 0.25f, 0.0f});
    auto& area = s.AddComponent<engine::BoxCollider>();
    area.SetSize(r.triggerSize);
    area.SetTrigger(true);
    auto& spawner = s.AddComponent<BrokenBeamSpawner>();
    spawner.boxCollider = area;
    spawner.brokenBeam = beam;
    return o;
}

engine::SceneObject& BeamPrefabs::BuildBeamPiece(engine::Scene& scene, engine::Transform* parent) {
    engine::SceneObject& o = scene.CreateObject("BrokenBeamPiece", parent);
    o.layer = HazardPrefabs::kObstacleLayer;
    auto& picture = HazardPrefabs::Picture(o, kSegmentArt, HazardPrefabs::kBeamOrder);
    auto& body = o.AddComponent<engine::Body>();
    // Kinematic, so gravity leaves it hanging until BrokenBeamCrate::Fall makes it dynamic.
    body.SetBodyType(engine::BodyType::Kinematic);
    auto& box = o.AddComponent<engine::BoxCollider>();
    const Vec2 size = picture.sprite ? picture.sprite->size : Vec2{1.0f, 0.36f};
    // Only the width shrinks: a 1 m segment gets a 0.98 m box, which leaves 2 cm between
    // neighbours.
    box.SetSize({size.x * kPieceShapeShare, size.y});
    auto& audio = o.AddComponent<engine::AudioSource>();
    auto& piece = o.AddComponent<BrokenBeamCrate>();
    piece.spriteRenderer = picture;
    piece.rb2D = body;
    piece.boxColl2D = box;
    piece.audioSource = audio;
    piece.audiClips = {"beam_fall", "beam_burst"};
    for (size_t i = 0; i < kShards.size(); ++i) {
        engine::SceneObject& s = scene.CreateObject(fmt::format("BeamShard{}", i + 1), &o.transform());
        s.layer = HazardPrefabs::kDebrisLayer;
        // BrokenBeamCrate::Start records this local pose and later puts the shard back to it.
        s.transform().SetLocalPosition({kShards[i].offset, 0.0f});
        auto& shardPicture = HazardPrefabs::Picture(s, kShards[i].art, HazardPrefabs::kBeamOrder + 1);
        auto& shardBody = s.AddComponent<engine::Body>();
        auto& shardBox = s.AddComponent<engine::BoxCollider>();
        shardBox.SetSize((shardPicture.sprite ? shardPicture.sprite->size : Vec2{0.5f, 0.3f}) *
                         kShardShapeShare);
        auto& shard = s.AddComponent<BrokenBeamShard>();
        shard.beamCrate = piece;
        shard.spriteRenderer = shardPicture;
        shard.rb2D = shardBody;
        piece.brokenBeamShards.emplace_back(shard);
        s.SetActive(false);
    }
    return o;
}

engine::Prefab BeamPrefabs::BeamPiecePrefab() {
    return [](engine::Scene& scene, engine::Transform* parent) -> engine::SceneObject& {
        return BuildBeamPiece(scene, parent);
    };
}

}  // namespace game
