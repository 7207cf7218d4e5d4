// CPageToucher: a thread of its own that touches the pages of memory set
// aside for a writer (a scan store's reserved room) before the writer gets
// there. The first write to a page costs a fault; where faults are dear (in
// a virtual machine without hardware paging about 11 us each, so 0.1 s for
// the 37 MB of a million entries) taking them on another core takes them
// off the reader's. The writer claims each part of its room before writing
// there; the toucher never touches a claimed byte, and a claim returns only
// once no touch of the toucher is under way in what it claims, so that the
// two threads never write the same bytes.
#pragma once
#include <atomic>
#include <cstddef>
#include <thread>

class CPageToucher {
public:
    static constexpr size_t kMaxSpans = 4;
    // A stretch of memory that the writer fills from its beginning up.
    struct CSpan {
        char* pBegin;
        char* pEnd;
    };
    // Starts touching the spans (borrowed: they must stay valid until the
    // toucher is stopped), all of them in step, each at most kLeadBytes
    // beyond the writer's claim in it.
    CPageToucher(const CSpan* pSpans, size_t nSpans);
    CPageToucher(const CPageToucher&) = delete;
    CPageToucher& operator=(const CPageToucher&) = delete;
    ~CPageToucher() { Stop(); }

    // The writer's thread: it is about to write span nSpan below pEnd. Once
    // this returns, the toucher writes nothing there any more.
    void Claim(size_t nSpan, char* pEnd);
    // Ends the thread and waits for it; afterwards the spans are the writer's.
    void Stop();

    // Far enough ahead that the writer, filling a few arrays at once, does
    // not catch up while the toucher waits for its next look (a millisecond
    // or a timer tick); near enough that room reserved beyond what a file
    // turns out to need is mostly left untouched.
    static constexpr size_t kLeadBytes = 4 << 20;
    // What the toucher touches between two looks at the writer's claim.
    static constexpr size_t kChunkBytes = 64 << 10;

private:
    void Run();

    struct CState {
        CSpan span{};
        char* pNext = nullptr;                // the toucher's: its next byte to touch
        std::atomic<char*> pClaim{nullptr};   // the writer's claim: nothing below is touched
        std::atomic<char*> pBusy{nullptr};    // the start of the chunk being touched, or null
    };
    CState m_states[kMaxSpans];
    size_t m_nSpans;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread; // last: started once the rest is set
};
