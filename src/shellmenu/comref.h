// Owners for the shell's COM objects: an interface pointer released on
// destruction, and an item identifier list freed through the shell allocator.
#pragma once
#include <objbase.h>
#include <shtypes.h>

#include <utility>

// One reference to a COM interface; move-only.
template <class T>
class CComRef {
public:
    CComRef() noexcept = default;
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    CComRef(CComRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }

    T* Get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    void Reset() noexcept
    {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }
    // For out-parameters: releases what is held and hands out the slot.
    T** Put() noexcept
    {
        Reset();
        return &m_p;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

private:
    T* m_p = nullptr;
};

// An item identifier list allocated by the shell allocator, freed through the
// same allocator (which it borrows; the allocator must outlive it).
class CShellIdList {
public:
    explicit CShellIdList(IMalloc* pMalloc) noexcept : m_pMalloc(pMalloc) {}
    ~CShellIdList() { Reset(); }
    CShellIdList(const CShellIdList&) = delete;
    CShellIdList& operator=(const CShellIdList&) = delete;

    LPITEMIDLIST Get() const noexcept { return m_pidl; }
    void Reset(LPITEMIDLIST pidl = nullptr) noexcept
    {
        if (m_pidl && m_pMalloc)
            m_pMalloc->Free(m_pidl);
        m_pidl = pidl;
    }
    LPITEMIDLIST* Put() noexcept
    {
        Reset();
        return &m_pidl;
    }

private:
    IMalloc* m_pMalloc;
    LPITEMIDLIST m_pidl = nullptr;
};
