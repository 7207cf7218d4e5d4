// In-place editing of a list created with cell focus: what starts the editor
// and with which text, what ends it and whether the text is stored, the
// parent's veto and its own editor, the "..." button, and the edited cell
// going away while the editor is still open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reportctrl/reportedit.h"
#include "reportctrl/reportfixture.h"
#include "support/testsupport.h"

namespace {

// Fixture for every edit test: the list has cell focus, the parent window is shown, and five rows
// hold the texts "abc", "def", "ghi", "jkl" and "mno", so row indexes 0 to 4 and those texts are
// what the tests check against.
class ReportEditTest : public ReportWindowTest {
protected:
    // Without cell focus no cell can be focused, and the list opens no editor at all (see the
    // keyboard tests).
    DWORD ListStyle() const override { return RCS_CELLFOCUS; }

    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // The keyboard focus needs a shown top-level window.
        ::ShowWindow(m_hParent, SW_SHOW);
        // Rows are appended in order, so row 0 is "abc" and row 2 is "ghi"; every row is added
        // with the same second argument.
        for (LPCWSTR name : {L"abc", L"def", L"ghi", L"jkl", L"mno"})
            AddRow(name, 1);
    }

    // A press in the label of the cell at (row, header position).
    void PressCell(int nRow, int nPos, UINT nKeys = 0)
    {
        // RCIR_BOUNDS gives the whole cell; an ASSERT failure here returns only from this helper,
        // so callers go on with no press sent.
        RECT rc{};
        ASSERT_TRUE(m_list.GetRowRect(nRow, nPos, rc, RCIR_BOUNDS));
        // The press lands 10 pixels inside the cell's left edge, at its vertical middle; nKeys
        // adds modifier flags such as MK_CONTROL to MK_LBUTTON.
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, MAKELPARAM(rc.left + 10, (rc.top + rc.bottom) / 2));
    }
    // A key and its character, as typing reaches the list.
    void Type(UINT vk, wchar_t ch, bool bCtrl = false)
    {
        // The key-down comes first, with Ctrl held when asked, and then the character, in the same
        // order a real key sends them.
        Key(vk, bCtrl);
        // An lParam of 1 is a repeat count of one.
        m_list.SendMessage(WM_CHAR, ch, 1);
    }
    // Null whenever no edit is in progress; the tests use it both as "is an editor open" and as
    // the window to talk to.
    HWND Editor() const { return m_list.GetEditWnd(); }
    std::wstring EditorText() const
    {
        // Texts up to 1023 characters fit; longer ones would come back cut short, and no test
        // reads one that long from here.
        wchar_t sz[1024] = {};
        ::GetWindowTextW(Editor(), sz, 1024);
        return sz;
    }
    std::pair<int, int> EditorSel() const
    {
        // EM_GETSEL writes the start and end through the two pointers; the pair is compared with
        // the expected caret or selection.
        DWORD nStart = 0, nEnd = 0;
        ::SendMessageW(Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
        return {static_cast<int>(nStart), static_cast<int>(nEnd)};
    }
    // A key the editor ends with (Tab, Enter, Escape), through the application's loop.
    void EndWith(UINT vk)
    {
        ::PostMessageW(Editor(), WM_KEYDOWN, vk, 1);
        // The key was posted, not sent, so it is handled only here; when this returns the editor
        // has acted on it and may be gone.
        PumpLikeTheApp();
    }
    // Windows inside the list besides its header.
    int ExtraChildren()
    {
        // The bool adds 0 or 1, so only the in-place editor and its button are counted; 0 means
        // nothing of an edit is left in the list.
        int n = 0;
        for (HWND h = ::GetWindow(m_list.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            n += h != m_list.GetHeaderCtrl()->m_hWnd;
        return n;
    }
    RECT ClientRectOf(HWND hWnd) const
    {
        // GetWindowRect is in screen coordinates; mapping both corners as two POINTs gives the
        // rect in the list's client coordinates, the same space as GetItemRect.
        RECT rc{};
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(nullptr, m_list.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    void SetColumnWidth(int nHeaderItem, int cx)
    {
        HDITEMW hdi{};
        // Only the width is set, so the rest of the header item stays as it was.
        hdi.mask = HDI_WIDTH;
        hdi.cxy = cx;
        m_list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nHeaderItem),
                                            reinterpret_cast<LPARAM>(&hdi));
    }
    HWND MakeOtherWindow()
    {
        // A visible edit child of the parent, placed outside the list, used as a place to move the
        // focus to or as the parent's own editor.
        return ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 700, 500, 40, 20, m_hParent, nullptr,
                                 nullptr, nullptr);
    }
};

// One way of starting an edit on "abc": the key and its character, and the editor's text and
// selection that should follow.
struct StartCase {
    const char* what;
    UINT vk;
    wchar_t ch;
    std::wstring text;
    int nSelStart;
    int nSelEnd;
};

} // namespace

