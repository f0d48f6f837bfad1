// Overlays drawn for a handle (QX_CC_DrawRect, QX_CC_DrawCircle, QX_CC_DrawLines): the shapes a
// handle keeps, and their drawing into an RGB8, BGR8 or Mono8 image. docs/simulator.md,
// "Overlays", has the conventions:
//   - coordinates in pixels of the converted image, x to the right, y down, (0, 0) the centre of
//     the top-left pixel; a rectangle's edges are the centres of its outermost pixels;
//   - a stroke covers the pixels whose centre lies within half the line width of the outline (a
//     width of 1 gives one-pixel lines);
//   - colour components and alpha from 0 to 1 (values outside are clamped); a pixel becomes
//     old * (1 - alpha) + colour * alpha; Mono8 takes the colour's BT.601 luma;
//   - a shape with line width 0 draws nothing and clears the handle's shapes.
// Drawing only ever touches pixels inside the image, whatever the shape.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "QuorixSDK.h"
#include "core/handles.h"

namespace sim {

constexpr size_t kMaxOverlayShapes = 1024;

struct OverlayShape {
    enum Kind : uint8_t { kRectangle, kEllipse, kLine } kind = kRectangle;
    // Rectangle: x0 left, y0 top, x1 right, y1 bottom. Ellipse: centre (x0, y0), radii (x1, y1).
    // Line: from (x0, y0) to (x1, y1).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float red = 0, green = 0, blue = 0, alpha = 0;
    uint32_t lineWidth = 1;
};

OverlayShape ShapeOf(const QX_RECTANGLE_INFO& rectangle);
OverlayShape ShapeOf(const QX_CIRCLE_INFO& circle);
OverlayShape ShapeOf(const QX_LINE_INFO& line);

// Draws one shape into a width x height image of RGB8, BGR8 or Mono8 pixels (rows unpadded);
// other formats are left alone. Shapes with a coordinate that is not a finite number draw nothing.
void DrawShape(const OverlayShape& shape, uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pixelType);

// The shapes of one handle, in drawing order.
class OverlayExtension : public HandleExtension {
public:
    // Adds a shape, or clears them all for a line width of 0. QXSIM_E_RESOURCE once the handle
    // holds kMaxOverlayShapes.
    int32_t Add(const OverlayShape& shape);
    std::vector<OverlayShape> Shapes() const;
    void OnClose(Handle&) override;

private:
    mutable std::mutex mutex_;
    std::vector<OverlayShape> shapes_;
};

// Burns the handle's shapes into one of its converted images (nothing when it has none).
void BurnOverlays(Handle& handle, uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pixelType);

}  // namespace sim
