/*
 * Paints rectangle, ellipse and line outlines into 8-bit images by testing pixel centres against
 * the outline and blending those the stroke covers. The ShapeOf overloads bring the SDK's records
 * into one OverlayShape, OverlayExtension keeps such shapes for a handle behind its mutex, and
 * BurnOverlays takes a copy of the list and passes each shape to DrawShape in the order of adding.
 * DrawShape settles format and colour first, cuts the shape's box to the image with PixelSpan, and
 * then leaves the writing to a Painter that does no bounds check of its own.
 */
#include "imaging/overlays.h"

#include <algorithm>
#include <cmath>

#include "QuorixSimStatus.h"

namespace sim {

namespace {

// NaN is handled apart because clamp would hand it through, and rounding it to a byte later has no
// defined result. Infinities clamp to 0 or 1.
float Unit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// The pixel indices [first, last] of an image side of `size` pixels within [low, high]; false when
// the span misses the image. Works on doubles first, so that no coordinate overflows an integer.
bool PixelSpan(double low, double high, uint32_t size, int64_t& first, int64_t& last) {
    // Needs size > 0, which DrawShape has checked. For a size of 10, the span [-0.5, 2.5] rounds
    // inwards to pixels 0 to 2, while [3.2, 3.8] lies between two centres, becomes 4 > 3 and is
    // refused.
    const double lastPixel = static_cast<double>(size) - 1;
    low = std::ceil(low);
    high = std::floor(high);
    if (!(low <= high) || high < 0 || low > lastPixel) return false;
    // The casts come after the comparisons with the image's range, so the values converted are
    // known to fit.
    first = low < 0 ? 0 : static_cast<int64_t>(low);
    last = high > lastPixel ? static_cast<int64_t>(lastPixel) : static_cast<int64_t>(high);
    return first <= last;
}

// Target image and colour in ready-to-write form, so the pixel loop does no format decisions
// beyond Mono8 or colour. Blend trusts its caller to pass coordinates inside the image.
struct Painter {
    uint8_t* pixels;
    uint32_t width;
    uint32_t pixelBytes;
    uint32_t redAt, blueAt;  // byte positions within a pixel (Mono8: both 0)
    uint8_t colour[3];       // red, green, blue (Mono8: luma in [0])
    float alpha;