TEST_F(ReportEditTest, TheStartingCharacterDecidesTheEditorsText)
{
    // Row 0 holds "abc", so "replaces" cases end with one character and the caret after it, while
    // "selects all" cases show 0 to 3.
    const StartCase cases[] = {
        {"a letter replaces the text", 'X', L'x', L"x", 1, 1},
        {"')' replaces the text", '0', L')', L")", 1, 1},
        {"'!' selects all and types nothing", '1', L'!', L"abc", 0, 3},
        {"'(' selects all and types nothing", '9', L'(', L"abc", 0, 3},
        {"Tab selects all", VK_TAB, L'\t', L"abc", 0, 3},
        {"Backspace deletes the last character", VK_BACK, L'\b', L"ab", 2, 2},
        {"Enter puts the caret after the text", VK_RETURN, L'\r', L"abc", 3, 3},
    };
    // The first press only focuses cell (0, 0); each case then types into that focused cell.
    PressCell(0, 0);
    ASSERT_EQ(nullptr, Editor()) << "the first press only focuses the cell";
    ASSERT_EQ(0, m_list.GetFocusSubItem());
    // Each case ends with Escape, so the next one starts with no editor and the cell still holding
    // "abc".
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        Type(c.vk, c.ch);
        ASSERT_NE(nullptr, Editor());
        EXPECT_EQ(c.text, EditorText());
        EXPECT_EQ(std::make_pair(c.nSelStart, c.nSelEnd), EditorSel());
        // The begin report's nKey carries the character that started the edit, so the parent can
        // tell how it began.
        EXPECT_EQ(c.ch, static_cast<wchar_t>(ReceivedEdits(RCN_BEGINEDIT).back().nKey));
        const HWND hOld = Editor();
        EndWith(VK_ESCAPE);
        EXPECT_EQ(nullptr, Editor());
        // The handle is kept before ending, because Editor() is null afterwards and could not show
        // that the window itself was destroyed.
        EXPECT_FALSE(::IsWindow(hOld)) << "the editor goes with its end";
        EXPECT_EQ(L"abc", CellText(0, 0)) << "Escape discards";
        EXPECT_EQ(m_list.m_hWnd, ::GetFocus());
    }
    // Calls from code with the characters no key of the list passes on.
    for (UINT nChar : {UINT{' '}, UINT{'$'}}) {
        // EditItem takes the starting character straight from code; both of these open the editor
        // with all of "abc" selected.
        ASSERT_TRUE(m_list.EditItem(0, 0, nChar));
        EXPECT_EQ(L"abc", EditorText());
        EXPECT_EQ(std::make_pair(0, 3), EditorSel());
        EndWith(VK_ESCAPE);
    }
}

