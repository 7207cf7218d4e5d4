// Counting a scan file before it is read (CJsonCounter), on two cores: a
// file of some size is cut at a line that begins with an entry (SplitPoint)
// and each part is counted on a thread of its own, the counts then added.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "scanjson/jsoncounts.h"

// Reads up to nBytes at nOffset into p; the bytes read, 0 at the end or on
// a failure (the read after the count meets it and says so). Called from
// two threads at once.
using ReadAtFn = std::function<size_t(uint64_t nOffset, char* p, size_t nBytes)>;

// Counts the nTotal bytes that readAt gives. Stops early, its counts short,
// when *pCancel (may be null) is set.
CJsonCounter CountScanFile(const ReadAtFn& readAt, uint64_t nTotal, const std::atomic<bool>* pCancel);

// Below this a file is counted on one thread: a thread costs more to start.
constexpr uint64_t kSplitCountFrom = 4 << 20;
