// CDocument: what a single-document program has open: its path, its title,
// its views, and the default opening of a path as a file.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/cmdtarget.h"

class CView;
class CDocTemplate;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    // Detaches the views still attached (they outlive it only during shutdown).
    ~CDocument() override;

    const std::wstring& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::wstring& title);
    const std::wstring& GetPathName() const { return m_strPathName; }
    // Records the path (made full) as the document's path, makes its file name
    // the title and, with bAddToMRU, enters it in the application's recent files.
    virtual void SetPathName(const std::wstring& path, BOOL bAddToMRU = TRUE);

    // A fresh, empty document: contents deleted, no path, not modified.
    virtual BOOL OnNewDocument();
    // The default opening: opens the path as a file for reading, lets Serialize
    // read it, and tells the user through the framework's box when the file
    // cannot be opened. The caller has made the path full.
    virtual BOOL OnOpenDocument(const std::wstring& path);
    // Removes the document's data (nothing by default).
    virtual void DeleteContents() {}
    // Reads (bStoring FALSE) or writes the document from or to an open file.
    virtual void Serialize(HANDLE hFile, BOOL bStoring);
    // Asked before the document is replaced or closed; TRUE lets it go.
    virtual BOOL SaveModified() { return TRUE; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views showing this document (borrowed).
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Tells every view but pSender what changed (CView::OnUpdate). A view
    // that leaves the document meanwhile is not told afterwards.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, void* pHint = nullptr);
    const std::vector<CView*>& GetViews() const { return m_views; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // The text the default opening shows for a file error of path.
    static std::wstring FileErrorText(DWORD dwError, const std::wstring& path);

protected:
    std::wstring m_strTitle;
    std::wstring m_strPathName;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr; // borrowed: the template owns the document
    std::vector<CView*> m_views;
};

// path made absolute by GetFullPathNameW; the path unchanged when that fails.
std::wstring AfxFullPath(const std::wstring& path);
// TRUE when both name the same path as the file system compares them: whole, without regard to case.
BOOL AfxIsSamePath(const std::wstring& a, const std::wstring& b);
