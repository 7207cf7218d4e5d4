// CUniqueHandle: the one move-only owner of a handle, with one traits type per
// release rule, and the owners of the kernel's objects (handles, files, finds,
// registry keys, modules). Window and drawing owners are in framework/handles.h.
#pragma once
#include <windows.h>

#include <utility>

template <class Traits>
class CUniqueHandle {
public:
    using Type = typename Traits::Type;

    CUniqueHandle() noexcept : m_h(Traits::Invalid()) {}
    explicit CUniqueHandle(Type h) noexcept : m_h(h) {}
    ~CUniqueHandle() { Reset(); }

    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;
    CUniqueHandle(CUniqueHandle&& other) noexcept : m_h(other.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Type Get() const noexcept { return m_h; }
    explicit operator bool() const noexcept { return m_h != Traits::Invalid(); }

    // Gives up ownership without closing.
    Type Release() noexcept
    {
        Type h = m_h;
        m_h = Traits::Invalid();
        return h;
    }

    void Reset(Type h = Traits::Invalid()) noexcept
    {
        if (m_h != Traits::Invalid())
            Traits::Close(m_h);
        m_h = h;
    }

    // For out-parameters: closes what is held and hands out the slot.
    Type* Put() noexcept
    {
        Reset();
        return &m_h;
    }

private:
    Type m_h;
};

// The release rule of a handle type whose empty value is null, closed by CloseFn.
template <class T, auto CloseFn>
struct NullHandleTraits {
    using Type = T;
    static Type Invalid() noexcept { return nullptr; }
    static void Close(Type h) noexcept { CloseFn(h); }
};

// CreateFileW, FindFirstFileW and friends report failure as
// INVALID_HANDLE_VALUE, not null.
template <auto CloseFn>
struct InvalidValueHandleTraits {
    using Type = HANDLE;
    static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { CloseFn(h); }
};

using CKernelHandle = CUniqueHandle<NullHandleTraits<HANDLE, &::CloseHandle>>;
using CFileHandle = CUniqueHandle<InvalidValueHandleTraits<&::CloseHandle>>;
using CFindHandle = CUniqueHandle<InvalidValueHandleTraits<&::FindClose>>;
using CRegKey = CUniqueHandle<NullHandleTraits<HKEY, &::RegCloseKey>>;
using CModule = CUniqueHandle<NullHandleTraits<HMODULE, &::FreeLibrary>>;
