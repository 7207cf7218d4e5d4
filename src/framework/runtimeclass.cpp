/*
 * Keeps the by-name registry of creatable classes and walks the base-class chain of run-time class
 * records. Registrars that IMPLEMENT_DYNCREATE places fill the map during static initialisation.
 * FromName and the static CreateObject read it under the same mutex as the registrars.
 */
#include "framework/runtimeclass.h"

#include <map>
#include <mutex>
#include <string>

#include "framework/cmdtarget.h"

namespace {

struct ClassRegistry {
    std::mutex lock;
    std::map<std::wstring, const CRuntimeClass*> byName;
};

// Built on first use: registrars of other translation units run during static
// initialisation, in an order nobody controls.
ClassRegistry& Registry()
{
    static ClassRegistry s_registry;
    return s_registry;
}

} // namespace

CCmdTarget* CRuntimeClass::CreateObject() const
{
    // A record without a factory, as IMPLEMENT_DYNAMIC makes, gives null.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const
{
    if (!pBase)
        return FALSE;
    // Walks from this record up through m_pBaseClass to the root's null, so a class counts as
    // derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBase)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    ClassRegistry& reg = Registry();
    std::lock_guard<std::mutex> guard(reg.lock);
    auto it = reg.byName.find(lpszClassName);
    return it == reg.byName.end() ? nullptr : it->second;
}

CCmdTarget* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    const CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CRuntimeClassRegistrar::CRuntimeClassRegistrar(const CRuntimeClass* pClass)
{
    if (!pClass || !pClass->m_lpszClassName)
        return;
    ClassRegistry& reg = Registry();
    std::lock_guard<std::mutex> guard(reg.lock);
    reg.byName.emplace(pClass->m_lpszClassName, pClass);
}
