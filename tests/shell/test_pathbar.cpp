// The path bar: made from its template under a frame, with the history from
// the registry, the "Set path" button enabled by the idle update, Enter, the
// button and a choice from the list opening a path through the bar's road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controlbar.h"
#include "framework/messages.h"
#include "framework/winapp.h"
#include "res/resource.h"
#include "settings/regsettings.h"
#include "shell/pathbar.h"
#include "shellwindows_fixture.h"
#include "support/testsupport.h"

namespace {

const wchar_t* const kHistoryKey = L"MRU\\1000";

// A string value under the history key; "" when it is missing.
std::wstring ReadHistoryValue(const wchar_t* name)
{
    CRegSettings settings;
    settings.SetSubKey(kHistoryKey, TRUE);
    wchar_t data[300] = {};
    DWORD cb = sizeof(data) - sizeof(wchar_t);
    if (settings.ReadValue(name, data, &cb) != ERROR_SUCCESS)
        return std::wstring();
    return data;
}

DWORD ReadHistorySel()
{
    CRegSettings settings;
    settings.SetSubKey(kHistoryKey, TRUE);
    DWORD sel = 0xDEAD;
    settings.ReadDword(L"sel", &sel);
    return sel;
}

void WriteHistory(DWORD sel, const std::vector<std::pair<const wchar_t*, std::wstring>>& values)
{
    CRegSettings settings;
    settings.SetSubKey(kHistoryKey, TRUE);
    settings.WriteDword(L"sel", sel);
    for (const auto& v : values)
        settings.WriteString(v.first, v.second);
}

class PathBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::DeleteAppRegistry();
        testsupport::TakeCapturedBoxes();
    }
    void TearDown() override
    {
        m_pBar.reset(); // saves the history while the registry is still ours
        testsupport::DeleteAppRegistry();
    }

    // The bar with the history as it stands in the registry now.
    CPathBar& CreateBar()
    {
        if (!m_frame.m_hWnd) {
            EXPECT_TRUE(m_frame.Create());
        }
        m_pBar = std::make_unique<CPathBar>();
        EXPECT_TRUE(m_pBar->Create(m_frame, IDD_PATHBAR, CBRS_TOP, AFX_IDW_DIALOGBAR));
        m_pBar->SetOpenPathHandler([this](const std::wstring& path) {
            m_opened.push_back(path);
            return TRUE;
        });
        return *m_pBar;
    }

    std::vector<std::wstring> ComboEntries() const
    {
        std::vector<std::wstring> entries;
        HWND hCombo = m_pBar->GetDlgItem(IDC_PATHCOMBO);
        const LRESULT n = ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            wchar_t text[300] = {};
            ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }

    // Types text and lets the idle update run over the bar.
    void Type(const std::wstring& text)
    {
        m_pBar->SetPathText(text);
        m_pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }

    BOOL ButtonEnabled() const { return ::IsWindowEnabled(m_pBar->GetDlgItem(IDC_SETPATH)); }

    // The key as the message loop would offer it: aimed at the edit field.
    BOOL PressKey(WPARAM vk)
    {
        HWND hEdit = ::GetWindow(m_pBar->GetDlgItem(IDC_PATHCOMBO), GW_CHILD);
        MSG msg{};
        msg.hwnd = hEdit ? hEdit : m_pBar->GetDlgItem(IDC_PATHCOMBO);
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        msg.lParam = 1;
        return m_pBar->PreTranslateMessage(&msg);
    }

    shelltest::CBarTestFrame m_frame;
    std::unique_ptr<CPathBar> m_pBar;
    std::vector<std::wstring> m_opened;
};

TEST_F(PathBarTest, BuildsItsControlsAndLoadsTheHistorySorted)
{
    WriteHistory(1, {{L"00", L"C:\\Zeta"}, {L"01", L"C:\\alpha"}, {L"02", L"D:\\Mid"}, {L"03", L""}});
    CPathBar& bar = CreateBar();
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_DIALOGBAR));
    EXPECT_EQ(m_frame.GetControlBar(AFX_IDW_DIALOGBAR), &bar);

    EXPECT_EQ(ComboEntries(), (std::vector<std::wstring>{L"C:\\alpha", L"C:\\Zeta", L"D:\\Mid"}));
    EXPECT_EQ(bar.GetPathCombo().m_hWnd, bar.GetDlgItem(IDC_PATHCOMBO));
    EXPECT_EQ(bar.GetSetPathButton().m_hWnd, bar.GetDlgItem(IDC_SETPATH));

    // The button's pictures: the green square enabled, the grey arrow disabled.
    HBITMAP hNormal = bar.GetSetPathButton().BitmapForState(0);
    HBITMAP hDisabled = bar.GetSetPathButton().BitmapForState(ODS_DISABLED);
    ASSERT_NE(hNormal, nullptr);
    ASSERT_NE(hDisabled, nullptr);
    EXPECT_NE(hNormal, hDisabled);
    EXPECT_EQ(bar.GetSetPathButton().BitmapForState(ODS_SELECTED), hNormal);
    {
        // Drawn as it is on the white bar: no grey tile around the arrow.
        CMemDC dc(::CreateCompatibleDC(nullptr));
        CSelectObject select(dc.Get(), hDisabled);
        for (POINT corner : {POINT{0, 0}, POINT{13, 0}, POINT{0, 13}, POINT{13, 13}})
            EXPECT_EQ(::GetPixel(dc.Get(), corner.x, corner.y), RGB(255, 255, 255));
        EXPECT_NE(::GetPixel(dc.Get(), 6, 4), RGB(255, 255, 255)) << "the arrow";
    }

    EXPECT_EQ(bar.GetToolTip().GetToolText(bar.GetDlgItem(IDC_SETPATH)), L"Set path");
    shelltest::ExpectWhiteBackground(bar, ::GetDlgItem(bar, -1) ? ::GetDlgItem(bar, -1) : bar.m_hWnd);
}

