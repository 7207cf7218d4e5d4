// The export's save dialog, the real common dialog driven from a second
// thread as a user would: a name the dialog could not hold is refused with a
// message, and a name that fits comes back as the chosen path.
#include <gtest/gtest.h>

#include <windows.h>

#include <dlgs.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/messagebox.h"
#include "shell/exportdialog.h"

namespace {

HWND WaitForDialog(DWORD nMs, const wchar_t* pszTitle = L"Export list")
{
    const DWORD tStart = ::GetTickCount();
    while (::GetTickCount() - tStart < nMs) {
        if (HWND hDlg = ::FindWindowW(L"#32770", pszTitle))
            return hDlg;
        ::Sleep(20);
    }
    return nullptr;
}

// Types a name into the dialog and presses its OK button; a dialog still open
// afterwards (the name refused) is cancelled.
void TypeAndConfirm(HWND hDlg, const std::wstring& typed)
{
    ::Sleep(200); // let the dialog finish filling its views
    HWND hName = ::GetDlgItem(hDlg, cmb13);
    if (!hName)
        hName = ::GetDlgItem(hDlg, edt1);
    ::SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    ::SendMessageW(::GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
    if (::IsWindow(hDlg))
        ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

TEST(ExportDialog, LongNamesAreRefusedWithAMessageAndShortOnesChosen)
{
    struct Case {
        const char* what;
        std::wstring typed;
        bool bRefused;
    } cases[] = {
        {"300-character name", std::wstring(300, L'n'), true},
        {"long absolute path", L"C:\\" + std::wstring(280, L'p') + L"\\list.csv", true},
        {"short name", L"chosen-list.csv", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> boxes;
        auto boxGuard = MessageBoxHook().Install([&boxes](HWND, const std::wstring& text, const std::wstring&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        std::atomic<bool> bFound{false};
        std::thread user([&] {
            HWND hDlg = WaitForDialog(20000);
            if (!hDlg)
                return;
            bFound = true;
            ::Sleep(200); // let the dialog finish filling its views
            HWND hName = ::GetDlgItem(hDlg, cmb13);
            if (!hName)
                hName = ::GetDlgItem(hDlg, edt1);
            ::SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed.c_str()));
            ::SendMessageW(::GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
            // A refused name leaves the dialog open: close it as a user would.
            if (::IsWindow(hDlg))
                ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        std::wstring path;
        const BOOL bChosen = SaveListDialogHook()(nullptr, L"Suggested.csv", path);
        user.join();
        ASSERT_TRUE(bFound) << "the dialog never appeared";
        if (c.bRefused) {
            EXPECT_FALSE(bChosen);
            EXPECT_EQ(1u, boxes.size()) << "returned with " << testing::PrintToString(path);
            if (!boxes.empty()) {
                EXPECT_NE(std::wstring::npos, boxes[0].find(L"too long")) << "the box says why";
            }
        } else {
            EXPECT_TRUE(bChosen);
            EXPECT_TRUE(boxes.empty());
            EXPECT_GE(path.size(), 16u);
            EXPECT_EQ(L"\\chosen-list.csv", path.substr(path.size() - 16)) << "the path is the folder's";
        }
    }
}

// Each save dialog is titled by what it saves, and a name it refuses is told
// in a box of the same title.
TEST(ExportDialog, EachDialogIsTitledByWhatItSaves)
{
    struct Case {
        CHook<SaveListDialogFn>& hook;
        const wchar_t* title;
    } cases[] = {
        {SaveListDialogHook(), L"Export list"},
        {SaveScanDialogHook(), L"Save scan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.title)));
        std::vector<std::wstring> captions;
        auto boxGuard =
            MessageBoxHook().Install([&captions](HWND, const std::wstring&, const std::wstring& caption, UINT) {
                captions.push_back(caption);
                return IDOK;
            });
        std::atomic<bool> bFound{false};
        std::thread user([&] {
            HWND hDlg = WaitForDialog(10000, c.title);
            if (!hDlg) {
                // One of another title: closed, so that the test ends.
                if (HWND hOther = ::FindWindowW(L"#32770", nullptr))
                    ::PostMessageW(hOther, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            bFound = true;
            TypeAndConfirm(hDlg, std::wstring(300, L'n'));
        });
        std::wstring path;
        EXPECT_FALSE(c.hook(nullptr, L"Suggested", path));
        user.join();
        ASSERT_TRUE(bFound) << "no dialog of that title appeared";
        ASSERT_EQ(1u, captions.size());
        EXPECT_EQ(c.title, captions[0]);
    }
}
