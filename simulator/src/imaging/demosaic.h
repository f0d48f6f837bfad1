// Demosaicing qualities besides the converter's row-by-row bilinear one, and the Bayer filter, over
// a whole 8-bit mosaic. `cfa` gives the colours (0 R, 1 G, 2 B) of the 2x2 tile at the top left,
// row by row; `rgb` receives width x height RGB8 triples. Images narrower or lower than the
// filters' windows are the caller's to route to bilinear (each function states its minimum).
#pragma once

#include <cstdint>

namespace sim {

// Each missing colour from the pixel of that colour in the pixel's 2x2 tile (for green the one in
// the pixel's own row); tiles start at even coordinates, the last one moved inward for an odd size.
// Needs width and height of at least 2.
void DemosaicNearest(const uint8_t* mosaic, uint32_t width, uint32_t height, const uint8_t cfa[4], uint8_t* rgb);

// Edge-aware: green at a red or blue pixel is interpolated along the direction (horizontal or
// vertical) with the smaller gradient, corrected by the second difference of the pixel's own colour
// (both directions averaged when they tie); red and blue are then the pixel's green plus the mean
// colour difference (red or blue minus green) of the 3x3 neighbours of that colour. Outside the
// image the mosaic is mirrored about its border pixels, which keeps the colour pattern. Needs width
// and height of at least 3.
void DemosaicEdgeAware(const uint8_t* mosaic, uint32_t width, uint32_t height, const uint8_t cfa[4], uint8_t* rgb);

// The Bayer filter: the colour differences R - G and B - G of an RGB8 image are replaced by their
// median over the 3x3 neighbourhood (borders clamped), green is kept. That removes most of the
// false colour and zipper that demosaicing leaves along sharp edges, at no cost to the luminance.
void SmoothColourDifferences(uint8_t* rgb, uint32_t width, uint32_t height);

}  // namespace sim
