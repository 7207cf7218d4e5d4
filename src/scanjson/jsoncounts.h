// CJsonCounter: a quick pass over a scan file, before it is read, that
// counts what the store will hold (objects, arrays, the bytes of names), so
// that the store's arrays are made once at their size. Grown by doubling
// instead, they are copied mid-read (a fifth of the read's time, for a
// million entries) and, while copied, held twice. It looks at each byte
// once, strings included, and knows no more of JSON than strings, brackets
// and keys: a few times faster than the parse.
#pragma once
#include <cstddef>
#include <cstdint>

class CJsonCounter {
public:
    // The file's bytes, in pieces of any size, in order.
    void Feed(const char* p, size_t nBytes);

    // Outside strings: '{' (the metadata, then one per entry) and '['
    // (the outer array, then one per folder).
    uint64_t Objects() const { return m_nObjects; }
    uint64_t Arrays() const { return m_nArrays; }
    // The entries that are files and folders, the root among the folders,
    // as a file of ncdu or gdu has them (an upper bound where a file holds
    // objects or arrays of other keys).
    uint64_t Folders() const { return m_nArrays > 0 ? m_nArrays - 1 : 0; }
    uint64_t Files() const { return m_nObjects > m_nArrays ? m_nObjects - m_nArrays : 0; }
    // What the names take in the store: each one's bytes as the file has
    // them plus one for each escape (a backslash becomes three bytes) and
    // its length's byte or two.
    uint64_t NameBytes() const { return m_nNameBytes; }
    // Adds the counts of the part of the file that follows this one's (a
    // second counter that began where this one ended, at a SplitPoint).
    void Add(const CJsonCounter& later);

private:
    enum EState : uint8_t { kNone, kNameKey, kColon, kNameValue };
    uint64_t m_nObjects = 0;
    uint64_t m_nArrays = 0;
    uint64_t m_nNameBytes = 0;
    uint64_t m_nLength = 0;   // of the string being read, escapes counted twice
    char m_head[4] = {};      // its first bytes: is it the key "name"?
    bool m_bInString = false;
    bool m_bEscape = false;
    EState m_nState = kNone;
};

// Where a file may be cut for two counters, the second starting afresh: at
// the first '{' or '[' at or after nFrom that begins a line. A raw line
// break is never inside a JSON string, and a bracket sets a counter's state
// whatever came before, so the two parts count what one pass counts (ncdu
// writes each entry on a line of its own). npos when there is none.
size_t SplitPoint(const char* p, size_t nBytes, size_t nFrom);
