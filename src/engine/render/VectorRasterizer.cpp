#include "engine/render/VectorRasterizer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include "engine/render/PixelFormat.h"

namespace engine {
namespace {
using Contour = VectorRasterizer::Contour;

// Segments for an arc of radius r, so the chord strays at most `tolerance` from it.
int ArcSegments(float radius, float tolerance, float sweepRadians) {
    if (radius <= tolerance) return std::max(3, static_cast<int>(std::ceil(sweepRadians / (kPi / 2))));
    float step = 2.0f * std::acos(1.0f - tolerance / radius);
    int n = static_cast<int>(std::ceil(sweepRadians / std::max(step, 1e-3f)));
    return std::clamp(n, 3, 1024);
}

// Chords lie inside their arc, so a polygon on the true radius is too small by about two thirds of
// the tolerance all round. Vertices on this larger radius give the polygon the arc's own area.
float AreaKeepingScale(float stepRadians) {
    if (stepRadians <= 1e-4f) return 1.0f;
    return std::sqrt(stepRadians / std::sin(stepRadians));
}

Contour EllipseContour(Vec2 center, Vec2 radii, float rotation, float tolerance) {
    int n = std::max(8, ArcSegments(std::max(radii.x, radii.y), tolerance, 2 * kPi));
    const float step = 2 * kPi / static_cast<float>(n);
    const Vec2 r = radii * AreaKeepingScale(step);
    Contour c;
    c.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = step * static_cast<float>(i);
        c.push_back(center + Vec2{r.x * std::cos(a), r.y * std::sin(a)}.Rotated(rotation));
    }
    return c;
}

float SignedArea(const Contour& c) {
    double a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Vec2& p = c[i];
        const Vec2& q = c[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

// Pieces of a stroke all turn the same way, so their non-zero union never cancels where they overlap.
void AddOriented(std::vector<Contour>& out, Contour c) {
    if (c.size() < 3) return;
    if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
    out.push_back(std::move(c));
}

Vec2 LeftNormal(Vec2 d) { return Vec2{-d.y, d.x}.Normalized(); }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

void VectorRasterizer::PixelSize(const VectorArt& art, int maxSide, int& width, int& height) {
    float w = art.size.x * art.pixelsPerUnit, h = art.size.y * art.pixelsPerUnit;
    float longer = std::max(w, h);
    if (longer > static_cast<float>(maxSide)) {
        float k = static_cast<float>(maxSide) / longer;
        w *= k;
        h *= k;
    }
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

void VectorRasterizer::Coverage(const std::vector<Contour>& contours, bool evenOdd, int width, int height,
                                std::vector<float>& coverage) {
    CoverageIn(contours, evenOdd, {0, 0, width, height}, coverage);
}

VectorRasterizer::PixelBox VectorRasterizer::Bounds(const std::vector<Contour>& contours, int width,
                                                    int height) {
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    for (const Contour& c : contours) {
        for (const Vec2& p : c) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
    }
    if (xMin > xMax || yMin > yMax) return {0, 0, 0, 0};
    // A pixel more on every side: a crossing interpolated along an edge may round a hair past the
    // edge's end points, and the last covered pixel is the one after floor(x).
    auto clampTo = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    PixelBox box;
    box.x0 = clampTo(std::floor(xMin) - 1.0f, width);
    box.y0 = clampTo(std::floor(yMin) - 1.0f, height);
    box.x1 = clampTo(std::floor(xMax) + 2.0f, width);
    box.y1 = clampTo(std::ceil(yMax) + 2.0f, height);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return {0, 0, 0, 0};
    return box;
}

void VectorRasterizer::CoverageIn(const std::vector<Contour>& contours, bool evenOdd, PixelBox box,
                                  std::vector<float>& coverage) {
    const int stride = box.Width();
    coverage.assign(static_cast<size_t>(stride) * box.Height(), 0.0f);
    if (box.Empty()) return;
    struct Edge {
        float x0, y0, x1, y1;
        int winding;  // +1 downward, -1 upward
    };
    std::vector<Edge> edges;
    float yMin = 1e30f, yMax = -1e30f;
    for (const Contour& c : contours) {
        for (size_t i = 0, n = c.size(); i < n; ++i) {
            Vec2 p = c[i], q = c[(i + 1) % n];
            if (p.y == q.y) continue;  // horizontal edges add no crossings
            if (p.y < q.y) {
                edges.push_back({p.x, p.y, q.x, q.y, 1});
            } else {
                edges.push_back({q.x, q.y, p.x, p.y, -1});
            }
            yMin = std::min({yMin, p.y, q.y});
            yMax = std::max({yMax, p.y, q.y});
        }
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    struct Crossing {
        float x;
        int winding;
    };
    std::vector<Crossing> crossings;
    // Whole pixels inside a span are summed as a step up where the run starts and down past its end,
    // added up once a row: a wide shape then costs its crossings per sub-row, not its width.
    std::vector<float> runs(static_cast<size_t>(stride) + 1, 0.0f);
    const float weight = 1.0f / kSubRows;
    const float left = static_cast<float>(box.x0), right = static_cast<float>(box.x1);
    // Rows outside the box hold no coverage: the box contains every contour.
    int rowFirst = std::max(box.y0, static_cast<int>(std::floor(yMin)));
    int rowLast = std::min(box.y1 - 1, static_cast<int>(std::ceil(yMax)));
    // The edges the scan line crosses: those whose top it has passed, less those whose bottom it has.
    size_t nextEdge = 0;
    std::vector<const Edge*> active;
    for (int row = rowFirst; row <= rowLast; ++row) {
        float* out = coverage.data() + static_cast<size_t>(row - box.y0) * stride;
        int runFirst = stride, runLast = -1;  // the columns of `runs` this row touched
        for (int sub = 0; sub < kSubRows; ++sub) {
            const float y = static_cast<float>(row) + (static_cast<float>(sub) + 0.5f) * weight;
            while (nextEdge < edges.size() && edges[nextEdge].y0 <= y) active.push_back(&edges[nextEdge++]);
            // Half-open [y0, y1): a shared vertex counts once.
            std::erase_if(active, [y](const Edge* e) { return y >= e->y1; });
            crossings.clear();
            for (const Edge* ed : active) {
                float t = (y - ed->y0) / (ed->y1 - ed->y0);
                crossings.push_back({ed->x0 + (ed->x1 - ed->x0) * t, ed->winding});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int wind = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                wind += crossings[i].winding;
                bool inside = evenOdd ? (wind & 1) != 0 : wind != 0;
                if (!inside) continue;
                // Span [xa, xb): exact area across the row, one sub-row high.
                // The box holds every contour with a pixel to spare, so clamping to it is clamping to
                // the picture; columns are picture columns, stored at x - box.x0.
                float xa = std::clamp(crossings[i].x, left, right);
                float xb = std::clamp(crossings[i + 1].x, left, right);
                if (xb <= xa) continue;
                int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    out[ia - box.x0] += (xb - xa) * weight;
                    continue;
                }
                out[ia - box.x0] += (static_cast<float>(ia + 1) - xa) * weight;
                if (ia + 1 < ib) {
                    runs[static_cast<size_t>(ia + 1 - box.x0)] += weight;
                    runs[static_cast<size_t>(ib - box.x0)] -= weight;
                    runFirst = std::min(runFirst, ia + 1 - box.x0);
                    runLast = std::max(runLast, ib - box.x0);
                }
                if (ib < box.x1) out[ib - box.x0] += (xb - static_cast<float>(ib)) * weight;
            }
        }
        // Steps are multiples of 1/16, so the running sum is exact.
        float running = 0.0f;
        for (int x = runFirst; x <= runLast; ++x) {
            running += runs[static_cast<size_t>(x)];
            runs[static_cast<size_t>(x)] = 0.0f;
            if (x < stride) out[x] += running;
        }
    }
    for (float& c : coverage) c = std::min(c, 1.0f);
}

std::vector<Contour> VectorRasterizer::ShapeOutline(const VectorArt::Shape& shape, float tolerance) {
    using Kind = VectorArt::Shape::Kind;
    switch (shape.kind) {
        case Kind::Polygon:
        case Kind::Path:
            return {shape.points};
        case Kind::Circle:
        case Kind::Ellipse:
            return {EllipseContour(shape.center, shape.radii, shape.rotation, tolerance)};
        case Kind::RoundedRect: {
            const Rect& r = shape.rect;
            const Vec2 c = r.center();
            const float rad = std::min(shape.cornerRadius, std::min(r.width, r.height) * 0.5f);
            Contour out;
            // Corners counter-clockwise from the bottom-right, each an arc of a quarter turn.
            const Vec2 corners[4] = {{r.xMax() - rad, r.yMin() + rad},
                                     {r.xMax() - rad, r.yMax() - rad},
                                     {r.xMin() + rad, r.yMax() - rad},
                                     {r.xMin() + rad, r.yMin() + rad}};
            const float start[4] = {-kPi / 2, 0, kPi / 2, kPi};
            int n = rad > 0 ? ArcSegments(rad, tolerance, kPi / 2) : 0;
            // The arc's end points stay on the straight sides; the points between move out to keep
            // the corner's area.
            const float outer = rad * AreaKeepingScale((kPi / 2) / static_cast<float>(std::max(n, 1)));
            for (int k = 0; k < 4; ++k) {
                if (n == 0) {
                    out.push_back(corners[k]);
                    continue;
                }
                for (int i = 0; i <= n; ++i) {
                    float a = start[k] + (kPi / 2) * static_cast<float>(i) / static_cast<float>(n);
                    float radius = (i == 0 || i == n) ? rad : outer;
                    out.push_back(corners[k] + Vec2{std::cos(a), std::sin(a)} * radius);
                }
            }
            if (shape.rotation != 0.0f) {
                for (Vec2& p : out) p = c + (p - c).Rotated(shape.rotation);
            }
            return {out};
        }
    }
    return {};
}

std::vector<Contour> VectorRasterizer::StrokeContours(const Contour& input, bool closed,
                                                      const VectorArt::Stroke& stroke, float tolerance) {
    // Repeated points would give zero-length segments without a direction.
    Contour line;
    for (const Vec2& p : input) {
        if (line.empty() || (p - line.back()).SqrLength() > 1e-12f) line.push_back(p);
    }
    if (closed && line.size() > 1 && (line.front() - line.back()).SqrLength() <= 1e-12f) line.pop_back();
    std::vector<Contour> out;
    const float hw = stroke.width * 0.5f;
    if (line.size() < 2 || hw <= 0) return out;
    const size_t n = line.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec2 a = line[i], b = line[(i + 1) % n];
        Vec2 nrm = LeftNormal(b - a) * hw;
        AddOriented(out, {a + nrm, b + nrm, b - nrm, a - nrm});
    }
    auto roundPiece = [&](Vec2 p) { AddOriented(out, EllipseContour(p, {hw, hw}, 0, tolerance)); };
    // Joins: the wedge between two segment ends on the outer side of the turn.
    for (size_t i = 0; i < n; ++i) {
        if (!closed && (i == 0 || i == n - 1)) continue;
        Vec2 prev = line[(i + n - 1) % n], p = line[i], next = line[(i + 1) % n];
        Vec2 d1 = (p - prev).Normalized(), d2 = (next - p).Normalized();
        float turn = Cross(d1, d2);
        if (std::fabs(turn) < 1e-6f && Vec2::Dot(d1, d2) > 0) continue;  // straight on
        if (stroke.roundJoins) {
            roundPiece(p);
            continue;
        }
        // Outer side: right of the path for a left turn, left for a right turn.
        float side = turn > 0 ? -1.0f : 1.0f;
        Vec2 o1 = p + LeftNormal(d1) * hw * side;
        Vec2 o2 = p + LeftNormal(d2) * hw * side;
        Vec2 bisector = (LeftNormal(d1) + LeftNormal(d2)) * side;
        float cosHalf = Vec2::Dot(bisector.Normalized(), LeftNormal(d1) * side);
        constexpr float kMiterLimit = 4.0f;  // miters longer than 4 half-widths are cut to a bevel
        if (cosHalf > 1.0f / kMiterLimit) {
            Vec2 tip = p + bisector.Normalized() * (hw / cosHalf);
            AddOriented(out, {p, o1, tip, o2});
        } else {
            AddOriented(out, {p, o1, o2});
        }
    }
    if (!closed && stroke.roundCaps) {
        roundPiece(line.front());
        roundPiece(line.back());
    }
    return out;
}

std::vector<uint32_t> VectorRasterizer::Rasterize(const VectorArt& art, int width, int height) {
    using Kind = VectorArt::Shape::Kind;
    const Rect& vb = art.viewBox;
    const float sx = static_cast<float>(width) / vb.width, sy = static_cast<float>(height) / vb.height;
    // A twentieth of a pixel, in art units: the area-keeping vertices then stray at most ~0.03 px
    // outside a curve, too little to leave a visible speck beyond a rim.
    const float tolerance = 0.05f / std::max(sx, sy);
    auto toPixels = [&](const std::vector<Contour>& in) {
        std::vector<Contour> out = in;
        for (Contour& c : out) {
            for (Vec2& p : c) p = {(p.x - vb.x) * sx, (vb.yMax() - p.y) * sy};
        }
        return out;
    };
    auto artPoint = [&](int px, int py) {
        return Vec2{vb.x + (static_cast<float>(px) + 0.5f) / sx,
                    vb.yMax() - (static_cast<float>(py) + 0.5f) / sy};
    };

    // What each shape paints, in order, as contours in pixels: a fill, then its stroke.
    struct Layer {
        std::vector<Contour> contours;
        bool evenOdd;
        const VectorArt::Paint* paint;
        float opacity;
        PixelBox box;
    };
    std::vector<Layer> layers;
    auto addLayer = [&](std::vector<Contour> contours, bool evenOdd, const VectorArt::Paint& paint,
                        float opacity) {
        const PixelBox box = Bounds(contours, width, height);
        if (!box.Empty()) layers.push_back({std::move(contours), evenOdd, &paint, opacity, box});
    };
    for (const VectorArt::Shape& shape : art.shapes) {
        std::vector<Contour> outline = ShapeOutline(shape, tolerance);
        if (shape.fill.IsVisible()) addLayer(toPixels(outline), shape.evenOdd, shape.fill, shape.opacity);
        if (shape.stroke.paint.IsVisible() && shape.stroke.width > 0) {
            bool closed = shape.kind != Kind::Path || shape.closed;
            std::vector<Contour> pieces;
            for (const Contour& c : outline) {
                auto s = StrokeContours(c, closed, shape.stroke, tolerance);
                pieces.insert(pieces.end(), s.begin(), s.end());
            }
            addLayer(toPixels(pieces), false, shape.stroke.paint, shape.opacity);
        }
    }

    // Premultiplied RGBA accumulation, shapes composited over each other in order.
    std::vector<float> canvas(static_cast<size_t>(width) * height * 4, 0.0f);
    // Rows [rowBegin, rowEnd) of every layer. Each layer touches only the pixels of its own box, so a
    // small shape on a large picture costs what its size costs; bands of rows share nothing.
    auto compositeRows = [&](int rowBegin, int rowEnd) {
        std::vector<float> coverage;
        for (const Layer& layer : layers) {
            PixelBox box = layer.box;
            box.y0 = std::max(box.y0, rowBegin);
            box.y1 = std::min(box.y1, rowEnd);
            if (box.Empty()) continue;
            CoverageIn(layer.contours, layer.evenOdd, box, coverage);
            const VectorArt::Paint& paint = *layer.paint;
            const int stride = box.Width();
            // One colour: no lookup per pixel.
            const bool solid = paint.kind == VectorArt::Paint::Kind::Solid;
            const bool linear = paint.kind == VectorArt::Paint::Kind::Linear && !paint.stops.empty();
            for (int py = box.y0; py < box.y1; ++py) {
                const float* cov = coverage.data() + static_cast<size_t>(py - box.y0) * stride;
                // A gradient's offset steps by the same amount from pixel to pixel along the row.
                float rowOffset = 0.0f, step = 0.0f;
                if (linear) {
                    rowOffset = paint.OffsetAt(artPoint(box.x0, py));
                    step = paint.OffsetAt(artPoint(box.x0 + 1, py)) - rowOffset;
                }
                for (int px = box.x0; px < box.x1; ++px) {
                    const float c0 = cov[px - box.x0];
                    if (c0 <= 0.0f) continue;
                    size_t i = static_cast<size_t>(py) * width + px;
                    const Color c = solid ? paint.color
                                    : linear
                                        ? paint.AtOffset(rowOffset + step * static_cast<float>(px - box.x0))
                                        : paint.At(artPoint(px, py));
                    float a = c.a * layer.opacity * c0;
                    float* d = &canvas[i * 4];
                    d[0] = c.r * a + d[0] * (1 - a);
                    d[1] = c.g * a + d[1] * (1 - a);
                    d[2] = c.b * a + d[2] * (1 - a);
                    d[3] = a + d[3] * (1 - a);
                }
            }
        }
    };
    // A large picture (a background panel, a full-screen picture) is done in bands of rows side by side.
    constexpr int64_t kBandedPixels = 256 * 1024;
    const int bands = static_cast<int64_t>(width) * height < kBandedPixels
                          ? 1
                          : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    auto inBands = [&](auto&& rows) {
        std::vector<std::future<void>> running;
        for (int b = 1; b < bands; ++b)
            running.push_back(
                std::async(std::launch::async, rows, height * b / bands, height * (b + 1) / bands));
        rows(0, height / bands);
        for (std::future<void>& f : running) f.get();
    };
    inBands(compositeRows);

    // Back to straight alpha. Fully transparent pixels take the colour of a covered neighbour, so a
    // filtered edge fades to the shape's colour rather than to black. Each pass reads only pixels known
    // before it, so its bands share nothing they write.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    std::vector<uint8_t> known(static_cast<size_t>(width) * height, 0);
    inBands([&](int rowBegin, int rowEnd) {
        for (size_t i = static_cast<size_t>(rowBegin) * width; i < static_cast<size_t>(rowEnd) * width; ++i) {
            // In place: the canvas's colour channels turn straight, its alpha stays.
            float* d = &canvas[i * 4];
            if (d[3] > 1e-6f) {
                for (int k = 0; k < 3; ++k) d[k] = std::clamp(d[k] / d[3], 0.0f, 1.0f);
                known[i] = 1;
            } else {
                d[0] = d[1] = d[2] = 0.0f;
            }
        }
    });
    std::vector<uint8_t> next;
    for (int pass = 0; pass < 2; ++pass) {
        next = known;
        inBands([&](int rowBegin, int rowEnd) {
            for (int py = rowBegin; py < rowEnd; ++py) {
                for (int px = 0; px < width; ++px) {
                    size_t i = static_cast<size_t>(py) * width + px;
                    if (known[i]) continue;
                    float sum[3] = {0, 0, 0};
                    int count = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            int qx = px + dx, qy = py + dy;
                            if (qx < 0 || qy < 0 || qx >= width || qy >= height) continue;
                            size_t j = static_cast<size_t>(qy) * width + qx;
                            if (!known[j]) continue;
                            for (int k = 0; k < 3; ++k) sum[k] += canvas[j * 4 + k];
                            ++count;
                        }
                    }
                    if (count == 0) continue;
                    for (int k = 0; k < 3; ++k) canvas[i * 4 + k] = sum[k] / static_cast<float>(count);
                    next[i] = 1;
                }
            }
        });
        known.swap(next);
    }
    inBands([&](int rowBegin, int rowEnd) {
        for (size_t i = static_cast<size_t>(rowBegin) * width; i < static_cast<size_t>(rowEnd) * width; ++i)
            pixels[i] = PixelFormat::Pack(
                Color(canvas[i * 4], canvas[i * 4 + 1], canvas[i * 4 + 2], canvas[i * 4 + 3]));
    });
    return pixels;
}

}  // namespace engine