TEST_F(ReportEditTest, APressOnTheFocusedCellOpensTheEditorOverIt)
{
    // The first press focuses cell (2, 0); only a press on a cell that already has the focus opens
    // the editor.
    PressCell(2, 0);
    ASSERT_EQ(nullptr, Editor());
    PressCell(2, 0);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(L"ghi", EditorText());
    EXPECT_EQ(std::make_pair(3, 3), EditorSel()) << "the caret after the text";

    // Exactly one begin report, sent before the editor exists, so its hwndEditor is still null and
    // its rcCell is the cell's bounds.
    const auto begins = ReceivedEdits(RCN_BEGINEDIT);
    ASSERT_EQ(1u, begins.size());
    RECT rcCell{};
    ASSERT_TRUE(m_list.GetRowRect(2, 0, rcCell, RCIR_BOUNDS));
    EXPECT_EQ(2, begins[0].iItem);
    EXPECT_EQ(0, begins[0].iSubItem);
    EXPECT_EQ(rcCell, begins[0].rcCell);
    EXPECT_EQ(RC_EDITKEY_MOUSE, begins[0].nKey);
    EXPECT_EQ(L"ghi", begins[0].text);
    EXPECT_EQ(LPARAM{240}, begins[0].lParam);
    EXPECT_EQ(nullptr, begins[0].hwndEditor);

    RECT rcLabel{};
    ASSERT_TRUE(m_list.GetItemRect(2, 0, rcLabel, RCIR_LABEL));
    // The editor sits on the label, 2 pixels below its top; for example a label from y 40 to 60
    // gives an editor from 42 to 60.
    rcLabel.top += 2;
    EXPECT_EQ(rcLabel, ClientRectOf(Editor())) << "the editor lies on the cell's label";
    EXPECT_EQ(m_list.m_hWnd, ::GetParent(Editor()));
    EXPECT_EQ(0, ::GetDlgCtrlID(Editor()));
    // The style is checked whole: no border, and no flags beyond child, visible and horizontal
    // autoscroll.
    EXPECT_EQ(DWORD{WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL},
              static_cast<DWORD>(::GetWindowLongPtrW(Editor(), GWL_STYLE)));
    // Wanting all keys lets Tab, Enter and Escape reach the editor instead of the dialog manager.
    EXPECT_EQ(LRESULT{DLGC_WANTALLKEYS}, ::SendMessageW(Editor(), WM_GETDLGCODE, 0, 0));
    EXPECT_EQ(Editor(), ::GetFocus());
    EXPECT_TRUE(m_list.HasFocus()) << "the editor is the list's child: the selection keeps its colours";

    // A press on another cell ends the edit, storing it, and opens no other.
    ::SetWindowTextW(Editor(), L"GHI");
    // The press on row 3 stores "GHI" in row 2 and only focuses the new cell; it opens no second
    // editor.
    PressCell(3, 0);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(L"GHI", CellText(2, 0));
    // The pump lets the closed editor's window finish going away before the children are counted.
    PumpLikeTheApp();
    EXPECT_EQ(0, ExtraChildren());
}

TEST_F(ReportEditTest, KeysThatOpenNoEditor)
{
    PressCell(1, 0);
    // Each key is typed on the focused cell (1, 0), and none of them may open an editor.
    Type(VK_ESCAPE, L'\x1b');
    EXPECT_EQ(nullptr, Editor()) << "Escape";
    Type(VK_SPACE, L' ');
    EXPECT_EQ(nullptr, Editor()) << "Space selects";
    // Ctrl+X sends the control character 0x18, which must not start an edit.
    Type('X', L'\x18', true);
    EXPECT_EQ(nullptr, Editor()) << "a Ctrl combination";
    // Only a key-down of an arrow comes before this character, so a character that follows an
    // arrow key must not start an edit.
    Key(VK_DOWN);
    m_list.SendMessage(WM_CHAR, L'x', 1);
    EXPECT_EQ(nullptr, Editor()) << "a character after an arrow key";
    // Left from the first focusable cell gives the focus back to the whole row (-1), where typing
    // has no cell to edit.
    Key(VK_LEFT);
    ASSERT_EQ(-1, m_list.GetFocusSubItem());
    Type('X', L'x');
    EXPECT_EQ(nullptr, Editor()) << "the whole row has the focus, no cell";
    EXPECT_TRUE(ReceivedEdits(RCN_BEGINEDIT).empty());
}

TEST_F(ReportEditTest, EnterAndTabStoreEscapeDiscards)
{
    // Enter and Tab store the typed text, Escape keeps the old one.
    const struct {
        UINT vk;
        bool bStored;
    } cases[] = {{VK_RETURN, true}, {VK_TAB, true}, {VK_ESCAPE, false}};
    PressCell(1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vk);
        // The text is reset each time, since an earlier stored edit replaced it.
        m_list.SetItemText(1, 0, L"def");
        Type('X', L'x');
        ASSERT_EQ(L"x", EditorText());
        // The ending key goes through the loop, as in the application.
        EndWith(c.vk);
        EXPECT_EQ(c.bStored ? L"x" : L"def", CellText(1, 0));
        EXPECT_EQ(nullptr, Editor());
        EXPECT_EQ(m_list.m_hWnd, ::GetFocus()) << "the focus returns to the list";
        const auto ends = ReceivedEdits(RCN_ENDEDIT);
        ASSERT_FALSE(ends.empty());
        // The end report's nKey is the ending key, and its text is what the editor held, even for
        // Escape, where the cell keeps "def".
        EXPECT_EQ(c.vk, ends.back().nKey);
        EXPECT_EQ(1, ends.back().iItem);
        EXPECT_EQ(0, ends.back().iSubItem);
        EXPECT_EQ(L"x", ends.back().text);
        EXPECT_EQ(0, ExtraChildren());
    }
    // Three cases, three ends: no end is reported twice.
    EXPECT_EQ(3u, ReceivedEdits(RCN_ENDEDIT).size()) << "one end report per edit";
}

