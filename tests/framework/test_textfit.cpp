// Static texts grown to their font at run time, and top-level dialogs placed
// over their owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/dialog.h"
#include "framework/textfit.h"
#include "framework/test_resource.h"
#include "support/testsupport.h"

namespace {

std::wstring TextOf(HWND hWnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

// Measured in the control's font: the extent on one line, or the height of
// the text wrapped within cxWrap.
SIZE Extent(HWND hWnd, const std::wstring& text, int cxWrap = 0)
{
    if (cxWrap <= 0)
        return testsupport::TextExtentInFont(hWnd, text);
    HDC hDC = ::GetDC(hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
    RECT rc{0, 0, cxWrap, 0};
    ::DrawTextW(hDC, text.c_str(), -1, &rc, DT_CALCRECT | DT_WORDBREAK);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    return SIZE{rc.right, rc.bottom};
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Create(IDD_TEST_FIT, nullptr)); }

    // A template rectangle in the dialog's pixels.
    RECT Template(int x, int y, int cx, int cy) const
    {
        RECT rc{x, y, x + cx, y + cy};
        ::MapDialogRect(m_dlg, &rc);
        return rc;
    }
    HWND Item(int nID) const { return m_dlg.GetDlgItem(nID); }

    CDialog m_dlg;
};

TEST_F(TextFitTest, LongTextPushesItsLineAndTheDialogGrows)
{
    const RECT rcClientBefore = m_dlg.GetClientRect();
    const SIZE grow = FitStaticTexts(m_dlg);

    HWND hLabel = Item(IDC_TEST_FIT_LABEL);
    const RECT rcLabel = testsupport::RectInParent(hLabel);
    const SIZE label = Extent(hLabel, TextOf(hLabel));
    const RECT rcLabelTemplate = Template(4, 4, 20, 8);
    EXPECT_EQ(rcLabel.left, rcLabelTemplate.left);
    EXPECT_EQ(rcLabel.top, rcLabelTemplate.top);
    EXPECT_GE(rcLabel.right - rcLabel.left, label.cx);
    EXPECT_GE(rcLabel.bottom - rcLabel.top, label.cy);

    // The next text keeps the template's gap and a space after the label's text.
    const RECT rcNext = testsupport::RectInParent(Item(IDC_TEST_FIT_NEXT));
    const RECT rcNextTemplate = Template(26, 4, 24, 8);
    EXPECT_GE(rcNext.left, rcLabel.left + label.cx + Extent(hLabel, L" ").cx);
    EXPECT_GE(rcNext.left - rcLabel.right, rcNextTemplate.left - rcLabelTemplate.right);
    EXPECT_EQ(rcNext.right - rcNext.left, rcNextTemplate.right - rcNextTemplate.left) << "it fits as it is";

    // The button after it moves along, by the same amount, at its size.
    const RECT rcButton = testsupport::RectInParent(Item(IDC_TEST_FIT_BUTTON));
    const RECT rcButtonTemplate = Template(60, 2, 30, 12);
    EXPECT_EQ(rcButton.left - rcButtonTemplate.left, rcNext.left - rcNextTemplate.left);
    EXPECT_EQ(rcButton.right - rcButton.left, rcButtonTemplate.right - rcButtonTemplate.left);
    EXPECT_EQ(rcButton.top, rcButtonTemplate.top);

    // Lines below stay, a text laid out for several lines only grows down,
    // and a text cut by design stays as it is.
    const RECT rcBelow = testsupport::RectInParent(Item(IDC_TEST_FIT_BELOW));
    const RECT rcBelowTemplate = Template(4, 20, 40, 8);
    EXPECT_TRUE(::EqualRect(&rcBelow, &rcBelowTemplate));
    HWND hWrap = Item(IDC_TEST_FIT_WRAP);
    const RECT rcWrap = testsupport::RectInParent(hWrap);
    const RECT rcWrapTemplate = Template(60, 20, 40, 16);
    EXPECT_EQ(rcWrap.left, rcWrapTemplate.left);
    EXPECT_EQ(rcWrap.right, rcWrapTemplate.right);
    EXPECT_GT(rcWrap.bottom, rcWrapTemplate.bottom);
    EXPECT_GE(rcWrap.bottom - rcWrap.top, Extent(hWrap, TextOf(hWrap), rcWrap.right - rcWrap.left).cy);
    const RECT rcCut = testsupport::RectInParent(Item(IDC_TEST_FIT_CUT));
    const RECT rcCutTemplate = Template(4, 38, 30, 8);
    EXPECT_TRUE(::EqualRect(&rcCut, &rcCutTemplate));

    // The dialog keeps its tightest margins: 20 units right of the wrapped
    // text's column (now the button's), 4 below the lowest control.
    const RECT rcClient = m_dlg.GetClientRect();
    EXPECT_EQ(grow.cx, rcClient.right - rcClientBefore.right);
    EXPECT_EQ(grow.cy, rcClient.bottom - rcClientBefore.bottom);
    // (Dialog units round separately for a position and a size: one pixel.)
    const RECT margins = Template(0, 0, 20, 4);
    EXPECT_NEAR(rcClient.right, std::max(rcButton.right, rcWrap.right) + margins.right, 1);
    EXPECT_NEAR(rcClient.bottom, std::max(rcWrap.bottom, rcCut.bottom) + margins.bottom, 1);
}

TEST_F(TextFitTest, FittingAgainOrFittingWhatFitsChangesNothing)
{
    FitStaticTexts(m_dlg);
    RECT before[6];
    for (int i = 0; i < 6; ++i)
        before[i] = testsupport::RectInParent(Item(IDC_TEST_FIT_LABEL + i));
    const SIZE again = FitStaticTexts(m_dlg);
    EXPECT_EQ(again.cx, 0);
    EXPECT_EQ(again.cy, 0);
    for (int i = 0; i < 6; ++i) {
        const RECT now = testsupport::RectInParent(Item(IDC_TEST_FIT_LABEL + i));
        EXPECT_TRUE(::EqualRect(&now, &before[i])) << i;
    }

    // The bar template's one text fits its box in any font.
    CDialog bar;
    ASSERT_TRUE(bar.Create(IDD_TEST_BAR, m_dlg));
    const RECT rcText = testsupport::RectInParent(bar.GetDlgItem(IDC_TEST_BARSTATIC));
    const SIZE grow = LayOutStaticTexts(bar, SIZE{10, 10});
    EXPECT_GE(grow.cx, 10) << "a child dialog is laid out, never resized";
    const RECT rcTextAfter = testsupport::RectInParent(bar.GetDlgItem(IDC_TEST_BARSTATIC));
    EXPECT_TRUE(::EqualRect(&rcText, &rcTextAfter));
    EXPECT_TRUE(IsStaticTextControl(bar.GetDlgItem(IDC_TEST_BARSTATIC)));
    EXPECT_FALSE(IsStaticTextControl(bar.GetDlgItem(IDC_TEST_BARBUTTON)));
    EXPECT_FALSE(IsStaticTextControl(Item(IDC_TEST_FIT_CUT)));
}

// Centred over the owner, but never pushed out of the owner's work area.
TEST(CenterWindowTest, CentresOverTheOwnerWithinTheWorkArea)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
    HWND hOwner = ::CreateWindowExW(0, L"Static", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hOwner, nullptr);
    const struct {
        RECT owner;
        bool bInside; // the owner's centre leaves room for the whole dialog
    } cases[] = {
        {RECT{mi.rcWork.left + 100, mi.rcWork.top + 80, mi.rcWork.left + 700, mi.rcWork.top + 560}, true},
        {RECT{mi.rcWork.left - 500, mi.rcWork.top - 400, mi.rcWork.left + 100, mi.rcWork.top + 100}, false},
    };
    for (const auto& c : cases) {
        ::SetWindowPos(hOwner, nullptr, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                       c.owner.bottom - c.owner.top, SWP_NOZORDER | SWP_NOACTIVATE);
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST_FIT, hOwner)); // centred once initialised
        const RECT rc = dlg.GetWindowRect();
        if (c.bInside) {
            EXPECT_LE(std::abs((rc.left + rc.right) - (c.owner.left + c.owner.right)), 1);
            EXPECT_LE(std::abs((rc.top + rc.bottom) - (c.owner.top + c.owner.bottom)), 1);
        } else {
            EXPECT_EQ(rc.left, mi.rcWork.left);
            EXPECT_EQ(rc.top, mi.rcWork.top);
        }
    }
    ::DestroyWindow(hOwner);
}

} // namespace
