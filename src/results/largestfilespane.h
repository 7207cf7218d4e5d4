// CLargestFilesPane: the largest files below the folder shown, from its kept
// scan (no walk), as a report list in the folder list's place. It answers its
// own list's notifications: a double-click or Enter opens a file's folder, a
// right click its shell menu, Backspace the parent; what follows is its
// host's (the callbacks). User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/msgmap.h"
#include "reportctrl/reportctrl.h"
#include "results/filelistrows.h"
#include "scanstore/largestfiles.h"

class CLargestFilesPane : public CReportCtrl {
public:
    // The pane lists at most this many files.
    static constexpr size_t kMostFiles = 1000;

    // Made hidden, with its columns.
    BOOL Create(HWND hParent, UINT nID);
    using CReportCtrl::Create;

    // The files of the folder shown are counted now and written into the
    // list when it is next shown (MarkDue, FillIfDue).
    void SetFolder(const ShownKeptFolder& shown);
    // The list is to be written again (another unit, say).
    void MarkDue() { m_bDue = true; }
    // Writes the list when it is due.
    void FillIfDue();

    // One file selected, for a copy.
    struct Record {
        std::wstring strName;
        std::wstring strFolder;
        uint64_t nBytes = 0;      // as the pane shows them: on disk when chosen
        std::wstring strSizeText; // with the unit's name
    };
    // The files selected, in the order shown.
    std::vector<Record> GetSelectedFiles() const;

    // Set by the host: a path as the user reads it; the folder of a file to
    // be opened; a file's shell menu at a point of the screen; the parent of
    // the folder shown to be opened.
    std::function<std::wstring(const std::wstring&)> userPath;
    std::function<void(uint32_t)> onOpenFolderOf;
    std::function<void(uint32_t, POINT)> onFileMenu;
    std::function<void()> onOpenParent;

    BEGIN_MSG_MAP(CLargestFilesPane)
        ON_NOTIFY_REFLECT_T(RCN_DBLCLICK, NMREPORT, OnDblClick)
        ON_NOTIFY_REFLECT_T(RCN_RCLICK, NMREPORT, OnRightClick)
        ON_NOTIFY_REFLECT_T(RCN_KEYDOWN, NMREPORT, OnKeyDown)
    END_MSG_MAP_CHAIN(CReportCtrl)

private:
    LRESULT OnDblClick(NMREPORT& nm);
    LRESULT OnRightClick(NMREPORT& nm);
    LRESULT OnKeyDown(NMREPORT& nm);
    // The file of an item; CScanStore::kNone for none.
    uint32_t FileOf(int nItem) const;
    std::wstring UserPath(const std::wstring& path) const { return userPath ? userPath(path) : path; }

    std::shared_ptr<CScanStore> m_pStore; // the kept scan of the folder shown; null for none
    bool m_bOnDisk = false;
    std::vector<CLargeFile> m_largest;    // of the folder shown
    bool m_bDue = false;                  // m_largest not yet written into the list
};
