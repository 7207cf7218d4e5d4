#include "treemap/cushion.h"

#include <algorithm>
#include <cmath>

namespace {

// The light comes from the upper left and mostly from the front, (-1, -2, 10)
// made unit length, as in the paper; y grows downwards on the screen.
constexpr double kLightX = -0.09759;
constexpr double kLightY = -0.19518;
constexpr double kLightZ = 0.97590;
// Ambient and diffuse shares (40 and 215 of 255 in the paper).
constexpr double kAmbient = 40.0 / 255.0;
constexpr double kDiffuse = 215.0 / 255.0;
// A flat surface facing the viewer shows the palette colour itself; slopes
// turned away from the light darken it.
constexpr double kFlatLight = kAmbient + kDiffuse * kLightZ;
constexpr double kThinnest = 1e-6;

void AddRidge1D(double from, double to, double height, double& s1, double& s2)
{
    const double width = to - from;
    if (!(width > kThinnest))
        return;
    s1 += 4 * height * (to + from) / width;
    s2 -= 4 * height / width;
}

} // namespace

void CCushion::AddRidge(const CTileEdges& tile, double height)
{
    AddRidge1D(tile.left, tile.right, height, s1x, s2x);
    AddRidge1D(tile.top, tile.bottom, height, s1y, s2y);
}

void CCushionShader::Shade(const CCushion& cushion, const CPixelBox& box, COLORREF colour, uint32_t* pixels,
                           int stride)
{
    if (box.IsNone() || box.IsEmpty())
        return;
    const int columns = box.right - box.left;
    const int rows = box.bottom - box.top;
    m_normalX.resize(static_cast<size_t>(columns));
    m_normalY.resize(static_cast<size_t>(rows));
    for (int i = 0; i < columns; ++i) {
        const double x = box.left + i + 0.5;
        m_normalX[static_cast<size_t>(i)] = -(2 * cushion.s2x * x + cushion.s1x);
    }
    for (int j = 0; j < rows; ++j) {
        const double y = box.top + j + 0.5;
        m_normalY[static_cast<size_t>(j)] = -(2 * cushion.s2y * y + cushion.s1y);
    }
    // The colour's channels already scaled so that the light factor gives a byte.
    const double red = GetRValue(colour) / kFlatLight;
    const double green = GetGValue(colour) / kFlatLight;
    const double blue = GetBValue(colour) / kFlatLight;
    for (int j = 0; j < rows; ++j) {
        const double ny = m_normalY[static_cast<size_t>(j)];
        const double litY = ny * kLightY + kLightZ;
        const double ny2 = ny * ny + 1;
        uint32_t* row = pixels + static_cast<size_t>(box.top + j) * static_cast<size_t>(stride) + box.left;
        for (int i = 0; i < columns; ++i) {
            const double nx = m_normalX[static_cast<size_t>(i)];
            const double cosine = (nx * kLightX + litY) / std::sqrt(nx * nx + ny2);
            const double light = kAmbient + kDiffuse * std::max(cosine, 0.0);
            const auto channel = [light](double c) {
                return static_cast<uint32_t>(std::min(255.0, c * light + 0.5));
            };
            row[i] = (channel(red) << 16) | (channel(green) << 8) | channel(blue);
        }
    }
}
