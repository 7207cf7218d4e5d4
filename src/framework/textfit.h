// Static texts that fit their font. A dialog template gives every control its
// size in dialog units, which fit the text exactly only in the font and at the
// resolution the template was drawn with; another font, DPI or system draws
// wider, and a static that is too small wraps its text onto a line it has no
// room for, or clips it. These measure the texts at run time instead.
#pragma once
#include <windows.h>

// TRUE for a static control that draws its window text as text (left, centred,
// right, simple, no word wrap), not a picture, frame or owner-drawn control,
// and does not shorten its text with an ellipsis by design.
BOOL IsStaticTextControl(HWND hWnd);

// The size hStatic's window text needs in the control's own font, on one line
// and with the control's own prefix and tab handling.
SIZE MeasureStaticText(HWND hStatic);

// Grows every static text of hDlg (its direct children) that is too small for
// its text. A grown text pushes the controls after it on its line to the
// right, keeping the template's distance to them and at least the width of a
// space between its text and the next control; those push theirs in turn.
// A static whose template holds several lines keeps its width and grows
// downwards. hDlg itself keeps its size. Returns the client size hDlg needs:
// sizeDesigned (the client size its layout was made for), or more where the
// controls need it to keep the layout's tightest right and bottom margins.
SIZE LayOutStaticTexts(HWND hDlg, SIZE sizeDesigned);

// LayOutStaticTexts for a dialog at the size its template gave it, then hDlg
// grows by what its client area lacks. Returns how much it grew.
SIZE FitStaticTexts(HWND hDlg);
