#include "shell/freespacebar.h"

#include "res/resource.h"

CFreeSpaceBar::~CFreeSpaceBar()
{
    if (IsWindow())
        DestroyWindow();
}

BOOL CFreeSpaceBar::OnInitDialog(HWND, LPARAM)
{
    m_wndLogo.Attach(GetDlgItem(IDC_LOGO));
    FitTextsToFont();
    return FALSE;
}

void CFreeSpaceBar::SetFreeSpaceText(const std::wstring& text)
{
    ::SetDlgItemTextW(m_hWnd, IDC_FREESPACE, text.c_str());
    // A large volume in kilobytes may need more room than the template gives.
    FitTextsToFont();
}

std::wstring CFreeSpaceBar::GetFreeSpaceText() const
{
    HWND hText = GetDlgItem(IDC_FREESPACE);
    if (!hText)
        return std::wstring();
    const int n = ::GetWindowTextLengthW(hText);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(hText, text.data(), n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}
