// The program's resources: the ids, texts, sizes and layouts the rest of the
// program (and the user) relies on.
#include <gtest/gtest.h>

#include <string>

#include "framework/handles.h"
#include "res/resource.h"

namespace {

// With a buffer size of 0, LoadStringW puts a read-only pointer to the resource text itself into p
// and returns its length; the text is not zero-terminated, so that length bounds the copy, and a
// missing id gives 0 and an empty string.
std::wstring ResString(UINT id)
{
    const wchar_t* p = nullptr;
    const int n = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&p), 0);
    return n > 0 ? std::wstring(p, static_cast<size_t>(n)) : std::wstring();
}

// On a failed load bm stays zero, so the size reads 0 × 0 and the comparison fails rather than the
// test crashing.
SIZE BitmapSize(UINT id)
{
    CBitmap bmp(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                  IMAGE_BITMAP, 0, 0, 0)));
    BITMAP bm{};
    if (bmp)
        ::GetObjectW(bmp.Get(), sizeof(bm), &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// Handles no message; returning FALSE leaves every message to the default dialog handling, which
// creates the controls from the template.
INT_PTR CALLBACK NullDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

} // namespace

// Texts are compared whole, so both parts of a two-part string around its newline are pinned, not
// just the first.
TEST(ResourcesTest, StringsStandAsTheProgramShowsThem)
{
    const struct { UINT id; const wchar_t* text; } cases[] = {
        {IDR_MAINFRAME, L"Quenmoor KR-Tallvane\n\nQuenmoor KR-Tallvane\n\n\nKR-TV.Document\nKR-TV Document"},
        {IDS_APP_TITLE, L"Quenmoor KR-Tallvane"},
        {IDS_IDLEMESSAGE, L"Ready"},
        {IDS_SETPATH_TIP, L"Set path"},
        {IDS_LOGO_TIP, L"Visit Quenmoor on the web"},
        {ID_UNIT_KB, L"Display sizes in kilobytes\nShow kilobytes"},
        {ID_UNIT_MB, L"Display sizes in megabytes\nShow megabytes"},
        {ID_UNIT_GB, L"Display sizes in gigabytes\nShow gigabytes"},
        {ID_SCAN_ABORT, L"Abort scan\nAbort scan"},
        {ID_SCAN_REFRESH, L"Refresh\nRefresh"},
        {ID_GO_UP, L"Open the parent of the folder shown\nUp one level"},
        {ID_APP_EXIT, L"Quit the application; prompts to save documents\nExit"},
        {ID_VIEW_TOOLBAR, L"Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, L"Show or hide the status bar\nToggle StatusBar"},
        {ID_EDIT_COPY, L"Copy the selected rows as tab-separated text\nCopy"},
        {ID_FILE_EXPORT, L"Save the rows of the folder shown as a CSV file\nExport list"},
        {ID_VIEW_DOTNAMES, L"Count and enter files and folders whose names begin with a period\n"
                           L"Include names beginning with a period"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResString(c.id), c.text) << c.id;
    // Only the text from the first newline on is pinned: the part after it must be exactly
    // "About".
    EXPECT_EQ(ResString(ID_APP_ABOUT).substr(ResString(ID_APP_ABOUT).find(L'\n')), L"\nAbout");
    EXPECT_EQ(ResString(IDS_WEB_ADDRESS).rfind(L"https://", 0), 0u);
}

TEST(ResourcesTest, BitmapsHaveTheirSizes)
{
    const struct { UINT id; LONG cx, cy; } cases[] = {
        {IDR_MAINFRAME, 200, 19}, {IDB_LOGO, 165, 19}, {IDB_SETPATH, 14, 14}, {IDB_SETPATH_DISABLED, 14, 14},
        // The strip and the logo at 150, 200 and 300 %: each size the 96-DPI
        // one times the scale, rounded as the program rounds its own sizes.
        {IDB_TOOLBAR_150, 300, 29}, {IDB_TOOLBAR_200, 400, 38}, {IDB_TOOLBAR_300, 600, 57},
        {IDB_LOGO_150, 248, 29}, {IDB_LOGO_200, 330, 38}, {IDB_LOGO_300, 495, 57}};
    // Worked numbers: 165 × 1.5 = 247.5 gives 248 and 19 × 1.5 = 28.5 gives 29, so halves round
    // up; at 200 % both are plain doubles, 330 × 38.
    for (const auto& c : cases) {
        const SIZE size = BitmapSize(c.id);
        EXPECT_EQ(size.cx, c.cx) << c.id;
        EXPECT_EQ(size.cy, c.cy) << c.id;
    }
    // The icon of the same id must also load at 16 × 16.
    CIconHandle icon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                    MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0)));
    EXPECT_TRUE(icon);
}

TEST(ResourcesTest, ToolbarDescriptionListsTheButtonsInOrder)
{
    // The description is a resource of its own type; its size is checked first so the loop never
    // reads past it, then the 17 words are compared one by one, a mismatch reporting its index.
    HRSRC hRes = ::FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(RT_TOOLBAR_DESC));
    ASSERT_NE(hRes, nullptr);
    const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(nullptr, hRes)));
    ASSERT_EQ(::SizeofResource(nullptr, hRes), 17u * sizeof(WORD));
    const WORD expected[17] = {1,   20,  19,  13,       137, 138, 139, 0, 140,
                               141, ID_GO_UP, 0, ID_VIEW_FOLDERS, ID_VIEW_LARGESTFILES, ID_VIEW_FILETYPES, 0, 57664};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(words[i], expected[i]) << i;
}

