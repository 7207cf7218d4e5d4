// CWinApp: the command line and the standard commands (new, open with the
// file dialog, exit).
#include "framework/winapp.h"

#include <commdlg.h>

#include "framework/doctemplate.h"

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Splits the process's whole command line with SplitArguments and parses it into rCmdInfo,
    // whose shell command and file name ProcessShellCommand then acts on.
    rCmdInfo.ParseArguments(CCommandLineInfo::SplitArguments(::GetCommandLineW()));
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so success is judged by whether a main window exists
        // afterwards; with no document template this is FALSE.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    // Anything other than FileNew and FileOpen falls through to TRUE.
    case CCommandLineInfo::FileNothing:
        break;
    }
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnFileOpen()
{
    std::wstring path;
    if (DoPromptFileName(path))
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    // Posting instead of sending lets the close run from the message loop after this command
    // handler has returned.
    if (HWND hMain = AfxGetMainWnd())
        ::PostMessageW(hMain, WM_CLOSE, 0, 0);
}

BOOL CWinApp::DoPromptFileName(std::wstring& path)
{
    std::wstring filter;
    std::wstring name, ext;
    // A filter is made of text and pattern pairs, each ending in a zero, e.g. "Text
    // Files\0*.txt\0"; the zero that c_str adds closes the list with a double zero.
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(name, CDocTemplate::filterName) &&
        m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt))
        filter = name + L'\0' + L'*' + ext + L'\0';
    filter += std::wstring(L"All Files (*.*)") + L'\0' + L"*.*" + L'\0';
    // Large enough for long paths; GetOpenFileNameW fails if the chosen path does not fit.
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = AfxGetMainWnd();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!::GetOpenFileNameW(&ofn))
        return FALSE;
    // c_str stops at the first zero, so the unused padding of the buffer is dropped.
    path = buffer.c_str();
    return !path.empty();
}
