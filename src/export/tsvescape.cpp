/*
 * Builds the escaped copy in one pass, appending each character as it is or as its two-character
 * escape.
 */
#include "export/tsvescape.h"

namespace tvexport {

std::wstring EscapeTsvName(const std::wstring& name)
{
    std::wstring out;
    out.reserve(name.size());
    for (const wchar_t ch : name) {
        switch (ch) {
        case L'\t': out += L"\\t"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        // Doubling the backslash keeps a literal backslash followed by t in a name distinct from
        // an escaped tab.
        case L'\\': out += L"\\\\"; break;
        default: out += ch; break;
        }
    }
    return out;
}

} // namespace tvexport
