#include "model/numberformat.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

wchar_t LocaleSeparator(LCTYPE type, wchar_t fallback)
{
    wchar_t buf[20] = {};
    if (!::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 19) || buf[0] == L'\0')
        return fallback;
    return buf[0];
}

} // namespace

wchar_t* FormatNumberString(wchar_t* buffer)
{
    return FormatNumberStringWith(buffer, LocaleSeparator(LOCALE_SDECIMAL, L'.'),
                                  LocaleSeparator(LOCALE_STHOUSAND, L','));
}

wchar_t* FormatNumberStringWith(wchar_t* buffer, wchar_t decimalSep, wchar_t thousandSep)
{
    const size_t len = std::wcslen(buffer);
    const bool hasPoint = std::wcschr(buffer, L'.') != nullptr;
    // Built backwards: the first group of three taken is the fraction when there
    // is a point, and it ends with the decimal separator instead of a thousands one.
    std::wstring out;
    out.reserve(len + len / 3 + 1);
    int taken = 0;
    bool firstGroup = true;
    for (size_t i = len; i-- > 0;) {
        if (buffer[i] == L'.')
            continue;
        out.push_back(buffer[i]);
        if (++taken % 3 == 0 && i != 0) {
            out.push_back(firstGroup && hasPoint ? decimalSep : thousandSep);
            firstGroup = false;
        }
    }
    std::reverse(out.begin(), out.end());
    std::wmemcpy(buffer, out.c_str(), out.size() + 1);
    return buffer;
}
