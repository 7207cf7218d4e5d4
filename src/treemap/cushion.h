// Cushion shading (van Wijk and van de Wetering, 1999): every tile adds a
// parabolic ridge over its own extent, in both directions, to the surface of
// its parent; the surface of a file's tile is then the sum of one ridge per
// nesting level, and lit with ambient and diffuse light it shows the nesting
// without a single border line.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "treemap/pixelbox.h"
#include "treemap/squarify.h"

// z(x, y) = s2x x^2 + s1x x + s2y y^2 + s1y y, in pixel coordinates.
struct CCushion {
    double s1x = 0, s2x = 0, s1y = 0, s2y = 0;

    // Adds a ridge of the given height over tile: zero on its edges, highest
    // at its middle. A side thinner than a millionth of a pixel gets none: it
    // covers at most one pixel centre, and its ridge would be too steep for a
    // double.
    void AddRidge(const CTileEdges& tile, double height);
};

// Renders cushions into a pixel buffer; keeps its scratch rows between tiles
// so that a map of a million files allocates nothing per tile.
class CCushionShader {
public:
    // Fills box with colour (a COLORREF, 0x00BBGGRR) lit as the surface at
    // each pixel centre; pixels: top-down rows of stride pixels, 0x00RRGGBB.
    void Shade(const CCushion& cushion, const CPixelBox& box, COLORREF colour, uint32_t* pixels, int stride);

private:
    std::vector<double> m_normalX; // by column of the box: -dz/dx
    std::vector<double> m_normalY; // by row of the box: -dz/dy
};
