#include "framework/doctemplate.h"

#include "framework/document.h"
#include "framework/frame.h"
#include "framework/resstring.h"
#include "framework/winapp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_strDocStrings(AfxLoadString(nIDResource))
{
}

BOOL CDocTemplate::GetDocString(std::wstring& text, DocStringIndex index) const
{
    text = AfxExtractSubString(m_strDocStrings, static_cast<int>(index));
    return !text.empty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CCmdTarget* pObject = m_pDocClass->CreateObject();
    CDocument* pDoc = DynamicDowncast<CDocument>(pObject);
    if (!pDoc) {
        delete pObject;
        return nullptr;
    }
    pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    if (!m_pFrameClass)
        return nullptr;
    CCmdTarget* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = DynamicDowncast<CFrameWnd>(pObject);
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = pFrame;
    // Until the window exists the object is ours to delete; afterwards it
    // deletes itself with its window.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                           &context)) {
        delete pFrame;
        return nullptr;
    }
    pFrame->m_bAutoDelete = TRUE;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass,
                                       const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pOnlyDoc;
}

CFrameWnd* CSingleDocTemplate::GetFrame() const
{
    return m_hFrame ? CWnd::FromHandleAs<CFrameWnd>(m_hFrame) : nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible)
{
    std::wstring fullPath;
    if (lpszPathName) {
        fullPath = AfxFullPath(lpszPathName);
        if (m_pOnlyDoc && !m_pOnlyDoc->GetPathName().empty() &&
            AfxIsSamePath(m_pOnlyDoc->GetPathName(), fullPath))
            return m_pOnlyDoc; // already open: nothing runs again
    }

    CDocument* pDoc = m_pOnlyDoc;
    const BOOL bCreated = pDoc == nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bMadeMainWnd = FALSE;
    if (bCreated) {
        pDoc = CreateNewDocument();
        if (!pDoc)
            return nullptr;
        if (m_pFrameClass) {
            pFrame = CreateNewFrame(pDoc);
            if (!pFrame) {
                delete pDoc;
                return nullptr;
            }
        }
        m_pOnlyDoc = pDoc;
        m_hFrame = pFrame ? pFrame->m_hWnd : nullptr;
        // The first frame is the main window from now on: the document's
        // opening may already need it (the views are its panes).
        CWinApp* pApp = AfxGetApp();
        if (pFrame && pApp && !pApp->m_pMainWnd) {
            pApp->m_pMainWnd = pFrame;
            bMadeMainWnd = TRUE;
        }
    } else {
        pFrame = GetFrame();
    }
    const CCloseHold hold(pFrame);
    if (!bCreated && !pDoc->SaveModified())
        return nullptr;

    BOOL bOpened;
    if (!lpszPathName) {
        std::wstring title;
        if (!GetDocString(title, docName))
            title = L"Untitled";
        pDoc->SetTitle(title);
        bOpened = pDoc->OnNewDocument();
    } else {
        bOpened = pDoc->OnOpenDocument(fullPath);
        if (bOpened)
            pDoc->SetPathName(fullPath);
    }

    // The opening may have run message loops (boxes); the hold kept closes
    // away, but a frame destroyed by other means has deleted itself, and the
    // document made with it goes too.
    if (bCreated && pFrame && CWnd::FromHandle(m_hFrame) != pFrame) {
        m_pOnlyDoc = nullptr;
        m_hFrame = nullptr;
        delete pDoc;
        return nullptr;
    }

    if (!bOpened) {
        // A document made for this opening goes again, with its frame; an
        // existing one stays as it was.
        if (bCreated) {
            // Not as the main window: that would end the message loop.
            if (bMadeMainWnd)
                AfxGetApp()->m_pMainWnd = nullptr;
            if (pFrame)
                pFrame->DestroyWindow();
            m_pOnlyDoc = nullptr;
            m_hFrame = nullptr;
            delete pDoc;
        }
        return nullptr;
    }

    if (bCreated && pFrame)
        InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
