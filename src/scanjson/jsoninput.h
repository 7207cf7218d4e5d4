// CJsonInput: RapidJSON's input stream over a scan file, read in blocks. At
// each block it reports progress, looks at the cancel flag and checks that
// the parse is not stuck inside one value: a string of a gigabyte is refused
// once it has run past kMaxRunBytes, not when all of it has been gathered.
// When it stops for any of these, it ends the input as if the file ended
// there, and Stopped() says why.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/uniquehandle.h"

class CJsonInput {
public:
    typedef char Ch;
    // The longest stretch between two values the handler sees: far more than
    // any name or path (Windows takes 32,767 UTF-16 units; Linux 4,096 bytes).
    static constexpr uint64_t kMaxRunBytes = 128 * 1024;
    enum EStop { kNotStopped, kCancelled, kRunTooLong, kReadFailed };

    // A file already opened for reading (owned), or bytes in memory (borrowed).
    CJsonInput(CFileHandle hFile, uint64_t nTotal, std::atomic<uint64_t>* pBytesRead,
               const std::atomic<bool>* pCancel);
    CJsonInput(std::string_view bytes, std::atomic<uint64_t>* pBytesRead, const std::atomic<bool>* pCancel);
    CJsonInput(const CJsonInput&) = delete;
    CJsonInput& operator=(const CJsonInput&) = delete;

    // RapidJSON's stream interface. At the end (or a stop) Peek gives '\0'.
    char Peek() const { return *m_pCur; }
    char Take()
    {
        const char c = *m_pCur;
        if (m_pCur != m_pEnd && ++m_pCur == m_pEnd)
            Refill();
        return c;
    }
    size_t Tell() const { return static_cast<size_t>(m_nBase + static_cast<uint64_t>(m_pCur - m_pBlock)); }
    // Writing is never asked of an input stream without in-situ parsing.
    char* PutBegin() { return nullptr; }
    void Put(char) {}
    void Flush() {}
    size_t PutEnd(char*) { return 0; }

    // The handler has just received a value: the stretch starts again.
    void MarkValue() { m_nMark = Tell(); }
    // Skips a UTF-8 byte-order mark; true when the input begins as UTF-8 may.
    bool SkipByteOrderMark();
    EStop Stopped() const { return m_nStop; }
    uint64_t Total() const { return m_nTotal; }

private:
    void Refill();
    void Stop(EStop nWhy);

    CFileHandle m_hFile;
    std::string_view m_memory;
    uint64_t m_nTotal = 0;
    uint64_t m_nSourceRead = 0; // bytes taken from the source so far
    std::atomic<uint64_t>* m_pBytesRead;
    const std::atomic<bool>* m_pCancel;
    std::vector<char> m_buffer;
    char* m_pBlock = nullptr;
    char* m_pCur = nullptr;
    char* m_pEnd = nullptr; // always holds '\0'
    uint64_t m_nBase = 0;   // offset of m_pBlock[0] in the file
    uint64_t m_nMark = 0;
    EStop m_nStop = kNotStopped;
};