TEST(ResourcesTest, MenuAndAcceleratorsCarryTheCommands)
{
    CMenuHandle menu(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)));
    ASSERT_TRUE(menu);
    // Items are addressed by popup index and position; positions the table skips are not checked.
    ASSERT_EQ(::GetMenuItemCount(menu.Get()), 4);
    const struct { int popup; int pos; UINT id; const wchar_t* text; } items[] = {
        {0, 0, ID_FILE_OPENSCAN, L"&Open scan...\tCtrl+O"},
        {0, 2, ID_FILE_EXPORT, L"&Export list..."},
        {0, 3, ID_FILE_SAVESCAN, L"&Save scan..."},
        {0, 5, ID_APP_EXIT, L"E&xit"},
        {1, 0, ID_EDIT_COPY, L"&Copy\tCtrl+C"},
        {2, 0, ID_SCAN_REFRESH, L"&Refresh\tF5"},
        {2, 2, ID_VIEW_DOTNAMES, L"&Include names beginning with a period"},
        {2, 3, ID_VIEW_WARNUNREADABLE, L"&Warn about each unreadable folder"},
        {2, 4, ID_VIEW_TREESIZES, L"&Folder sizes in the tree"},
        {2, 5, ID_VIEW_SIZEONDISK, L"Size on &disk"},
        {2, 6, ID_VIEW_TREEMAP, L"Tree&map\tF9"},
        {2, 8, ID_VIEW_FOLDERS, L"F&olders\tCtrl+1"},
        {2, 9, ID_VIEW_LARGESTFILES, L"&Largest files\tCtrl+2"},
        {2, 10, ID_VIEW_FILETYPES, L"File t&ypes\tCtrl+3"},
        {2, 12, ID_VIEW_TOOLBAR, L"&Toolbar"},
        {2, 13, ID_VIEW_STATUS_BAR, L"&Status Bar"},
        {3, 0, ID_APP_ABOUT, L"&About Tallvane..."},
    };
    for (const auto& item : items) {
        HMENU popup = ::GetSubMenu(menu.Get(), item.popup);
        EXPECT_EQ(::GetMenuItemID(popup, item.pos), item.id);
        wchar_t text[64] = {};
        ::GetMenuStringW(popup, static_cast<UINT>(item.pos), text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, item.text);
    }

    HACCEL accel = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(accel, nullptr);
    // CopyAcceleratorTableW copies at most 32 entries and returns how many it copied; all 18 must
    // be there, though only seven are looked for.
    ACCEL entries[32];
    const int n = ::CopyAcceleratorTableW(accel, entries, 32);
    EXPECT_EQ(n, 18);
    const struct { WORD key; BYTE fModifiers; UINT cmd; } wanted[] = {
        {VK_F5, 0, ID_SCAN_REFRESH}, {'N', FCONTROL, ID_FILE_NEW}, {VK_F9, 0, ID_VIEW_TREEMAP},
        {'O', FCONTROL, ID_FILE_OPENSCAN}, {'1', FCONTROL, ID_VIEW_FOLDERS}, {'2', FCONTROL, ID_VIEW_LARGESTFILES}, {'3', FCONTROL, ID_VIEW_FILETYPES},
    };
    for (const auto& w : wanted) {
        bool bFound = false;
        // fVirt is masked to the modifier bits so flags such as FVIRTKEY do not spoil the match;
        // an entry wanted with 0 must have none of Ctrl, Shift or Alt.
        for (int i = 0; i < n; ++i)
            bFound |= entries[i].key == w.key && (entries[i].fVirt & (FCONTROL | FSHIFT | FALT)) == w.fModifiers &&
                      entries[i].cmd == w.cmd;
        EXPECT_TRUE(bFound) << w.cmd;
    }
}

TEST(ResourcesTest, DialogBarsAndAboutBoxHoldTheirControls)
{
    // A hidden popup parent for the dialog templates, destroyed after all of them.
    HWND hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    // Id lists are padded with zeros to four; zero entries are skipped below.
    const struct { UINT dialog; int ids[4]; } cases[] = {
        {IDD_PATHBAR, {IDC_PATHCOMBO, IDC_SETPATH, 0, 0}},
        {IDD_FREESPACEBAR, {IDC_FREESPACE, IDC_LOGO, 0, 0}},
        {IDD_ABOUTBOX, {IDOK, IDC_LOGO, IDC_MAILLINK, IDC_WEBLINK}},
    };
    for (const auto& c : cases) {
        // Each template is built as a modeless dialog; one that cannot be built stops the test.
        HWND hDlg = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.dialog),
                                         hParent, NullDlgProc, 0);
        ASSERT_NE(hDlg, nullptr) << c.dialog;
        for (int id : c.ids) {
            if (id) {
                EXPECT_NE(::GetDlgItem(hDlg, id), nullptr) << c.dialog << " " << id;
            }
        }
        ::DestroyWindow(hDlg);
    }
    ::DestroyWindow(hParent);
}

// The manifest asks for per-monitor DPI awareness (version 2, with the
// per-monitor fallback older systems read) and for paths past MAX_PATH.
TEST(ResourcesTest, ManifestDeclaresDpiAndLongPathAwareness)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    // Resource id 1 is the manifest an executable carries for itself.
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    ASSERT_NE(hRes, nullptr);
    const char* pText = static_cast<const char*>(::LockResource(::LoadResource(hModule, hRes)));
    ASSERT_NE(pText, nullptr);
    // The resource is not zero-terminated, so the string is built from its size.
    const std::string manifest(pText, ::SizeofResource(hModule, hRes));
    // Searched as raw substrings including the closing tags, so the text inside each element must
    // match exactly.
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos);
    EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2016/WindowsSettings"), std::string::npos);
}
