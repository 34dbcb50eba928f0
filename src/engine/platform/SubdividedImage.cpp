/*
 * Lets Image build its mesh, then replaces a lone quad with a grid over the same rectangle,
 * interpolating texture coordinates linearly and giving every cell vertex 0's colour. Any other
 * mesh stays as Image made it.
 */
#include "engine/platform/SubdividedImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SubdividedImage::Populate(UiMesh& mesh, const UiDrawContext& context) {
    Image::Populate(mesh, context);
    // One quad, as UiMesh::AddQuad lays it out: vertex 0 at the bottom-left corner, 2 at the top-right.
    if (mesh.Vertices().size() != 4 || mesh.Indices().size() != 6 || mesh.Runs().size() != 1) return;
    // Copies, not references, because Clear empties the mesh before the grid is built from them.
    const UiMesh::Vertex lo = mesh.Vertices()[0], hi = mesh.Vertices()[2];
    const UiTexture texture = mesh.Runs()[0].texture;
    const Vec2 size = hi.position - lo.position;
    // The small subtraction stops rounding noise from adding a cell: 480 units give 2 columns, 500
    // give 3, and zero still gives 1.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::fabs(size.x) / kCell - 1e-3f)));
    const int rows = std::max(1, static_cast<int>(std::ceil(std::fabs(size.y) / kCell - 1e-3f)));
    if (columns == 1 && rows == 1) return;
    mesh.Clear();
    mesh.SetTexture(texture);
    auto at = [&](int column, int row, Vec2& position, Vec2& uv) {
        float tx = static_cast<float>(column) / static_cast<float>(columns);
        float ty = static_cast<float>(row) / static_cast<float>(rows);
        position = {lo.position.x + size.x * tx, lo.position.y + size.y * ty};
        uv = {lo.uv.x + (hi.uv.x - lo.uv.x) * tx, lo.uv.y + (hi.uv.y - lo.uv.y) * ty};
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Vec2 p0, uv0, p1, uv1;
            at(column, row, p0, uv0);
            at(column + 1, row + 1, p1, uv1);
            mesh.AddQuad(p0, p1, lo.color, uv0, uv1);
        }
    }
}

}  // namespace engine
