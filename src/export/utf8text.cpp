#include "export/utf8text.h"

#include <windows.h>

namespace tvexport {

std::string Utf8FromWide(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // No WC_ERR_INVALID_CHARS: without it the system substitutes U+FFFD for
    // an unpaired surrogate instead of failing the call.
    const int cch = static_cast<int>(text.size());
    const int cb = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), cch, nullptr, 0, nullptr, nullptr);
    if (cb <= 0)
        return std::string();
    std::string out(static_cast<size_t>(cb), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), cch, &out[0], cb, nullptr, nullptr);
    return out;
}

} // namespace tvexport
