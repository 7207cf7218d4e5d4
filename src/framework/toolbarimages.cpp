/*
 * Builds a toolbar's normal and disabled image lists from one bitmap strip. MakeToolBarImages
 * reads the strip as top-down 32-bit pixels. It makes a greyed copy in which each pixel other than
 * the background goes through GreyedImageColor. Each pixel array is then turned back into a DIB
 * section and added, masked on the background colour, to a new image list. NearestImageScale is
 * separate: it picks which drawn size of a strip to load for a DPI.
 */
#include "framework/toolbarimages.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

BITMAPINFO TopDown32(int cx, int cy)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// 0x00RRGGBB, as 32-bit DIBs hold them.
uint32_t ToPixel(COLORREF cr)
{
    // COLORREF keeps red in the low byte and a DIB pixel keeps blue there: RGB(255, 0, 0) is
    // 0x0000FF as a COLORREF and 0xFF0000 as a pixel.
    return (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
}

COLORREF ToColor(uint32_t px)
{
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

BOOL ReadPixels(HBITMAP hBitmap, int cx, int cy, std::vector<uint32_t>& pixels)
{
    pixels.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
    BITMAPINFO bmi = TopDown32(cx, cy);
    CMemDC dc(::CreateCompatibleDC(nullptr));
    // GetDIBits returns the number of rows it copied; anything short of cy counts as failure.
    return dc && ::GetDIBits(dc.Get(), hBitmap, 0, static_cast<UINT>(cy), pixels.data(), &bmi,
                             DIB_RGB_COLORS) == cy;
}

CBitmap MakeBitmap(const std::vector<uint32_t>& pixels, int cx, int cy)
{
    BITMAPINFO bmi = TopDown32(cx, cy);
    void* pBits = nullptr;
    CBitmap bitmap(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (bitmap && pBits)
        std::memcpy(pBits, pixels.data(), pixels.size() * sizeof(uint32_t));
    return bitmap;
}

// Adds the strip's images to a new list; the list masks crBackground out.
CImageList MakeList(const std::vector<uint32_t>& pixels, int cxStrip, int cy, SIZE sizeImage,
                    int nImages, COLORREF crBackground)
{
    // 24-bit colour: the strip has no alpha, so only the mask may hide a pixel.
    CImageList list(::ImageList_Create(sizeImage.cx, sizeImage.cy, ILC_COLOR24 | ILC_MASK, nImages, 0));
    CBitmap bitmap = MakeBitmap(pixels, cxStrip, cy);
    if (!list || !bitmap || ::ImageList_AddMasked(list.Get(), bitmap.Get(), crBackground) < 0)
        return CImageList();
    return list;
}

} // namespace

int NearestImageScale(CDpi dpi, const std::vector<int>& percents)
{
    // Example: with nWanted 150 and percents {125, 175}, 125 replaces the starting 100 (distance
    // 25 against 50), then 175 ties at 25 and wins as the larger; zero and negative entries are
    // skipped, and 100 stays a candidate even when the list lacks it.
    const int nWanted = dpi.Get() * 100 / CDpi::kDesign;
    int nBest = 100;
    for (const int n : percents) {
        const int d = n > nWanted ? n - nWanted : nWanted - n;
        const int dBest = nBest > nWanted ? nBest - nWanted : nWanted - nBest;
        if (n > 0 && (d < dBest || (d == dBest && n > nBest)))
            nBest = n;
    }
    return nBest;
}

COLORREF GreyedImageColor(COLORREF cr)
{
    const int luma = (GetRValue(cr) * 30 + GetGValue(cr) * 59 + GetBValue(cr) * 11) / 100;
    // Dark glyphs become mid grey, light ones almost white: faded, yet visible.
    const BYTE grey = static_cast<BYTE>(96 + luma * 9 / 16);
    return RGB(grey, grey, grey);
}

BOOL MakeToolBarImages(HBITMAP hStrip, SIZE sizeImage, COLORREF crBackground, CToolBarImages& images)
{
    BITMAP bm{};
    if (!hStrip || !::GetObjectW(hStrip, sizeof(bm), &bm) || sizeImage.cx <= 0 || sizeImage.cy <= 0)
        return FALSE;
    const int cx = bm.bmWidth, cy = bm.bmHeight;
    const int nImages = cx / sizeImage.cx;
    if (nImages <= 0 || cy < sizeImage.cy)
        return FALSE;
    std::vector<uint32_t> pixels;
    if (!ReadPixels(hStrip, cx, cy, pixels))
        return FALSE;

    const uint32_t background = ToPixel(crBackground);
    std::vector<uint32_t> greyed(pixels);
    for (uint32_t& px : greyed) {
        px &= 0xFFFFFF;
        if (px != background) {
            // Luma runs 0 to 255, so the grey runs 96 to 239; luma 171 gives 96 + 1539 / 16 = 192,
            // the default silver mask, which the check below moves to 191.
            px = ToPixel(GreyedImageColor(ToColor(px)));
            // A glyph pixel must not turn into the mask colour and vanish.
            if (px == background)
                px = ToPixel(RGB(191, 191, 191));
        }
    }

    CImageList normal = MakeList(pixels, cx, cy, sizeImage, nImages, crBackground);
    CImageList disabled = MakeList(greyed, cx, cy, sizeImage, nImages, crBackground);
    // Both lists are built before either is stored, so on failure images keeps the lists it had.
    if (!normal || !disabled)
        return FALSE;
    images.normal = std::move(normal);
    images.disabled = std::move(disabled);
    return TRUE;
}
