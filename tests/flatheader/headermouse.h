// Fixture of the header's mouse tests: a parent that records the header's
// notifications (and may answer them), a header with the items W, X, Y and Z,
// 100 pixels each, and presses, moves and releases sent as real messages.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flatheader/flatheaderctrl.h"

struct HeaderNote {
    UINT code;
    int iItem;
    int nDropState;   // the header's GetDropState while the parent handled it
    std::wstring text; // caption of the item record, when one came with it
    int cxy;
    int iOrder;
};

class HeaderMouseTest : public ::testing::Test {
public:
    static std::vector<HeaderNote> s_notes;
    // The parent's answer; unset, it answers 0.
    static std::function<LRESULT(const HeaderNote&)> s_answer;

protected:
    static constexpr int kWidth = 500; // 100 pixels of empty strip right of Z
    static constexpr int kHeight = 24;
    static constexpr int kMid = kHeight / 2;

    void SetUp() override;
    void TearDown() override;

    void Press(int x, int y = kMid) { Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
    void Move(int x, int y = kMid) { Send(WM_MOUSEMOVE, MK_LBUTTON, x, y); }
    void Release(int x, int y = kMid) { Send(WM_LBUTTONUP, 0, x, y); }
    // The hit test that precedes every real mouse message, at a client point.
    LRESULT HitTest(int x, int y = kMid);
    LRESULT Send(UINT uMsg, WPARAM wParam, int x, int y);

    // The captions in display order ("WXYZ").
    std::wstring Order() const;
    void ResetOrder();
    int ItemWidth(int nItem) const;
    POINT ToScreen(int x, int y) const;
    // A top-level window of this thread with that class (the pop-ups have no parent).
    static HWND ThreadWindow(LPCWSTR pszClass);
    std::vector<HeaderNote> Notes(UINT code) const;
    // The cursor clip when nothing confines the cursor.
    static RECT WholeScreen();

    HWND m_hParent = nullptr;
    CFlatHeaderCtrl m_header;
};

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const RECT& a, const RECT& b)
{
    return !(a == b);
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