TEST_F(ReportEditTest, ClickingAnotherWindowStoresTheTextAndUnfocusesTheList)
{
    HWND hOther = MakeOtherWindow();
    PressCell(1, 0);
    Type('X', L'x');
    ::SetFocus(hOther);
    EXPECT_EQ(L"x", CellText(1, 0));
    EXPECT_EQ(nullptr, Editor());
    EXPECT_FALSE(m_list.HasFocus());
    const auto ends = ReceivedEdits(RCN_ENDEDIT);
    ASSERT_EQ(1u, ends.size());
    // With no key behind the end, the report carries VK_RETURN.
    EXPECT_EQ(UINT{VK_RETURN}, ends[0].nKey) << "an end without a key counts as Enter";
    PumpLikeTheApp();
    EXPECT_EQ(0, ExtraChildren());
    ::DestroyWindow(hOther);
}

TEST_F(ReportEditTest, TheParentMayRefuseOrEditWithItsOwnWindow)
{
    PressCell(1, 0);

    // Refusing: a nonzero answer without an editor.
    s_editAnswer = [](NMREPORTEDIT& nm) { return nm.hdr.code == RCN_BEGINEDIT ? 1 : 0; };
    Type('X', L'x');
    EXPECT_EQ(nullptr, Editor());
    EXPECT_FALSE(m_list.EditItem(1, 0, 'x'));
    EXPECT_EQ(0, ExtraChildren());

    // Its own editor: the list keeps it as the active editor and stores what it reports.
    HWND hOwn = MakeOtherWindow();
    // Answering 1 and naming a window in hwndEditor makes that window the active editor; the list
    // creates none of its own.
    s_editAnswer = [hOwn](NMREPORTEDIT& nm) {
        if (nm.hdr.code != RCN_BEGINEDIT)
            return 0;
        nm.hwndEditor = hOwn;
        return 1;
    };
    ASSERT_TRUE(m_list.EditItem(1, 0, 'x'));
    EXPECT_EQ(hOwn, Editor());
    EXPECT_EQ(hOwn, ::GetFocus());
    EXPECT_EQ(0, ExtraChildren()) << "no editor of the list's own";
    // This stands for the parent's editor reporting its end: an RCN_ENDEDIT from hOwn whose
    // pszText points at a local string that stays alive during the send.
    std::wstring text = L"own";
    NMREPORTEDIT nm;
    nm.hdr.hwndFrom = hOwn;
    nm.hdr.code = RCN_ENDEDIT;
    nm.hwndEditor = hOwn;
    nm.nKey = VK_RETURN;
    nm.pszText = text.data();
    m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    // The text from the report is stored and the edit is over.
    EXPECT_EQ(L"own", CellText(1, 0));
    EXPECT_EQ(nullptr, Editor());
    ASSERT_FALSE(ReceivedEdits(RCN_ENDEDIT).empty());
    EXPECT_EQ(1, ReceivedEdits(RCN_ENDEDIT).back().iItem);
    PumpLikeTheApp();

    // Dealing with the result itself: nothing is stored.
    s_editAnswer = [](NMREPORTEDIT& nm) { return nm.hdr.code == RCN_ENDEDIT ? 1 : 0; };
    ::SetFocus(m_list.m_hWnd);
    Type('X', L'x');
    ASSERT_NE(nullptr, Editor());
    EndWith(VK_RETURN);
    EXPECT_EQ(L"own", CellText(1, 0));
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(0, ExtraChildren());
    // Only destroyed if it still exists.
    if (::IsWindow(hOwn))
        ::DestroyWindow(hOwn);
}

