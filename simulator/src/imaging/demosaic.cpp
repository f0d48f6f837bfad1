/*
 * Rebuilds RGB8 from a whole 8-bit Bayer mosaic in two ways, and smooths the colour of a finished
 * RGB8 image in place. Both demosaicers find the colour of a sample from the parity of its row and
 * column in the 2x2 tile. The nearest one copies samples within a tile, while the edge-aware one
 * first fills a complete green plane and then derives red and blue from it. The smoothing works
 * from colour differences saved before it writes its first pixel, so its result does not depend on
 * the pixel order. Calls share no state.
 */
#include "imaging/demosaic.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace sim {
namespace {

constexpr uint8_t kGreen = 1;

inline uint8_t Clamp8(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

// Mirror about the border pixel: -1 -> 1, n -> n - 2. Keeps the parity, so the colour pattern
// continues. Valid for offsets up to 2 beyond an image of at least 3; callers index with signed
// 64-bit coordinates so that x - 2 at the left border is -2.
inline uint32_t Mirror(int64_t i, uint32_t n) {
    if (i < 0) return static_cast<uint32_t>(-i);
    // With n = 3 the farthest offset, i = 4, gives 2 * 2 - 4 = 0; a smaller image would give a
    // negative index here. The widening keeps the arithmetic signed.
    if (i >= n) return static_cast<uint32_t>(2 * (static_cast<int64_t>(n) - 1) - i);
    return static_cast<uint32_t>(i);
}

// A rounded quotient for a signed sum over a positive count.
inline int RoundedMean(int sum, int count) {
    // Halves round away from zero on both sides, so positive and negative colour differences are
    // treated alike: 3 over 2 gives 2, and -3 over 2 gives -2.
    return sum >= 0 ? (sum + count / 2) / count : -((-sum + count / 2) / count);
}

}  // namespace

void DemosaicNearest(const uint8_t* mosaic, uint32_t width, uint32_t height, const uint8_t cfa[4], uint8_t* rgb) {
    for (uint32_t y = 0; y < height; ++y) {
        // At the end of an odd size the tile moves inward: for height 5, row 4 uses rows 3 and 4.
        // Such a tile starts at an odd row, so the colours below are looked up by absolute
        // coordinates, not by the position in the tile.
        const uint32_t ty = (y & ~1u) + 1 < height ? (y & ~1u) : height - 2;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t tx = (x & ~1u) + 1 < width ? (x & ~1u) : width - 2;
            uint8_t* out = rgb + 3 * (static_cast<size_t>(y) * width + x);
            bool have[3] = {false, false, false};
            // The pixel's own row first, so that green comes from it.
            const uint32_t rowsInOrder[2] = {y, y == ty ? ty + 1 : ty};
            for (uint32_t row : rowsInOrder) {
                for (uint32_t column = tx; column < tx + 2; ++column) {
                    const uint8_t colour = cfa[(row & 1u) * 2u + (column & 1u)];
                    // The first sample found of a colour wins, so the tile's second green, in the
                    // other row, is ignored.
                    if (have[colour]) continue;
                    out[colour] = mosaic[static_cast<size_t>(row) * width + column];
                    have[colour] = true;
                }
            }
            const uint8_t own = cfa[(y & 1u) * 2u + (x & 1u)];
            out[own] = mosaic[static_cast<size_t>(y) * width + x];
        }
    }
}