    void Blend(int64_t x, int64_t y) const {
        // The product is formed in 64 bits, since width * y * pixelBytes can exceed 32 bits in a
        // large image.
        uint8_t* p = pixels + (static_cast<uint64_t>(y) * width + static_cast<uint64_t>(x)) * pixelBytes;
        if (pixelBytes == 1) {
            p[0] = Mix(p[0], colour[0]);
            return;
        }
        p[redAt] = Mix(p[redAt], colour[0]);
        p[1] = Mix(p[1], colour[1]);
        p[blueAt] = Mix(p[blueAt], colour[2]);
    }
    uint8_t Mix(uint8_t old, uint8_t value) const {
        // With alpha in [0, 1] the result stays between the two byte values, so the cast loses
        // nothing: old 100, value 200, alpha 0.25 gives 75 + 50 = 125.
        return static_cast<uint8_t>(std::lround(old * (1.0f - alpha) + value * alpha));
    }
};

// Projects the point onto the line through a and b and clamps t to the segment, so beyond an end
// the distance is taken to that end point and strokes get round caps. A segment of no length keeps
// t = 0 and acts as a single point.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Distance of a point from the ellipse's outline, along the ray from the centre (exact for circles).
double EllipseDistance(double dx, double dy, double rx, double ry) {
    // This also keeps zero radii out of the divisions below.
    if (rx <= 0 || ry <= 0) return SegmentDistance(dx, dy, -rx, -ry, rx, ry);  // a flat ellipse is a line
    const double rho = std::sqrt(dx * dx + dy * dy);
    // The centre has no direction, and rho / scaled would be 0 / 0; the nearest outline point is
    // the end of the shorter axis.
    if (rho == 0) return std::min(rx, ry);
    // scaled is 1 on the outline. With radii 4 and 2, the point (6, 0) has rho 6 and scaled 1.5,
    // so the radius is 4 and the distance 2.
    const double scaled = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    const double radius = rho / scaled;  // the ellipse's radius in this direction
    return std::fabs(rho - radius);
}

}  // namespace

OverlayShape ShapeOf(const QX_RECTANGLE_INFO& r) {
    OverlayShape s;
    s.kind = OverlayShape::kRectangle;
    s.x0 = r.fLeft, s.y0 = r.fTop, s.x1 = r.fRight, s.y1 = r.fBottom;
    s.red = r.stColor.fR, s.green = r.stColor.fG, s.blue = r.stColor.fB, s.alpha = r.stColor.fAlpha;
    s.lineWidth = r.nLineWidth;
    return s;
}

OverlayShape ShapeOf(const QX_CIRCLE_INFO& c) {
    OverlayShape s;
    s.kind = OverlayShape::kEllipse;
    // x1 and y1 carry radii here, not a corner; DrawShape tells them apart by kind.
    s.x0 = c.stCenterPoint.fX, s.y0 = c.stCenterPoint.fY, s.x1 = c.fR1, s.y1 = c.fR2;
    s.red = c.stColor.fR, s.green = c.stColor.fG, s.blue = c.stColor.fB, s.alpha = c.stColor.fAlpha;
    s.lineWidth = c.nLineWidth;
    return s;
}

OverlayShape ShapeOf(const QX_LINE_INFO& l) {
    OverlayShape s;
    s.kind = OverlayShape::kLine;
    s.x0 = l.stStartPoint.fX, s.y0 = l.stStartPoint.fY, s.x1 = l.stEndPoint.fX, s.y1 = l.stEndPoint.fY;
    s.red = l.stColor.fR, s.green = l.stColor.fG, s.blue = l.stColor.fB, s.alpha = l.stColor.fAlpha;
    s.lineWidth = l.nLineWidth;
    return s;
}

void DrawShape(const OverlayShape& shape, uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pixelType) {
    if (pixels == nullptr || width == 0 || height == 0 || shape.lineWidth == 0) return;
    // Starts as RGB8; the switch below changes only what differs for the other formats.
    Painter painter{pixels, width, 3, 0, 2, {0, 0, 0}, Unit(shape.alpha)};
    const float red = Unit(shape.red), green = Unit(shape.green), blue = Unit(shape.blue);
    switch (pixelType) {
        case QX_GVSP_PIX_RGB8_PACKED: break;
        case QX_GVSP_PIX_BGR8_PACKED: painter.redAt = 2, painter.blueAt = 0; break;
        case QX_GVSP_PIX_MONO8: painter.pixelBytes = 1; break;
        default: return;
    }
    if (painter.alpha == 0) return;
    if (painter.pixelBytes == 1) {
        // The luma is computed once here and blended like a single channel: pure red gives 255 *
        // 0.299 = 76.2, stored as 76.
        painter.colour[0] = static_cast<uint8_t>(std::lround(255.0 * (0.299 * red + 0.587 * green + 0.114 * blue)));
    } else {
        painter.colour[0] = static_cast<uint8_t>(std::lround(red * 255.0f));
        painter.colour[1] = static_cast<uint8_t>(std::lround(green * 255.0f));
        painter.colour[2] = static_cast<uint8_t>(std::lround(blue * 255.0f));
    }
    const double x0 = shape.x0, y0 = shape.y0, x1 = shape.x1, y1 = shape.y1;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    const double half = shape.lineWidth / 2.0;

    // The shape's bounding box, grown by half the stroke, cut to the image: nothing outside the
    // image is ever visited.
    double left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
    if (shape.kind == OverlayShape::kEllipse) {
        // Radii count by their size, so a negative one draws the same ellipse as its positive
        // value.
        left = x0 - std::fabs(x1), right = x0 + std::fabs(x1), top = y0 - std::fabs(y1), bottom = y0 + std::fabs(y1);
    }
    int64_t xFirst, xLast, yFirst, yLast;
    if (!PixelSpan(left - half, right + half, width, xFirst, xLast) ||
        !PixelSpan(top - half, bottom + half, height, yFirst, yLast)) {
        return;
    }
    for (int64_t y = yFirst; y <= yLast; ++y) {
        for (int64_t x = xFirst; x <= xLast; ++x) {
            const double px = static_cast<double>(x), py = static_cast<double>(y);
            bool paint = false;
            switch (shape.kind) {
                case OverlayShape::kRectangle: {
                    // The stroke spans [edge - w/2, edge + w/2) across each edge: exactly w pixels.
                    const bool outer = px >= left - half && px < right + half && py >= top - half && py < bottom + half;
                    // With edges at 10 and 20 and width 1, outer is [9.5, 20.5) and inner [10.5,
                    // 19.5), which leaves columns 10 and 20. A stroke as wide as the rectangle
                    // empties inner and fills the shape.
                    const bool inner = px >= left + half && px < right - half && py >= top + half && py < bottom - half;
                    paint = outer && !inner;
                    break;
                }
                case OverlayShape::kEllipse:
                    paint = EllipseDistance(px - x0, py - y0, std::fabs(x1), std::fabs(y1)) < half;
                    break;
                default:
                    paint = SegmentDistance(px, py, x0, y0, x1, y1) < half;
                    break;
            }
            // Each pixel is visited once per shape, so a translucent stroke is not blended twice
            // at a rectangle's corners.
            if (paint) painter.Blend(x, y);
        }
    }
}

int32_t OverlayExtension::Add(const OverlayShape& shape) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Comes before the limit check, so a full list can still be cleared.
    if (shape.lineWidth == 0) {
        shapes_.clear();
        return QXSIM_OK;
    }
    if (shapes_.size() >= kMaxOverlayShapes) return QXSIM_E_RESOURCE;
    shapes_.push_back(shape);
    return QXSIM_OK;
}

// Returns a copy so that drawing runs without the lock and an Add in the meantime cannot disturb
// the loop.
std::vector<OverlayShape> OverlayExtension::Shapes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shapes_;
}

void OverlayExtension::OnClose(Handle&) {
    std::lock_guard<std::mutex> lock(mutex_);
    shapes_.clear();
}

void BurnOverlays(Handle& handle, uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pixelType) {
    OverlayExtension* overlays = handle.FindExtension<OverlayExtension>();
    if (overlays == nullptr) return;
    for (const OverlayShape& shape : overlays->Shapes()) DrawShape(shape, pixels, width, height, pixelType);
}

}  // namespace sim