TEST_F(ReportEditTest, CellsThatCannotBeEdited)
{
    // Only the state is set, making item 1 read-only.
    REPORTITEM it;
    it.nMask = RCIF_STATE;
    it.iItem = 1;
    it.nState = RCIS_READONLY;
    m_list.SetItem(it);

    EXPECT_FALSE(m_list.EditItem(1, 0, 'x')) << "a read-only item";
    // A read-only item is turned away before the parent receives any RCN_BEGINEDIT.
    EXPECT_TRUE(ReceivedEdits(RCN_BEGINEDIT).empty()) << "the parent is not even asked";
    PressCell(1, 0);
    Type('X', L'x');
    EXPECT_EQ(nullptr, Editor()) << "typing on a read-only item";
    PressCell(1, 0);
    EXPECT_EQ(nullptr, Editor()) << "pressing a read-only item";

    // Besides the value-only cell, rows and header positions below 0 or past the end are refused.
    EXPECT_FALSE(m_list.EditItem(2, 4, 'x')) << "a cell without text (only a value)";
    EXPECT_FALSE(m_list.EditItem(-1, 0, 'x'));
    EXPECT_FALSE(m_list.EditItem(2, -1, 'x'));
    EXPECT_FALSE(m_list.EditItem(99, 0, 'x'));
    EXPECT_FALSE(m_list.EditItem(2, 9, 'x'));
    EXPECT_EQ(0, ExtraChildren());

    // An empty text is editable; RC_EDITKEY_MOUSE opens the editor as a press would.
    m_list.SetItemText(2, 2, L"");
    EXPECT_TRUE(m_list.EditItem(2, 2, RC_EDITKEY_MOUSE)) << "an empty text is a text";
    EndWith(VK_ESCAPE);

    // 85 rows scrolled to the bottom put row 0 above the view, and an edit of it is refused.
    AddRows(80);
    m_list.SendMessage(WM_VSCROLL, SB_BOTTOM);
    ASSERT_GT(m_list.GetTopRow(), 0);
    EXPECT_FALSE(m_list.EditItem(0, 0, 'x')) << "a row scrolled out of view";
    EXPECT_EQ(0, ExtraChildren());
}

TEST_F(ReportEditTest, EveryEndingActionStoresTheTextFirst)
{
    HWND hHeader = m_list.GetHeaderCtrl()->m_hWnd;
    // A header notice of the given code for item 1, sent to the list as if from its header.
    const auto headerNotify = [&](UINT code) {
        NMHEADERW nm{};
        nm.hdr.hwndFrom = hHeader;
        nm.hdr.code = code;
        nm.iItem = 1;
        m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    };
    // A point of the header right of every item.
    const LPARAM ptHeaderEmpty = MAKELPARAM(620, 4);
    // Each action below must end an open edit and store its text before doing its own work.
    const struct {
        const char* what;
        std::function<void()> act;
    } endings[] = {
        {"vertical scroll", [&] { m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN); }},
        {"horizontal scroll", [&] { m_list.SendMessage(WM_HSCROLL, SB_LINERIGHT); }},
        {"resize", [&] { Resize(620, 390); }},
        {"left press on the header",
         [&] {
             ::SendMessageW(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, ptHeaderEmpty);
             ::SendMessageW(hHeader, WM_LBUTTONUP, 0, ptHeaderEmpty);
         }},
        {"right press on the header", [&] { ::SendMessageW(hHeader, WM_RBUTTONDOWN, MK_RBUTTON, ptHeaderEmpty); }},
        {"header drag begins", [&] { headerNotify(HDN_BEGINDRAG); }},
        {"header item clicked", [&] { headerNotify(HDN_ITEMCLICKW); }},
        {"header divider double-clicked", [&] { headerNotify(HDN_DIVIDERDBLCLICKW); }},
        {"header item changed", [&] { headerNotify(HDN_ITEMCHANGEDW); }},
    };
    // One press focuses cell (1, 0) for good; later typing reuses that focus.
    PressCell(1, 0);
    for (const auto& e : endings) {
        SCOPED_TRACE(e.what);
        // Scroll position, size, text and focus are reset, so each action starts from an open
        // editor holding "x" over "def".
        m_list.SendMessage(WM_HSCROLL, SB_LEFT);
        Resize(640, 400);
        m_list.SetItemText(1, 0, L"def");
        ::SetFocus(m_list.m_hWnd);
        Type('X', L'x');
        ASSERT_NE(nullptr, Editor());
        e.act();
        EXPECT_EQ(nullptr, Editor());
        EXPECT_EQ(L"x", CellText(1, 0)) << "stored before the action's own work";
        PumpLikeTheApp();
        // After the pump the editor's late end report arrives; it must store the same text and not
        // undo or repeat the store.
        EXPECT_EQ(L"x", CellText(1, 0)) << "the closed editor's late report stores the same";
        EXPECT_EQ(0, ExtraChildren());
    }
}

