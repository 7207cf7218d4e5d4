#include "scanstore/folderfiles.h"

CFolderFiles::CFolderFiles(const CScanStore& store)
    : m_offsets(store.FolderCount() + 1, 0), m_files(store.FileCount())
{
    for (size_t i = 0; i < store.FileCount(); ++i)
        ++m_offsets[store.FileFolder(i) + 1];
    for (size_t f = 1; f < m_offsets.size(); ++f)
        m_offsets[f] += m_offsets[f - 1];
    std::vector<uint32_t> next(m_offsets.begin(), m_offsets.end() - 1);
    for (size_t i = 0; i < store.FileCount(); ++i)
        m_files[next[store.FileFolder(i)]++] = static_cast<uint32_t>(i);
}
