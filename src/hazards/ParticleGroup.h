#pragma once
// ParticleGroup: an effect made of several particle systems (a blast's flash, fire, smoke and debris; a
// geyser's water and steam) is started and stopped through its main system: the others sit below it.
namespace engine {
class ParticleSystem;
}

namespace game {

// ParticleGroup: plays or stops a particle system and every system under its object.
class ParticleGroup {
public:
    static void Play(engine::ParticleSystem* main);  // not owning; null does nothing
    static void Stop(engine::ParticleSystem* main);
};

}  // namespace game