TEST_F(PathBarTest, ButtonIsEnabledOnlyForAnExistingPathAfterTheIdleUpdate)
{
    testsupport::TempDir dir;
    const std::wstring folder = dir.MakeDir(L"scan me");
    const std::wstring file = dir.MakeFile(L"plain.txt", 10);
    CreateBar();

    const struct {
        std::wstring text;
        BOOL bEnabled;
    } cases[] = {
        {folder, TRUE},
        {file, TRUE}, // a file is passed on; the document decides
        {folder + L"\\missing", FALSE},
        {L"", FALSE},
        {L"Q:\\no\\such\\drive", FALSE},
        {folder, TRUE},
    };
    for (const auto& c : cases) {
        Type(c.text);
        EXPECT_EQ(ButtonEnabled(), c.bEnabled) << testsupport::WideToUtf8(c.text);
    }
    // Without an idle update the state stays as it was.
    m_pBar->SetPathText(L"");
    EXPECT_TRUE(ButtonEnabled());
}

TEST_F(PathBarTest, EnterOpensAnExistingFolderAndSavesTheHistory)
{
    testsupport::TempDir dir;
    const std::wstring folder = dir.MakeDir(L"typed");
    WriteHistory(0, {{L"01", L"C:\\Windows"}});
    CreateBar();

    Type(folder);
    ASSERT_TRUE(ButtonEnabled());
    // The key still goes on to the edit field.
    EXPECT_FALSE(PressKey(VK_RETURN));
    EXPECT_EQ(m_opened, std::vector<std::wstring>{folder});
    // The folder is an entry of the sorted list at once, and saved as one:
    // the most recent, so numbered last.
    EXPECT_EQ(ComboEntries(), (std::vector<std::wstring>{folder, L"C:\\Windows"}));
    EXPECT_EQ(ReadHistoryValue(L"00"), L"");
    EXPECT_EQ(ReadHistoryValue(L"01"), L"C:\\Windows");
    EXPECT_EQ(ReadHistoryValue(L"02"), folder);

    // Other keys do nothing.
    EXPECT_FALSE(PressKey(VK_SPACE));
    EXPECT_EQ(m_opened.size(), 1u);
}

