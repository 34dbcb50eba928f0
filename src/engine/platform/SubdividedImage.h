#pragma once
// SubdividedImage: an Image drawn as a grid of small quads instead of one big one. SDL's software
// renderer (headless screenshots, Xvfb) draws a textured triangle that is large both on the screen and
// in its atlas page with wrong texture coordinates (its fixed-point sums overflow); cells of at most
// kCell canvas units keep every triangle well inside what it draws right. The picture is the same as an
// Image's; only simple, unfilled images are split.
#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class SubdividedImage : public Image {
public:
    static constexpr float kCell = 160.0f;  // canvas units

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace engine
