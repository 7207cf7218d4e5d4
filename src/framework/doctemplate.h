// Document templates: the binding of one document class, one frame class and
// one view class to a resource id, and the road from "open this path" to a
// document shown in its frame.
#pragma once
#include <windows.h>

#include <string>

#include "framework/cmdtarget.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // Fields of the template's string resource, in their order there.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    // nIDResource names the string, menu, accelerators and icon of the frame.
    // A null frame class makes documents without a window (tests).
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                 const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass);

    UINT GetResourceID() const { return m_nIDResource; }
    // Field index of the template's string; FALSE (and empty) when it is absent or empty.
    BOOL GetDocString(std::wstring& text, DocStringIndex index) const;

    // Opens lpszPathName (null: a new, empty document). Returns the document,
    // or null when it could not be opened.
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;

    // A new document of the template's class, attached to the template (owned by the caller).
    virtual CDocument* CreateNewDocument();
    // A new frame with its views for pDoc, created from the template's resource.
    // The frame object deletes itself with its window.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc);
    // Lets the frame's views run OnInitialUpdate and, with bMakeVisible, shows nothing
    // yet: showing the main window is the caller's business.
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::wstring m_strDocStrings;
};

// One document at a time: the first opening creates the document, the frame
// and its views together; later openings reuse them.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass);
    // Deletes the document.
    ~CSingleDocTemplate() override;

    // A path equal to the open document's (made full, compared without regard
    // to case) is already open: the document comes back and nothing runs.
    CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

    CDocument* GetDocument() const { return m_pOnlyDoc; }
    // The frame made on the first opening (null when none or already destroyed).
    CFrameWnd* GetFrame() const;

private:
    CDocument* m_pOnlyDoc = nullptr; // owned
    HWND m_hFrame = nullptr;         // the frame object owns itself
};
