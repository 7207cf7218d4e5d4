// CTallvaneDoc: the program's document. It holds no data (the results live in
// the report list); it stands for the folder opened last and turns every
// request to open a path into a selection in its folder tree view, whose
// selection change starts the scan. User-interface thread only.
#pragma once
#include <windows.h>

#include <string>

#include "framework/document.h"
#include "framework/runtimeclass.h"

class CTallvaneDoc : public CDocument {
    DECLARE_DYNCREATE(CTallvaneDoc)
public:
    CTallvaneDoc() = default;

    // The base behaviour, then an empty title.
    BOOL OnNewDocument() override;
    // A local folder goes to the tree view's SelectPath; anything else (a file,
    // a network path, a missing path, a folder the tree cannot reach) to the
    // default opening, which tells the user when it fails. Always TRUE, so the
    // path becomes the document's path either way.
    BOOL OnOpenDocument(const std::wstring& path) override;
    // Reads and writes nothing.
    void Serialize(HANDLE hFile, BOOL bStoring) override;
};

// TRUE for a path that starts with two backslashes (\\server\share, \\?\...).
bool IsNetworkPath(const std::wstring& path);