void DemosaicEdgeAware(const uint8_t* mosaic, uint32_t width, uint32_t height, const uint8_t cfa[4], uint8_t* rgb) {
    auto at = [&](int64_t x, int64_t y) -> int {
        return mosaic[static_cast<size_t>(Mirror(y, height)) * width + Mirror(x, width)];
    };
    auto colourAt = [&](int64_t x, int64_t y) { return cfa[(Mirror(y, height) & 1u) * 2u + (Mirror(x, width) & 1u)]; };

    // Pass 1: the green plane.
    std::vector<uint8_t> green(static_cast<size_t>(width) * height);
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            const int c = at(x, y);
            if (colourAt(x, y) == kGreen) {
                green[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(c);
                continue;
            }
            // Beside a red or blue pixel lie greens, and two steps away lie samples of its own
            // colour; the second differences below rely on that.
            const int left = at(x - 1, y), right = at(x + 1, y), up = at(x, y - 1), down = at(x, y + 1);
            const int secondH = 2 * c - at(x - 2, y) - at(x + 2, y);
            const int secondV = 2 * c - at(x, y - 2) - at(x, y + 2);
            const int gradientH = std::abs(left - right) + std::abs(secondH);
            const int gradientV = std::abs(up - down) + std::abs(secondV);
            // Example: c = 100, both greens 80 and both own-colour samples 90 give secondH = 20
            // and fourH = 340, so green becomes 85, the mean of 80 raised by 5.
            const int fourH = 2 * (left + right) + secondH;  // 4 x the horizontal estimate
            const int fourV = 2 * (up + down) + secondV;
            const int four = gradientH < gradientV ? fourH : gradientV < gradientH ? fourV : (fourH + fourV) / 2;
            // The correction can carry the estimate below 0 or above 255, so both ends are limited
            // before narrowing.
            green[static_cast<size_t>(y) * width + x] = Clamp8(four >= 0 ? (four + 2) / 4 : 0);
        }
    }
    auto greenAt = [&](int64_t x, int64_t y) -> int {
        return green[static_cast<size_t>(Mirror(y, height)) * width + Mirror(x, width)];
    };

    // Pass 2: red and blue from the colour differences around each pixel.
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            uint8_t* out = rgb + 3 * (static_cast<size_t>(y) * width + x);
            const int g = greenAt(x, y);
            const uint8_t own = colourAt(x, y);
            int sum[3] = {0, 0, 0};
            int count[3] = {0, 0, 0};
            // In a regular Bayer tile a green pixel finds two reds and two blues here, and a red
            // pixel four blues on its diagonals.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const uint8_t colour = colourAt(x + dx, y + dy);
                    if (colour == kGreen) continue;
                    // This reads green in the rows above and below, so pass 1 must have finished
                    // the whole plane.
                    sum[colour] += at(x + dx, y + dy) -
                                   greenAt(x + dx, y + dy);
                    ++count[colour];
                }
            }
            out[kGreen] = static_cast<uint8_t>(g);
            for (int colour : {0, 2}) {
                if (colour == own) {
                    out[colour] = static_cast<uint8_t>(at(x, y));
                } else {
                    // With no sample of the colour around, the pixel takes its green value, which
                    // also avoids a division by zero.
                    out[colour] = count[colour] == 0 ? static_cast<uint8_t>(g)
                                                     : Clamp8(g + RoundedMean(sum[colour], count[colour]));
                }
            }
        }
    }
}

void SmoothColourDifferences(uint8_t* rgb, uint32_t width, uint32_t height) {
    const size_t pixels = static_cast<size_t>(width) * height;
    // A difference runs from -255 to 255 and needs a signed type wider than 8 bits.
    std::vector<int16_t> difference(2 * pixels);  // R - G, then B - G
    for (size_t i = 0; i < pixels; ++i) {
        difference[i] = static_cast<int16_t>(rgb[3 * i] - rgb[3 * i + 1]);
        difference[pixels + i] = static_cast<int16_t>(rgb[3 * i + 2] - rgb[3 * i + 1]);
    }
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            int16_t window[2][9];
            int n = 0;
            for (int64_t dy = -1; dy <= 1; ++dy) {
                // Repeating the border pixel keeps nine entries in every window, even in an image
                // of one pixel.
                const int64_t row = y + dy < 0 ? 0 : y + dy >= height ? height - 1 : y + dy;
                for (int64_t dx = -1; dx <= 1; ++dx, ++n) {
                    const int64_t column = x + dx < 0 ? 0 : x + dx >= width ? width - 1 : x + dx;
                    const size_t at = static_cast<size_t>(row) * width + static_cast<size_t>(column);
                    window[0][n] = difference[at];
                    window[1][n] = difference[pixels + at];
                }
            }
            // Only the fifth smallest of the nine values has to be in place, so a full sort is not
            // needed.
            std::nth_element(window[0], window[0] + 4, window[0] + 9);
            std::nth_element(window[1], window[1] + 4, window[1] + 9);
            uint8_t* out = rgb + 3 * (static_cast<size_t>(y) * width + static_cast<size_t>(x));
            const int g = out[1];
            out[0] = Clamp8(g + window[0][4]);
            out[2] = Clamp8(g + window[1][4]);
        }
    }
}

}  // namespace sim
