#pragma once
// SubdividedImage: an Image drawn as a grid of smaller quads instead of one big one. SDL's software
// renderer (headless screenshots, Xvfb) draws a textured triangle that is large both on the screen and
// in its atlas page with wrong texture coordinates (its fixed-point sums overflow); cells of about kCell
// canvas units keep every triangle well inside what it draws right. The picture is the same as an
// Image's; only simple, unfilled images are split.
#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class SubdividedImage : public Image {
public:
    // Canvas units. A cell of 240 covers whole screen pixels at the usual canvas scales (2/3 at 720p, 1 at
    // 1080p, 4/3, 2), so an image of whole cells shows no seams where neighbouring cells meet.
    static constexpr float kCell = 240.0f;

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace engine
