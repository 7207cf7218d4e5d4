#include "framework/resstring.h"

std::wstring AfxLoadString(UINT nID)
{
    // With a zero length LoadStringW hands out a pointer into the resource itself,
    // so strings of any length come back whole.
    const wchar_t* pText = nullptr;
    const int n = ::LoadStringW(::GetModuleHandleW(nullptr), nID,
                                reinterpret_cast<LPWSTR>(&pText), 0);
    if (n <= 0 || !pText)
        return std::wstring();
    return std::wstring(pText, static_cast<size_t>(n));
}

std::wstring AfxExtractSubString(const std::wstring& text, int nIndex, wchar_t chSep)
{
    if (nIndex < 0)
        return std::wstring();
    size_t start = 0;
    for (int i = 0; i < nIndex; ++i) {
        const size_t pos = text.find(chSep, start);
        if (pos == std::wstring::npos)
            return std::wstring();
        start = pos + 1;
    }
    const size_t end = text.find(chSep, start);
    return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}