TEST_F(ReportEditTest, EndingReadsTheWholeLengthACellKeeps)
{
    PressCell(1, 0);
    Type('X', L'x');
    // 300 characters, more than a cell keeps, so the stored text shows the cut.
    const std::wstring longText(300, L'w');
    ::SetWindowTextW(Editor(), longText.c_str());
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN); // ends the edit, reading the editor window
    // The cell keeps RC_MAXTEXT characters, and the late report after the pump leaves the same
    // text.
    EXPECT_EQ(std::wstring(RC_MAXTEXT, L'w'), CellText(1, 0));
    PumpLikeTheApp();
    EXPECT_EQ(std::wstring(RC_MAXTEXT, L'w'), CellText(1, 0));
}

TEST_F(ReportEditTest, ARefreshDuringAnEditWritesIntoNoNewRow)
{
    PressCell(2, 0);
    Type('X', L'x');
    ASSERT_NE(nullptr, Editor());
    // Emptying the list closes the editor at once, before any report from the editor.
    m_list.DeleteAllItems();
    EXPECT_EQ(nullptr, Editor()) << "emptying the list ends the edit";
    // New rows n0 to n4 take the indexes of the old ones, so a late store by index would overwrite
    // one of them.
    for (int i = 0; i < 5; ++i)
        AddRow((L"n" + std::to_wstring(i)).c_str(), 1);
    // Reports are counted from here, so only the late report of the gone item could add one.
    const size_t nEndsBefore = ReceivedEdits(RCN_ENDEDIT).size();
    // The old editor reports its end when it loses the focus and closes.
    ::SetFocus(m_list.m_hWnd);
    PumpLikeTheApp();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(L"n" + std::to_wstring(i), CellText(i, 0)) << "item " << i;
    EXPECT_EQ(nEndsBefore, ReceivedEdits(RCN_ENDEDIT).size()) << "no report of an item that is gone";
    EXPECT_EQ(0, ExtraChildren());

    // Emptied and left empty: the late report finds no item at all.
    PressCell(1, 0);
    Type('X', L'x');
    ASSERT_NE(nullptr, Editor());
    m_list.DeleteAllItems();
    ::SetFocus(m_list.m_hWnd);
    PumpLikeTheApp();
    EXPECT_EQ(0, m_list.GetItemCount());
    EXPECT_EQ(0, ExtraChildren());
}

TEST_F(ReportEditTest, AnItemInsertedAboveKeepsTheEditOnItsItem)
{
    PressCell(2, 0);
    Type('X', L'x');
    // GetEditItem follows the edited item: inserting at 0 moves it from 2 to 3, and Enter then
    // stores into row 3, leaving the new row 2 ("def") alone.
    ASSERT_EQ(2, m_list.GetEditItem());
    m_list.InsertItem(0, L"new");
    EXPECT_EQ(3, m_list.GetEditItem());
    EndWith(VK_RETURN);
    EXPECT_EQ(L"new", CellText(0, 0));
    EXPECT_EQ(L"x", CellText(3, 0)) << "the edited item, now item 3";
    EXPECT_EQ(L"def", CellText(2, 0));
}

