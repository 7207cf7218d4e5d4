// Sizes as the user reads them: in a unit of 2^10, 2^20 or 2^30 bytes, three
// decimals, the digits grouped with the user's separators ("1,029.500").
#pragma once
#include <cstdint>
#include <string>

// value / 2^nShift in floating point; a damaged unit setting gives 0 or a
// huge number, never undefined behaviour.
double ScaleToUnit(double value, int nShift);
// A size already in its unit, grouped: 1.5 -> "1.500".
std::wstring FormatSizeText(double value);
// nBytes in the unit of nUnitShift (10, 20 or 30), grouped: "12.345".
std::wstring SizeNumberText(uint64_t nBytes, int nUnitShift);
// "KB", "MB" or "GB"; empty for any other shift.
std::wstring UnitName(int nUnitShift);
