/*
 * Implements the document: its full path and the title taken from it, the default opening of a
 * path through Serialize, and the list of attached views, kept in step with each view's
 * m_pDocument back pointer. UpdateAllViews broadcasts changes over that list. FileErrorText
 * supplies the text OnOpenDocument shows when a file cannot be opened. AfxFullPath and
 * AfxIsSamePath are the path helpers the document and its callers share.
 */
#include "framework/document.h"

#include <algorithm>

#include "framework/handles.h"
#include "framework/view.h"
#include "framework/winapp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Clears each remaining view's back pointer, so a view that outlives the document does not
    // point at freed memory.
    for (CView* pView : m_views)
        pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(const std::wstring& title)
{
    m_strTitle = title;
}

void CDocument::SetPathName(const std::wstring& path, BOOL bAddToMRU)
{
    m_strPathName = AfxFullPath(path);
    // The title is the last component; a root such as C:\ has none and keeps all.
    std::wstring title = m_strPathName;
    // Example: "C:\docs\a.txt" puts pos at the last backslash and gives "a.txt". For "C:\", pos is
    // 2 and pos + 1 equals the size 3, so the whole path stays the title.
    const size_t pos = title.find_last_of(L"\\/");
    if (pos != std::wstring::npos && pos + 1 < title.size())
        title = title.substr(pos + 1);
    SetTitle(title);
    if (bAddToMRU) {
        // Without an application object, the recent-file entry is skipped and the path and title
        // are still set.
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

BOOL CDocument::OnNewDocument()
{
    // Only the contents, path and flag are reset; the title is left as it was.
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::wstring& path)
{
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Read at once, before the message box can change the thread's last error.
        const DWORD dwError = ::GetLastError();
        AfxMessageBox(FileErrorText(dwError, path), MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Contents are deleted only after the file has opened, so a failed opening leaves the current
    // document untouched.
    DeleteContents();
    // Serialize reports no result, so the document counts as opened and unmodified once it
    // returns.
    Serialize(file.Get(), FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The default reads and writes nothing; a derived document overrides it.
void CDocument::Serialize(HANDLE, BOOL) {}

void CDocument::AddView(CView* pView)
{
    // A null view is ignored, and adding a view that is already attached is a no-op, so the list
    // holds no duplicates.
    if (!pView || pView->m_pDocument == this)
        return;
    // A view that moves from another document leaves that document's list first, so it sits in one
    // list at a time.
    if (pView->m_pDocument)
        pView->m_pDocument->RemoveView(pView);
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_views.begin(), m_views.end(), pView);
    // A view not in the list is ignored, and its back pointer is not touched.
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, void* pHint)
{
    // A copy: a view told may close, and leave the list, before the others are.
    const std::vector<CView*> views = m_views;
    // Each view in the copy is checked against the live list, so one removed by an earlier
    // OnUpdate is skipped.
    for (CView* pView : views)
        if (pView != pSender && std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
            pView->OnUpdate(pSender, lHint, pHint);
}

std::wstring CDocument::FileErrorText(DWORD dwError, const std::wstring& path)
{
    const std::wstring prefix = L"Cannot open file " + path;
    // Known error codes get the path and a reason; any other code gets a generic text without the
    // path.
    switch (dwError) {
    case ERROR_FILE_NOT_FOUND:
        return prefix + L": the file was not found.";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return prefix + L": the path was not found.";
    case ERROR_ACCESS_DENIED:
        return prefix + L": access was denied.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return prefix + L": it is in use by another program.";
    case ERROR_TOO_MANY_OPEN_FILES:
        return prefix + L": too many files are open.";
    default:
        return L"Failed to open document.";
    }
}

std::wstring AfxFullPath(const std::wstring& path)
{
    // An empty path is returned unchanged without calling the system.
    if (path.empty())
        return path;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()),
                                           full.data(), nullptr);
        // A return of 0 is a failure; the caller gets the path as given.
        if (n == 0)
            return path;
        // On success n excludes the terminator and is below the buffer size; the string is trimmed
        // to it.
        if (n < full.size()) {
            full.resize(n);
            return full;
        }
        full.resize(n); // n counts the terminator when the buffer was too small
    }
}

BOOL AfxIsSamePath(const std::wstring& a, const std::wstring& b)
{
    // The explicit lengths compare the whole strings, and TRUE makes the ordinal comparison ignore
    // case.
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