TEST_F(ReportEditTest, TheButtonBesideTheEditorAsksTheParentForAText)
{
    // Setting bButton in the begin report asks for the "..." button beside the editor.
    s_editAnswer = [](NMREPORTEDIT& nm) {
        if (nm.hdr.code == RCN_BEGINEDIT)
            nm.bButton = TRUE;
        return 0;
    };
    PressCell(1, 0);
    Type('X', L'x');
    // The editor window belongs to a CReportEdit object, which owns the button.
    auto* pEdit = CWnd::FromHandleAs<CReportEdit>(Editor());
    ASSERT_NE(nullptr, pEdit);
    ASSERT_TRUE(pEdit->HasButton());
    HWND hButton = pEdit->GetButton();
    ASSERT_TRUE(::IsWindow(hButton));
    EXPECT_EQ(m_list.m_hWnd, ::GetParent(hButton));
    wchar_t szCaption[8] = {};
    ::GetWindowTextW(hButton, szCaption, 8);
    EXPECT_STREQ(L"...", szCaption);
    RECT rcLabel{};
    ASSERT_TRUE(m_list.GetItemRect(1, 0, rcLabel, RCIR_LABEL));
    // cy is the editor's height (label height less the 2-pixel top gap); the button is a cy-wide
    // square, so with a label 20 high the editor loses 18 pixels of width.
    const int cy = rcLabel.bottom - rcLabel.top - 2;
    const RECT rcEdit = ClientRectOf(Editor());
    const RECT rcButton = ClientRectOf(hButton);
    EXPECT_EQ((RECT{rcLabel.left, rcLabel.top + 2, rcLabel.right - cy, rcLabel.bottom}), rcEdit);
    EXPECT_EQ((RECT{rcEdit.right, rcEdit.top, rcEdit.right + cy, rcEdit.bottom}), rcButton)
        << "a square of the editor's height to its right";

    // Pressing it: an answer of 1 gives the editor the buffer's text, 0 leaves it.
    const struct {
        const char* what;
        LRESULT nAnswer;
        std::wstring fill;
        bool bTerminated;
        std::wstring expected;
    } presses[] = {
        {"answer 1", 1, L"picked", true, L"picked"},
        {"answer 0", 0, L"ignored", true, L"picked"},
        {"answer 1 filling the whole buffer, no terminator", 1,
         std::wstring(RC_EDITBUTTON_TEXTMAX, L'k'), false, std::wstring(RC_EDITBUTTON_TEXTMAX, L'k')},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        // The parent fills the buffer; the third case writes RC_EDITBUTTON_TEXTMAX characters and
        // no terminator, so the list must bound what it reads.
        s_editAnswer = [&p](NMREPORTEDIT& nm) -> LRESULT {
            if (nm.hdr.code != RCN_EDITBUTTON)
                return 0;
            std::copy(p.fill.begin(), p.fill.end(), nm.pszText);
            if (p.bTerminated)
                nm.pszText[p.fill.size()] = L'\0';
            return p.nAnswer;
        };
        ASSERT_EQ(Editor(), ::GetFocus());
        ::SetFocus(hButton);
        EXPECT_EQ(p.expected, EditorText());
        EXPECT_EQ(Editor(), ::GetFocus()) << "the focus returns to the editor";
    }
    const auto asks = ReceivedEdits(RCN_EDITBUTTON);
    ASSERT_EQ(3u, asks.size());
    // The first ask's buffer held the editor's text "x"; the ask also names the cell and the
    // editor.
    EXPECT_EQ(L"x", asks[0].text) << "the buffer holds the editor's text";
    EXPECT_EQ(1, asks[0].iItem);
    EXPECT_EQ(0, asks[0].iSubItem);
    EXPECT_TRUE(asks[0].bButton);
    EXPECT_EQ(Editor(), asks[0].hwndEditor);
    EXPECT_TRUE(ReceivedEdits(RCN_ENDEDIT).empty()) << "the button press does not end the edit";

    // With the answer cleared, Enter stores the editor's text, and the cell keeps RC_MAXTEXT of
    // its 'k' characters.
    s_editAnswer = nullptr;
    EndWith(VK_RETURN);
    EXPECT_EQ(std::wstring(RC_MAXTEXT, L'k'), CellText(1, 0));
    EXPECT_FALSE(::IsWindow(hButton)) << "the button goes with the editor";

    // An editor too narrow to give up a square goes without.
    s_editAnswer = [](NMREPORTEDIT& nm) {
        if (nm.hdr.code == RCN_BEGINEDIT)
            nm.bButton = TRUE;
        return 0;
    };
    // Two cell margins plus cy plus 10 pixels, a width at which the test expects the editor to
    // open with no button.
    SetColumnWidth(0, 2 * m_list.GetCellMargin() + cy + 10);
    Type('X', L'x'); // the cell still has the focus
    pEdit = CWnd::FromHandleAs<CReportEdit>(Editor());
    ASSERT_NE(nullptr, pEdit);
    EXPECT_FALSE(pEdit->HasButton());
    EXPECT_EQ(nullptr, pEdit->GetButton());
    // Only the editor is counted: no button was made.
    EXPECT_EQ(1, ExtraChildren());
    EndWith(VK_ESCAPE);
}

