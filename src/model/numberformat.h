// Digit grouping of number texts with the user's separators (results list,
// free-space bar).
#pragma once
#include <windows.h>

// Rewrites a number text ("%.3f" output, or digits with at most one ".") in
// place with the user's decimal and thousands separators; returns buffer.
// The buffer must have room for the grouped text (a third longer, plus one).
wchar_t* FormatNumberString(wchar_t* buffer);
// The same with explicit separators.
wchar_t* FormatNumberStringWith(wchar_t* buffer, wchar_t decimalSep, wchar_t thousandSep);
