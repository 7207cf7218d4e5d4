// CTallvaneDoc: the program's document. It owns the disk model (the kept
// scans and the scans read from files), whose changes it passes on to the
// views; it stands for the folder shown, which the frame sets whichever road
// opened it, and turns every request to open a path (command line, path bar,
// drop) into the road that path needs. User-interface thread only.
#pragma once
#include <windows.h>

#include <string>

#include "results/modeldocument.h"
#include "framework/runtimeclass.h"

class CTallvaneDoc : public CModelDocument {
    DECLARE_DYNCREATE(CTallvaneDoc)
public:
    CTallvaneDoc() = default;

    // The base behaviour, then an empty title.
    BOOL OnNewDocument() override;
    // - A path that does not exist: a box says so, and FALSE leaves the
    //   document as it was (so the same path typed again answers again).
    // - A local folder: the tree view's SelectPath, whose selection shows it
    //   (from a kept scan, or by a walk).
    // - A file: read as a scan file by the frame, which says in a box when it
    //   is none.
    // - Anything else (a network path, a folder the tree cannot reach, a path
    //   the system refuses): the default opening, which fails and says why.
    // TRUE in all but the first case, and the path becomes the document's
    // path until the frame shows a folder.
    BOOL OnOpenDocument(const std::wstring& path) override;
    // Reads and writes nothing.
    void Serialize(HANDLE hFile, BOOL bStoring) override;
};

// TRUE for a path that starts with two backslashes (\\server\share, \\?\...).
bool IsNetworkPath(const std::wstring& path);

// The box for a path that does not exist: the path, then what to do.
std::wstring MissingFolderText(const std::wstring& path);