namespace {

// A framework window that is not a report list.
class CPlainWnd : public CWnd {
public:
    // Number of RCN_EDITBUTTON notices this window received.
    int m_nButtonAsks = 0;
    BOOL Create()
    {
        RegisterWndClass(L"TvPlainTestWnd", 0, nullptr, nullptr);
        // A visible popup with no parent, to stand as the editor's parent in place of a list.
        return CreateEx(0, L"TvPlainTestWnd", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0);
    }
    // WM_NOTIFY goes to OnNotify; every other message is passed on to CWnd.
    BEGIN_MSG_MAP(CPlainWnd)
        ON_MESSAGE(WM_NOTIFY, OnNotify)
    END_MSG_MAP_CHAIN(CWnd)
    LRESULT OnNotify(WPARAM, LPARAM lParam)
    {
        // Adds 1 only for RCN_EDITBUTTON notices.
        m_nButtonAsks += reinterpret_cast<NMHDR*>(lParam)->code == RCN_EDITBUTTON;
        return 0;
    }
};

} // namespace

TEST(ReportEditAloneTest, OnlyAReportListIsAskedForTheButtonsTextOrTheHeadersPress)
{
    CPlainWnd plain;
    ASSERT_TRUE(plain.Create());
    // Made on the heap and never deleted here; the object goes with its window when the parent is
    // destroyed.
    auto* pEdit = new CReportEdit(0, 0, TRUE);
    ASSERT_TRUE(pEdit->Create(RECT{0, 0, 120, 20}, plain.m_hWnd));
    ASSERT_TRUE(pEdit->HasButton());
    HWND hEdit = pEdit->m_hWnd;
    ::SetFocus(hEdit);
    ::SetFocus(pEdit->GetButton());
    EXPECT_EQ(0, plain.m_nButtonAsks);
    EXPECT_EQ(hEdit, ::GetFocus());

    CReportHeaderCtrl header;
    // The header's presses must be harmless without a report list above it; the test passes as
    // long as nothing fails or crashes.
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 300, 50}, plain.m_hWnd, 0));
    header.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    header.DestroyWindow();
    plain.DestroyWindow(); // the editor deletes itself with its window
    EXPECT_FALSE(::IsWindow(hEdit));
}

namespace {

// The same edit fixture with cell tips added, so an edit and a tip can be run together.
class ReportEditAndTipTest : public ReportEditTest {
protected:
    DWORD ListStyle() const override { return RCS_CELLFOCUS | RCS_CELLTIPS; }
};

} // namespace

TEST_F(ReportEditAndTipTest, AnEditAndATipLeaveNothingBehind)
{
    // Row 5, the sixth row, is too long for its column, so hovering its label shows a tip.
    AddRow(L"A folder name far too long to fit into its column at all", 1);
    s_editAnswer = [](NMREPORTEDIT& nm) {
        if (nm.hdr.code == RCN_BEGINEDIT)
            nm.bButton = TRUE;
        return 0;
    };
    // One round: an edit with a button ended by Enter, then a tip shown by hovering row 5 and
    // hidden by a scroll, then a pump of 150 that lets what was closed finish.
    const auto round = [&] {
        ::SetFocus(m_list.m_hWnd);
        ASSERT_TRUE(m_list.EditItem(1, 0, 'x'));
        EndWith(VK_RETURN);
        RECT rc{};
        ASSERT_TRUE(m_list.GetItemRect(5, 0, rc, RCIR_LABEL));
        m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 4, rc.top + 4));
        ASSERT_TRUE(m_list.m_wndTip.IsShown());
        m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        ASSERT_FALSE(m_list.m_wndTip.IsShown());
        PumpLikeTheAppFor(150);
    };
    round(); // the first round loads what stays loaded
    // Resources are counted only after the first round, and three more rounds must leave the GDI,
    // USER and handle counts unchanged.
    const testsupport::ResourceCounts before = testsupport::CurrentResources();
    for (int i = 0; i < 3; ++i)
        round();
    const testsupport::ResourceCounts after = testsupport::CurrentResources();
    EXPECT_EQ(before.gdi, after.gdi);
    EXPECT_EQ(before.user, after.user);
    EXPECT_EQ(before.handles, after.handles);
}
