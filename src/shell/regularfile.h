// Whether a path names a file on a disk, whose bytes end where its size says.
// A pipe (a FIFO under Wine) or a device (NUL, a port, /dev/zero) has no such
// end: a read of it may give bytes for ever or wait for ever for the next.
#pragma once
#include <string>

// Empty when path is a file on a disk, or cannot be opened at all (the reader
// that opens it next says why); otherwise why it is no file, as a sentence.
std::wstring WhyNotADiskFile(const std::wstring& path);
