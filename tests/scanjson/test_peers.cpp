// ncdu's and gdu's own files of a tree against this program's walk of the
// same tree (through Z:), and this program's file as both of them read it.
// Started by peers.sh, which runs the peers on the Linux side first; run on
// its own, the case skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "scan/dirwalker.h"
#include "scan/scanfixture.h"
#include "jsonbytes.h"
#include "scanjson/scanjsonreader.h"
#include "scanjson/storejson.h"
#include "scanstore/folderfiles.h"
#include "storedump.h"
#include "support/testsupport.h"

using namespace scanjsontest;

namespace {

std::wstring WindowsPathOf(const std::string& unixPath)
{
    std::wstring path = L"Z:" + testsupport::Utf8ToWide(unixPath);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

// gdu -n prints one line per entry of the root: a flag column ('@' a link,
// 'H' a hard link), the size, and the name, a folder's beginning with '/'.
std::map<std::string, uint64_t> GduSizes(const std::string& file)
{
    std::map<std::string, uint64_t> sizes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::istringstream fields(line.substr(1));
        uint64_t n = 0;
        fields >> n;
        std::string name;
        std::getline(fields >> std::ws, name);
        sizes[name] = n;
    }
    return sizes;
}

} // namespace

TEST(ScanJsonPeers, TheirFilesGiveTheWalksFiguresAndTheyReadOurs)
{
    const char* pszDir = std::getenv("TV_PEER_DIR");
    if (!pszDir)
        GTEST_SKIP() << "run by tests/scanjson/peers.sh";
    const std::string dir = pszDir;
    const std::wstring tree = WindowsPathOf(dir + "/tree");

    auto pWalked = std::make_shared<CScanStore>(tree);
    {
        scantest::CRecordingJob job(tree);
        job.m_bIncludeDotNames = TRUE;
        job.m_bWarnEachUnreadable = FALSE;
        job.m_pStore = pWalked;
        CDirWalker walker;
        ASSERT_NE(walker.Run(job), 0);
    }
    const std::vector<std::string> walked = DumpStore(*pWalked);
    ASSERT_GT(walked.size(), 10u);

    ASSERT_NE(pWalked->FindFolder(tree + L"\\link to sub"), CScanStore::kNone);

    // ncdu's and gdu's scans, where the symbolic link to a folder is a
    // non-regular file of its own size (the 3 bytes of "sub"; a link that
    // short takes no block); ncdu's copy of ours, which keeps our folder
    // link as a non-regular file of 0 bytes but drops our mark of it; ours
    // as tvscan wrote it, the walk exactly.
    const LinksAsFiles theirLinks{3, 0}, ourLinksCopied{0, 0};
    const struct {
        const char* pszFile;
        const LinksAsFiles* pLinks;
    } files[] = {
        {"ncdu.json", &theirLinks},
        {"gdu.json", &theirLinks},
        {"ncdu-of-ours.json", &ourLinksCopied},
        {"ours.json", nullptr},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.pszFile);
        std::shared_ptr<CScanStore> pRead;
        CScanJsonInfo info;
        std::wstring error;
        ASSERT_TRUE(ReadScanJson(WindowsPathOf(dir + "/" + file.pszFile), pRead, info, CReadProgress(), error))
            << testsupport::WideToUtf8(error);
        const std::vector<std::string> read = DumpStore(*pRead);
        const std::vector<std::string> expected = DumpStore(*pWalked, file.pLinks);
        EXPECT_EQ(read, expected) << DumpDifference(expected, read);
    }

    // gdu reading ours: the same figures, with the 4,096 bytes gdu gives
    // every folder it reads from a file (links are no folders to it).
    for (const bool bApparent : {true, false}) {
        SCOPED_TRACE(bApparent ? "gdu -a" : "gdu");
        std::map<std::string, uint64_t> expected;
        const CFolderFiles files(*pWalked);
        for (uint32_t c = pWalked->GetFolder(CScanStore::kRoot).nFirstChild; c != CScanStore::kNone;
             c = pWalked->GetFolder(c).nNextSibling) {
            const CScanStore::Folder& folder = pWalked->GetFolder(c);
            uint64_t nFolders = 0;
            CFolderFiles::ForEachFolderBelow(*pWalked, c, [&](uint32_t n) {
                nFolders += (pWalked->GetFolder(n).nFlags & CScanStore::kLink) ? 0 : 1;
            });
            const std::string name = testsupport::WideToUtf8(pWalked->FolderName(c));
            if (folder.nFlags & CScanStore::kLink)
                expected[name] = 0;
            else
                expected["/" + name] = (bApparent ? folder.nBytesBelow : folder.nAllocBelow) + 4096 * nFolders;
        }
        for (const uint32_t* p = files.Begin(CScanStore::kRoot); p != files.End(CScanStore::kRoot); ++p)
            expected[std::string(pWalked->FileNameBytes(*p))] =
                bApparent ? pWalked->FileBytes(*p) : pWalked->FileAlloc(*p);
        EXPECT_EQ(GduSizes(dir + (bApparent ? "/gdu-of-ours-apparent.txt" : "/gdu-of-ours-disk.txt")), expected);
    }
}

// A Linux name that is not UTF-8 (Latin-1, from an old archive): ncdu's file
// of such a folder reads, is saved again with every name's bytes as ncdu
// wrote them, and ncdu reads the saved file back to the same bytes.
TEST(ScanJsonPeers, NamesThatAreNotUtf8SurviveARoundTripThroughNcdu)
{
    const char* pszDir = std::getenv("TV_PEER_DIR");
    if (!pszDir)
        GTEST_SKIP() << "run by tests/scanjson/peers.sh";
    const std::string dir = pszDir;
    const std::string theirs = FileBytes(WindowsPathOf(dir + "/ncdu-latin1.json"));
    const std::vector<std::string> names = NameBytesIn(theirs);
    ASSERT_EQ(names.size(), 5u) << theirs;

    std::shared_ptr<CScanStore> pRead;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJson(WindowsPathOf(dir + "/ncdu-latin1.json"), pRead, info, CReadProgress(), error))
        << testsupport::WideToUtf8(error);
    EXPECT_EQ(pRead->GetFolder(CScanStore::kRoot).nFilesBelow, 3u);
    EXPECT_EQ(pRead->GetFolder(CScanStore::kRoot).nBytesBelow, 3u + 1u + 5u);
    const std::wstring root = pRead->RootPath();
    EXPECT_EQ(root.substr(root.size() - 6), L"/l\xDCE1tin");
    EXPECT_NE(pRead->FindFolder(root + L"\\d\xDCE9j\xDCE0"), CScanStore::kNone);

    const std::string ours = dir + "/ours-latin1.json";
    ASSERT_TRUE(WriteStoreJson(*pRead, CScanStore::kRoot, WindowsPathOf(ours), error))
        << testsupport::WideToUtf8(error);
    EXPECT_EQ(NameBytesIn(FileBytes(WindowsPathOf(ours))), names);

    ASSERT_TRUE(scantest::RunShell("ncdu -0 -f '" + ours + "' -o '" + dir + "/ncdu-of-ours-latin1.json'"));
    EXPECT_EQ(NameBytesIn(FileBytes(WindowsPathOf(dir + "/ncdu-of-ours-latin1.json"))), names);
}
