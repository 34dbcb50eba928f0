#pragma once
// Envelope: the level of an attack-hold-decay-sustain-release envelope at a time after the note began.
#include "engine/audio/SynthRecipe.h"

namespace engine {

class Envelope {
public:
    Envelope(const SynthEnvelope& shape, float gate);

    // Seconds from the note's start until the level is back at 0.
    float Length() const { return length; }
    // 0..1 at `t` seconds after the start.
    float At(float t) const;

private:
    // Level while the gate is open (before any release).
    float Open(float t) const;

    SynthEnvelope shape;
    float gate;      // seconds the note is held
    float length;
    float releaseFrom;  // level when the gate closes
};

}  // namespace engine
