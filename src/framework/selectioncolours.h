// The colours of a selection in a control that does not have the focus: the
// list and the tree keep their selected rows in sight in them, as Explorer
// does, so that one can tell what is open while working in another pane.
#pragma once
#include <windows.h>

struct CSelectionColours {
    COLORREF crBack;
    COLORREF crText;
};

// The button face with the button text, as Explorer draws an inactive
// selection, when the colour scheme sets that face apart from the window's
// background. Where the two are all but the same (the light schemes of
// today, in which the face is off-white), the highlight colour one third
// mixed into the window's background, with the window's text.
CSelectionColours InactiveSelectionColours();
