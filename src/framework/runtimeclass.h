// Run-time class records: the class name, its base and a factory, so that the
// document template and the splitter can create documents, frames and views by
// class, and code holding a base pointer can ask what it really points to.
//
//   class CMyView : public CView {
//       DECLARE_DYNCREATE(CMyView)
//       ...
//   };
//   IMPLEMENT_DYNCREATE(CMyView, CView)          // in the .cpp
//
//   CCmdTarget* p = CRuntimeClass::CreateObject(L"CMyView");
//   CMyView* pView = DynamicDowncast<CMyView>(p);
//
// A class without its own DECLARE_DYNAMIC shares its base's record, so a
// down-cast to it would wrongly succeed for every object of the base: declare
// one in every class that is ever a down-cast target.
//
// Registration by name happens while static objects are initialised; a class
// that sits in a static library is only registered when its object file is
// linked in (RUNTIME_CLASS(cls) anywhere in the program is enough).
#pragma once
#include <windows.h>

class CCmdTarget;

struct CRuntimeClass {
    LPCWSTR m_lpszClassName;
    const CRuntimeClass* m_pBaseClass; // null for the root
    CCmdTarget* (*m_pfnCreateObject)(); // null when the class is not creatable

    // A new object of this class (owned by the caller), or null.
    CCmdTarget* CreateObject() const;
    // TRUE when this class is pBase or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBase) const;

    // The registered creatable class of that exact (case-sensitive) name, or null.
    static const CRuntimeClass* FromName(LPCWSTR lpszClassName);
    // A new object of the registered class of that name (owned by the caller), or null.
    static CCmdTarget* CreateObject(LPCWSTR lpszClassName);
};

// Enters a creatable class into the by-name registry; used by IMPLEMENT_DYNCREATE.
// A second class of the same name replaces nothing: the first one stays.
struct CRuntimeClassRegistrar {
    explicit CRuntimeClassRegistrar(const CRuntimeClass* pClass);
};

#define DECLARE_DYNAMIC(theClass)                                                            \
public:                                                                                      \
    static const CRuntimeClass* GetThisClass();                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass)                                                          \
    DECLARE_DYNAMIC(theClass)                                                                \
    static CCmdTarget* CreateObject();

#define TV_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, pfnCreate)                            \
    const CRuntimeClass* theClass::GetThisClass()                                            \
    {                                                                                        \
        static const CRuntimeClass s_class{L"" #theClass, baseClass::GetThisClass(),         \
                                           pfnCreate};                                       \
        return &s_class;                                                                     \
    }                                                                                        \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return theClass::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                               \
    TV_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                             \
    CCmdTarget* theClass::CreateObject() { return new theClass; }                            \
    TV_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, &theClass::CreateObject)                  \
    static const CRuntimeClassRegistrar s_tvRegistrar_##theClass(theClass::GetThisClass());

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())
