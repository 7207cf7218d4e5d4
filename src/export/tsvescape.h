// Names in tvscan's tab-separated lines.
#pragma once
#include <string>

namespace tvexport {

// A name may hold a tab or a line break (a Linux file system allows them),
// which would split its line into wrong columns or two lines. Tab, LF, CR
// and the backslash itself become the two characters \t, \n, \r and \\, so
// every line has four fields and a reader can restore the name exactly.
std::wstring EscapeTsvName(const std::wstring& name);

} // namespace tvexport
