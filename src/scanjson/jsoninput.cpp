#include "scanjson/jsoninput.h"

#include <algorithm>
#include <cstring>

namespace {
// Big enough that a read is not a system call per few entries, small enough
// that a cancel and the progress follow the file closely.
constexpr size_t kBlockBytes = 256 * 1024;
} // namespace

CJsonInput::CJsonInput(CFileHandle hFile, uint64_t nTotal, std::atomic<uint64_t>* pBytesRead,
                       const std::atomic<bool>* pCancel)
    : m_hFile(std::move(hFile)), m_nTotal(nTotal), m_pBytesRead(pBytesRead), m_pCancel(pCancel),
      m_buffer(kBlockBytes + 1)
{
    m_pBlock = m_pCur = m_pEnd = m_buffer.data();
    *m_pEnd = 0;
    Refill();
}

CJsonInput::CJsonInput(std::string_view bytes, std::atomic<uint64_t>* pBytesRead, const std::atomic<bool>* pCancel)
    : m_memory(bytes), m_nTotal(bytes.size()), m_pBytesRead(pBytesRead), m_pCancel(pCancel),
      m_buffer(kBlockBytes + 1)
{
    m_pBlock = m_pCur = m_pEnd = m_buffer.data();
    *m_pEnd = 0;
    Refill();
}

void CJsonInput::Stop(EStop nWhy)
{
    m_nStop = nWhy;
    m_pCur = m_pEnd;
    *m_pEnd = 0;
}

void CJsonInput::Refill()
{
    if (m_nStop != kNotStopped)
        return;
    m_nBase += static_cast<uint64_t>(m_pEnd - m_pBlock);
    m_pCur = m_pEnd = m_pBlock;
    *m_pEnd = 0;
    if (m_pCancel && m_pCancel->load(std::memory_order_relaxed)) {
        Stop(kCancelled);
        return;
    }
    if (m_nBase - std::min(m_nBase, m_nMark) > kMaxRunBytes) {
        Stop(kRunTooLong);
        return;
    }
    size_t nGot = 0;
    if (m_hFile) {
        DWORD nRead = 0;
        if (!::ReadFile(m_hFile.Get(), m_pBlock, static_cast<DWORD>(kBlockBytes), &nRead, nullptr)) {
            Stop(kReadFailed);
            return;
        }
        nGot = nRead;
    } else {
        nGot = static_cast<size_t>(std::min<uint64_t>(kBlockBytes, m_memory.size() - m_nSourceRead));
        std::memcpy(m_pBlock, m_memory.data() + m_nSourceRead, nGot);
    }
    m_nSourceRead += nGot;
    m_pEnd = m_pBlock + nGot;
    *m_pEnd = 0;
    if (m_pBytesRead)
        m_pBytesRead->store(m_nSourceRead, std::memory_order_relaxed);
}

bool CJsonInput::SkipByteOrderMark()
{
    const size_t nHave = static_cast<size_t>(m_pEnd - m_pCur);
    const auto* p = reinterpret_cast<const unsigned char*>(m_pCur);
    if (nHave >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        Take();
        Take();
        Take();
        return true;
    }
    // UTF-16 and UTF-32, with a mark or without (a zero byte among the first).
    if (nHave >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF)))
        return false;
    for (size_t i = 0; i < std::min<size_t>(nHave, 4); ++i)
        if (p[i] == 0)
            return false;
    return true;
}
