// CScanTypeRanks: the colour rank of every file type over a whole kept scan,
// so that a type keeps its colour in every folder of that scan; the treemap
// colours its tiles by it and the file types view shows the same colours.
// User-interface thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scanstore/filetypes.h"
#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"

class CScanTypeRanks {
public:
    // Ranks the types of the whole of pStore (files grouped in files) by
    // their sizes, logical or on disk. Counting costs as much as the file
    // types of the scan's root (about a tenth of a second for a million
    // files), so it is done again only for another store, a store spliced
    // since, or the other kind of size.
    void Update(const std::shared_ptr<CScanStore>& pStore, const CFolderFiles& files, bool bOnDisk, size_t nRanked);
    void Reset();

    // By file of the store: the rank of its type, nRanked for every type
    // past the ranked ones.
    const std::shared_ptr<const std::vector<uint8_t>>& RankOfFile() const { return m_pRanks; }
    // The rank of an extension as CFileType spells it; nRanked when it has
    // no colour of its own.
    size_t RankOf(const std::wstring& extension) const;
    // The types of the whole scan as counted (without ranks by file): the
    // file types of its root.
    const CFileTypes& WholeScan() const { return m_whole; }

private:
    std::weak_ptr<CScanStore> m_pStore; // not kept alive for this
    uint32_t m_nSplices = 0;
    bool m_bOnDisk = false;
    size_t m_nRanked = 0;
    std::shared_ptr<const std::vector<uint8_t>> m_pRanks;
    std::vector<std::wstring> m_ranked; // the extensions with a colour, by rank
    CFileTypes m_whole;                 // the last count, without its ranks by file
};
