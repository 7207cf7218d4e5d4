#include "scanjson/pagetoucher.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

size_t PageBytes()
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return info.dwPageSize ? info.dwPageSize : 4096;
}

} // namespace

CPageToucher::CPageToucher(const CSpan* pSpans, size_t nSpans) : m_nSpans(std::min(nSpans, kMaxSpans))
{
    for (size_t i = 0; i < m_nSpans; ++i) {
        m_states[i].span = pSpans[i];
        m_states[i].pNext = pSpans[i].pBegin;
        m_states[i].pClaim.store(pSpans[i].pBegin);
    }
    m_thread = std::thread([this] { Run(); });
}

void CPageToucher::Claim(size_t nSpan, char* pEnd)
{
    CState& state = m_states[nSpan];
    state.pClaim.store(pEnd);
    // Both sides store, then load what the other stored (all sequentially
    // consistent): either the toucher sees this claim before it touches a
    // chunk below pEnd, or this sees that chunk as busy and waits for its end.
    for (char* pBusy = state.pBusy.load(); pBusy && pBusy < pEnd; pBusy = state.pBusy.load())
        std::this_thread::yield();
}

void CPageToucher::Stop()
{
    if (!m_thread.joinable())
        return;
    m_bStop.store(true);
    m_thread.join();
}

void CPageToucher::Run()
{
    const uintptr_t nPage = PageBytes();
    for (;;) {
        bool bMoved = false;
        bool bLeft = false; // a span not touched to its end
        for (size_t i = 0; i < m_nSpans && !m_bStop.load(std::memory_order_relaxed); ++i) {
            CState& state = m_states[i];
            char* const pSpanEnd = state.span.pEnd;
            if (state.pNext >= pSpanEnd)
                continue;
            bLeft = true;
            char* pChunk = state.pNext;
            state.pBusy.store(pChunk);
            char* const pClaim = state.pClaim.load();
            if (pClaim > pChunk) {
                // The writer is there already (and took the faults itself).
                state.pBusy.store(nullptr);
                state.pNext = pClaim;
                bMoved = true;
                continue;
            }
            if (static_cast<size_t>(pChunk - pClaim) >= kLeadBytes) {
                state.pBusy.store(nullptr);
                continue;
            }
            char* const pChunkEnd = pChunk + std::min<size_t>(kChunkBytes, static_cast<size_t>(pSpanEnd - pChunk));
            // One byte in each page: the first of the page, or of the chunk
            // where the chunk begins inside a page. The room is not in use,
            // so what it holds does not matter.
            for (char* p = pChunk; p < pChunkEnd;
                 p = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) | (nPage - 1)) + 1))
                *static_cast<volatile char*>(p) = 0;
            state.pNext = pChunkEnd;
            state.pBusy.store(nullptr);
            bMoved = true;
        }
        if (m_bStop.load(std::memory_order_relaxed) || !bLeft)
            return;
        if (!bMoved)
            ::Sleep(1); // every span far enough ahead: the writer catches up
    }
}
