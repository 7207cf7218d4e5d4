// The image lists of a toolbar, made from one bitmap strip of equal images.
// Toolbar strips are drawn on the classic button face, silver (192, 192, 192):
// that colour becomes the lists' mask, so the toolbar's own background (a
// white rebar, a themed bar) shows around every glyph instead of a grey tile.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/dpi.h"
#include "framework/handles.h"

constexpr COLORREF TOOLBAR_IMAGE_BACKGROUND = RGB(192, 192, 192);

struct CToolBarImages {
    CImageList normal;
    CImageList disabled; // the same glyphs, greyed
};

// The colour a glyph pixel of colour cr takes in the disabled image: a grey
// between dark and light grey that keeps the brightness order of the glyph's
// colours. A glyph pixel whose grey is the mask colour is shifted off it.
COLORREF GreyedImageColor(COLORREF cr);

// Of the sizes a strip is drawn at (percent of its 96-DPI size, 100 among
// them), the one nearest the DPI's own scale; a tie goes to the larger, which
// fills its button rather than leaving a rim. 100 when there is no other.
int NearestImageScale(CDpi dpi, const std::vector<int>& percents);

// Cuts hStrip into images of sizeImage (the strip's width / sizeImage.cx of
// them, at least one) and fills both lists, masked on crBackground. FALSE
// when the strip cannot be read or holds no whole image.
BOOL MakeToolBarImages(HBITMAP hStrip, SIZE sizeImage, COLORREF crBackground, CToolBarImages& images);
