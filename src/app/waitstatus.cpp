// tvwaitstatus.exe TEXT [SECONDS]: waits until the running KR-Tallvane window's
// status bar shows TEXT (the run script uses it to take a screenshot once a
// scan has finished). Exit code 0 when seen, 1 on time-out.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

std::wstring StatusText()
{
    HWND hMain = ::FindWindowW(nullptr, L"Quenmoor KR-Tallvane");
    if (!hMain)
        return {};
    HWND hStatus = ::FindWindowExW(hMain, nullptr, STATUSCLASSNAMEW, nullptr);
    if (!hStatus)
        return {};
    // WM_GETTEXT of a status bar answers its first part, and the system carries
    // the text across processes.
    wchar_t text[512] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(hStatus, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          2000, &result);
    return text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: tvwaitstatus TEXT [SECONDS]\n");
        return 2;
    }
    const std::wstring wanted = argv[1];
    const ULONGLONG limit = (argc > 2 ? std::wcstoull(argv[2], nullptr, 10) : 120) * 1000;
    const ULONGLONG start = ::GetTickCount64();
    while (::GetTickCount64() - start < limit) {
        if (StatusText() == wanted)
            return 0;
        ::Sleep(200);
    }
    return 1;
}
