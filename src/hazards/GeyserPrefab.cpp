/*
 * Assembles a geyser from one root object holding the vent picture, the hiss and the controlling
 * behaviour. The fountain hangs under the root with the steam nested inside it, and a trigger
 * column beside the fountain does the throwing. The record supplies only the column's height and
 * force; the look of the spray is fixed here.
 */
#include "hazards/GeyserPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "hazards/Geyser.h"
#include "hazards/GeyserZombieKill.h"
#include "hazards/HazardPrefabs.h"

namespace game {

namespace {

using engine::Color;

// Neither spray plays on awake, since the geyser behaviour starts the fountain when it is first
// seen. The order of one above the vent draws the spray in front of it.
engine::ParticleSystem& Spray(engine::SceneObject& o, const char* art) {
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.sprite = engine::SpriteLibrary::Current().Get(art);
    p.playOnAwake = false;
    p.looping = true;
    p.sortingOrder = HazardPrefabs::kGeyserOrder + 1;
    return p;
}

}  // namespace

engine::SceneObject& GeyserPrefab::BuildGeyser(engine::Scene& scene, const GeyserRecord& r,
                                               engine::Vec2 foot) {
    engine::SceneObject& root = scene.CreateObject("Geyser");
    root.layer = HazardPrefabs::kGeyserLayer;
    root.transform().SetPosition({foot, 0.0f});
    HazardPrefabs::Picture(root, kVentArt, HazardPrefabs::kGeyserOrder);
    auto& hiss = root.AddComponent<engine::AudioSource>();
    hiss.SetClip(std::string(kSound));
    hiss.SetLoop(true);
    // The fade-in starts from the current volume, so zero here makes the hiss rise from silence to
    // Geyser::kVolume.
    hiss.SetVolume(0.0f);

    // Water thrown up out of the mouth and falling back around it; steam rising off it.
    engine::SceneObject& mouth = scene.CreateObject("Fountain", &root.transform());
    mouth.layer = root.layer;
    mouth.transform().SetLocalPosition({0.0f, kMouthHeight, 0.0f});
    engine::ParticleSystem& water = Spray(mouth, "fx/water_drop");
    water.emissionRate = 70.0f;
    water.startLifetime = {1.0f, 1.5f};
    water.startSpeed = {8.0f, 11.0f};
    water.startSize = {0.16f, 0.34f};
    water.shapeAngle = 14.0f;
    water.shapeRadius = 0.15f;
    water.gravityModifier = 1.0f;
    // Room for every living drop: 70 a second for at most 1.5 seconds is about 105, so the cap
    // does not thin the fountain.
    water.maxParticles = 160;
    water.startColor = Color{0.85f, 0.95f, 1.0f, 0.95f};
    water.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0.2f});
    engine::SceneObject& steamObject = scene.CreateObject("Steam", &mouth.transform());
    steamObject.layer = root.layer;
    engine::ParticleSystem& steam = Spray(steamObject, "fx/smoke_puff");
    steam.emissionRate = 9.0f;
    steam.startLifetime = {1.6f, 2.4f};
    steam.startSpeed = {2.0f, 3.5f};
    steam.startSize = {0.7f, 1.3f};
    steam.shapeAngle = 30.0f;
    steam.shapeRadius = 0.3f;
    // Slightly negative gravity makes the steam drift upward while the water falls back.
    steam.gravityModifier = -0.05f;
    // At 9 puffs a second living up to 2.4 seconds, about 22 exist at once, below the cap.
    steam.maxParticles = 30;
    steam.startColor = Color{1.0f, 1.0f, 1.0f, 0.55f};
    steam.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 2.0f);
    steam.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});

    auto& geyser = root.AddComponent<Geyser>();
    geyser.particles = water;
    geyser.audioSource = hiss;
    geyser.mainObject = root;

    engine::SceneObject& column = scene.CreateObject("GeyserZombieKill", &root.transform());
    column.layer = root.layer;
    // The box is centred on its object, so it is raised by half its height to stand on the mouth.
    // With a height of 5 the centre is at 0.5 + 2.5 = 3 metres and the column spans 0.5 to 5.5.
    column.transform().SetLocalPosition({0.0f, kMouthHeight + r.columnHeight * 0.5f, 0.0f});
    auto& area = column.AddComponent<engine::BoxCollider>();
    area.SetSize({kColumnWidth, r.columnHeight});
    area.SetTrigger(true);
    column.AddComponent<GeyserZombieKill>().force = r.force;
    return root;
}

}  // namespace game
