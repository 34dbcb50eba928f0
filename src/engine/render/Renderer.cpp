/*
 * Registers each renderer with its own scene's WorldRenderer on Awake.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void Renderer::Awake() { WorldRenderer::For(gameObject().scene()).Register(*this); }

}  // namespace engine
