// DrawDataText: one line of data (a cell text, a caption) drawn as it is.
#pragma once
#include <windows.h>

// Lays the text out in rcText as DrawTextW does with nFlags (alignment,
// vertical centring, ellipsis), but
// - never reads '&' as a mnemonic prefix: folder names and captions are data;
// - lets the ink run up to cxBleed pixels past rcText's left and right edges.
//   A line's ink can reach a pixel past its measured extent (glyph overhangs,
//   glyphs placed at fractional positions: "1,428.599" under Wine), and
//   DrawTextW's own clip at the box would cut that column ("1,428.59(").
//   The caller passes the free margin beside the box.
void DrawDataText(HDC hDC, LPCWSTR pszText, int nLength, const RECT& rcText, int cxBleed, UINT nFlags);
