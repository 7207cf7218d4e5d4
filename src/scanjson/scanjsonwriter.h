// CScanJsonWriter: writes a walk, as it goes, as a scan file in the JSON
// export format of ncdu and gdu (format 1.2), so that both read it. Its
// memory grows with the depth of the walk only: a folder is held back just
// until the walk says whether it has anything inside (an unreadable folder
// and a link end at once, and only then is it known what they are).
//
// What is written (README.md in this folder has the whole mapping):
//   [1, 2, {"progname":"KR-Tallvane","progver":...,"timestamp":...},
//    [{"name":<root path>,"asize":0,"dsize":0}, <files and folders>...]]
// - a folder: [{"name":...,"asize":0,"dsize":0}, <its entries>...]; the
//   walk measures files only, so a folder's own sizes are 0;
// - a file: {"name":...,"asize":<bytes>,"dsize":<bytes on disk>};
// - a folder that could not be read: [{..., "read_error":true}], with the
//   entries a store holds for it when one is saved (a peer's file may list
//   what it could read of such a folder);
// - a link counted but not entered: {"name":...,"asize":0,"dsize":0,
//   "notreg":true,"tv_folder_link":true}: to ncdu and gdu, which read over
//   keys they do not know, a symbolic link of 0 bytes; to the reader here,
//   by the last key, a link folder again;
// - names: UTF-8, a lone surrogate as WTF-8, a byte that was read from a
//   name that is not UTF-8 as that byte again (scanjson/jsonnames.h).
// A folder's kSubFoldersLeftOut is not written: the format has no place for it
// and it is known only after the folder's entries have gone out.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "scanstore/walksink.h"

namespace scanjson {
constexpr const char* kProgName = "KR-Tallvane";
// The key that marks a non-regular entry as a link this program counted as
// a folder (a junction, a symbolic link to a folder, a mount point).
constexpr const char* kFolderLinkKey = "tv_folder_link";
constexpr int kFormatMajor = 1;
constexpr int kFormatMinor = 2;
// The program's version, as the metadata names it.
const char* ProgramVersion();
} // namespace scanjson

class CScanJsonWriter : public CWalkSink {
public:
    // Writes to pFile, which the caller opened (binary) and closes. rootPath
    // is the name the root gets in the file (the walk gives it none).
    // nTimestamp: seconds since 1970; -1 for now.
    CScanJsonWriter(FILE* pFile, std::wstring rootPath, int64_t nTimestamp = -1);
    ~CScanJsonWriter() override;
    CScanJsonWriter(const CScanJsonWriter&) = delete;
    CScanJsonWriter& operator=(const CScanJsonWriter&) = delete;

    uint32_t AddFolder(uint32_t nParent, const wchar_t* pName, size_t nChars) override;
    void AddFile(uint32_t nFolder, const wchar_t* pName, size_t nChars, uint64_t nBytes, uint64_t nAlloc) override;
    void EndFolder(uint32_t nFolder, uint32_t nFlags) override;
    // AddFolder for a folder whose flags are known before its entries come
    // (a store being saved): an unreadable folder that has entries is marked
    // so, where a walk's flags, given only at its end, come too late for a
    // folder whose array is already open.
    uint32_t AddFolderFlagged(uint32_t nParent, const wchar_t* pName, size_t nChars, uint32_t nFlags);

    // The root has ended and every byte was handed to the file.
    bool IsComplete() const { return m_bComplete && !m_bFailed; }
    // A write failed (a full disk, a closed pipe); nothing more is written.
    bool Failed() const { return m_bFailed; }

private:
    class COutput;
    struct CPending {
        bool bHeld = false;
        uint32_t nIndex = kNone;
        uint32_t nKnownFlags = 0; // AddFolderFlagged's
        std::string name; // bytes as written
    };

    void WriteHeader();
    // The held folder opens its array: an entry inside it has come.
    void OpenHeld();
    void WriteInfo(const std::string& name, uint64_t nBytes, uint64_t nAlloc, uint32_t nFlags, bool bLink);

    std::unique_ptr<COutput> m_pOutput;
    std::wstring m_strRoot;
    int64_t m_nTimestamp;
    uint32_t m_nNextIndex = 0;
    std::vector<uint32_t> m_open; // folders whose arrays are open, the root first
    CPending m_held;
    std::string m_nameBytes;
    bool m_bComplete = false;
    bool m_bFailed = false;
};