// Enter answers any text, as an address bar does: the road tells why a path
// was not opened, and the text stays in the edit field, selected, to be
// corrected; it joins neither the list nor the saved history.
TEST_F(PathBarTest, EnterWithAPathThatWasNotOpenedLeavesItSelectedAndOutOfTheHistory)
{
    testsupport::TempDir dir;
    const std::wstring folder = dir.MakeDir(L"refused");
    WriteHistory(0, {{L"01", L"C:\\Windows"}});
    CreateBar();
    m_pBar->SetOpenPathHandler([this](const std::wstring& path) {
        m_opened.push_back(path);
        return FALSE;
    });
    HWND hCombo = m_pBar->GetDlgItem(IDC_PATHCOMBO);
    const struct {
        std::wstring typed;
        BOOL bButton; // the button still shows whether the path exists
    } cases[] = {
        {dir.Path() + L"\\not here", FALSE},
        {L"/srv/data", FALSE}, // a scan file's path, which the road may know
        {folder, TRUE},        // there, yet not opened
    };
    for (const auto& c : cases) {
        const std::string what = testsupport::WideToUtf8(c.typed);
        m_opened.clear();
        Type(c.typed);
        EXPECT_EQ(ButtonEnabled(), c.bButton) << what;
        EXPECT_FALSE(PressKey(VK_RETURN)) << what;
        EXPECT_EQ(m_opened, std::vector<std::wstring>{c.typed}) << what;
        EXPECT_EQ(m_pBar->GetPathText(), c.typed) << what;
        DWORD nStart = 1, nEnd = 0;
        ::SendMessageW(hCombo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
        EXPECT_EQ(nStart, 0u) << what;
        EXPECT_EQ(nEnd, c.typed.size()) << what << ": all of it selected";
        EXPECT_EQ(ComboEntries(), std::vector<std::wstring>{L"C:\\Windows"}) << what;
        EXPECT_EQ(ReadHistoryValue(L"00"), L"") << what;
        EXPECT_EQ(ReadHistoryValue(L"01"), L"C:\\Windows") << what;
        EXPECT_EQ(ReadHistoryValue(L"02"), L"") << what;
    }
    // Nothing typed: nothing to answer.
    m_opened.clear();
    Type(L"");
    EXPECT_FALSE(PressKey(VK_RETURN));
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(PathBarTest, SetPathClickOpensTheTypedPathThenSavesTheHistory)
{
    testsupport::TempDir dir;
    const std::wstring folder = dir.MakeDir(L"clicked");
    CreateBar();
    Type(folder);
    ASSERT_TRUE(ButtonEnabled());

    // The road sees the history before it is saved: opening comes first.
    std::wstring savedWhenOpened = L"unset";
    m_pBar->SetOpenPathHandler([&](const std::wstring& path) {
        m_opened.push_back(path);
        savedWhenOpened = ReadHistoryValue(L"00");
        return TRUE;
    });
    ::SendMessageW(m_pBar->GetDlgItem(IDC_SETPATH), BM_CLICK, 0, 0);
    EXPECT_EQ(m_opened, std::vector<std::wstring>{folder});
    EXPECT_EQ(savedWhenOpened, L"");
    EXPECT_EQ(ReadHistoryValue(L"01"), folder);
    EXPECT_EQ(ReadHistorySel(), 0u);

    // The same folder in other letters, or with a final backslash, is no new
    // entry; a file is opened but is no folder for the list.
    const std::wstring file = dir.MakeFile(L"plain.txt", 1);
    std::wstring upper = folder;
    ::CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    for (const std::wstring& typed : {upper, folder + L"\\", file}) {
        Type(typed);
        ::SendMessageW(m_pBar->GetDlgItem(IDC_SETPATH), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(m_opened.size(), 4u);
    EXPECT_EQ(ComboEntries(), std::vector<std::wstring>{folder});
}

TEST_F(PathBarTest, ChoosingAnEntryOpensItWithoutSavingTheHistory)
{
    WriteHistory(0, {{L"01", L"C:\\alpha"}, {L"02", L"C:\\beta"}, {L"03", L"C:\\gamma"}});
    CreateBar();
    HWND hCombo = m_pBar->GetDlgItem(IDC_PATHCOMBO);
    ::SendMessageW(hCombo, CB_SETCURSEL, 1, 0);
    m_pBar->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PATHCOMBO, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(hCombo));
    EXPECT_EQ(m_opened, std::vector<std::wstring>{L"C:\\beta"});
    // A save would have written "sel" = 1.
    EXPECT_EQ(ReadHistorySel(), 0u);

    // A change to no selection opens nothing.
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    m_pBar->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PATHCOMBO, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(hCombo));
    EXPECT_EQ(m_opened.size(), 1u);

    // The entry chosen is the most recently used when the history is saved.
    m_pBar.reset();
    EXPECT_EQ(ReadHistoryValue(L"01"), L"C:\\alpha");
    EXPECT_EQ(ReadHistoryValue(L"02"), L"C:\\gamma");
    EXPECT_EQ(ReadHistoryValue(L"03"), L"C:\\beta");
}

TEST_F(PathBarTest, DestroyingTheBarObjectSavesTheHistory)
{
    WriteHistory(0, {{L"01", L"C:\\alpha"}});
    CreateBar();
    m_pBar->SetPathText(L"E:\\typed but never opened");
    HWND hBar = m_pBar->m_hWnd;
    m_pBar.reset();
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(ReadHistoryValue(L"00"), L"") << "only opened paths are history";
    EXPECT_EQ(ReadHistoryValue(L"01"), L"C:\\alpha");
    EXPECT_EQ(m_frame.GetControlBar(AFX_IDW_DIALOGBAR), nullptr);
}

// Without a road of its own the bar opens through the application.
class COpenRecordingApp : public CWinApp {
public:
    COpenRecordingApp() : CWinApp(L"Path bar test") {}
    CDocument* OpenDocumentFile(const std::wstring& path) override
    {
        m_opened.push_back(path);
        return nullptr;
    }
    std::vector<std::wstring> m_opened;
};

TEST_F(PathBarTest, WithoutAHandlerTheApplicationOpensThePath)
{
    COpenRecordingApp app;
    CreateBar();
    m_pBar->SetOpenPathHandler(nullptr);
    testsupport::TempDir dir;
    Type(dir.Path());
    ASSERT_TRUE(ButtonEnabled());
    PressKey(VK_RETURN);
    EXPECT_EQ(app.m_opened, std::vector<std::wstring>{dir.Path()});
    EXPECT_TRUE(m_opened.empty());
}

} // namespace
