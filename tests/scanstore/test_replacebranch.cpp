// F5 inside a kept scan walks one branch again and splices the new walk into
// the store. Whatever the splice does, the store must end up as a store of
// the whole changed tree recorded afresh: every folder's figures (both sizes,
// folders and files below) from the branch up to the root, every folder's own
// files with their exact sizes, sizes past what a file record holds included.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"
#include "support/testsupport.h"

namespace {

struct FileSpec {
    std::wstring name;
    uint64_t nBytes = 0;
    uint64_t nAlloc = 0;
};

struct FolderSpec {
    std::wstring name;
    std::vector<FileSpec> files;
    std::vector<FolderSpec> subs;
    uint32_t nFlags = 0;
};

FolderSpec Dir(std::wstring name, std::vector<FileSpec> files, std::vector<FolderSpec> subs = {}, uint32_t nFlags = 0)
{
    return FolderSpec{std::move(name), std::move(files), std::move(subs), nFlags};
}

constexpr uint64_t k2To48 = uint64_t{1} << 48;

// As a walk records: depth first, some of a folder's files before its
// sub-folders and the rest after them.
void Record(CScanStore& store, uint32_t nParent, const FolderSpec& spec)
{
    const uint32_t n = store.AddFolder(nParent, spec.name.c_str(), spec.name.size());
    const size_t nBefore = spec.files.size() / 2;
    for (size_t i = 0; i < nBefore; ++i)
        store.AddFile(n, spec.files[i].name.c_str(), spec.files[i].name.size(), spec.files[i].nBytes,
                      spec.files[i].nAlloc);
    for (const FolderSpec& sub : spec.subs)
        Record(store, n, sub);
    for (size_t i = nBefore; i < spec.files.size(); ++i)
        store.AddFile(n, spec.files[i].name.c_str(), spec.files[i].name.size(), spec.files[i].nBytes,
                      spec.files[i].nAlloc);
    store.EndFolder(n, spec.nFlags);
}

std::shared_ptr<CScanStore> StoreOf(const std::wstring& rootPath, FolderSpec tree)
{
    auto pStore = std::make_shared<CScanStore>(rootPath);
    tree.name.clear(); // the root is named by the store's path
    Record(*pStore, CScanStore::kNone, tree);
    pStore->Finish();
    return pStore;
}

// tree with the folder at relative (names from the root) replaced by branch,
// which takes that folder's name.
FolderSpec Replaced(FolderSpec tree, const std::vector<std::wstring>& relative, FolderSpec branch)
{
    FolderSpec* p = &tree;
    for (const std::wstring& name : relative) {
        FolderSpec* pNext = nullptr;
        for (FolderSpec& sub : p->subs)
            if (sub.name == name)
                pNext = &sub;
        if (!pNext) {
            ADD_FAILURE() << "no folder " << testsupport::WideToUtf8(name) << " in the fixture";
            return tree;
        }
        p = pNext;
    }
    branch.name = p->name;
    *p = std::move(branch);
    return tree;
}

std::wstring PathOf(const std::wstring& root, const std::vector<std::wstring>& relative)
{
    std::wstring path = root;
    for (const std::wstring& name : relative)
        path += L"\\" + name;
    return path;
}

// The kept scan before F5. Its files past 2^48 bytes sit before the branch
// that is spliced, so the table of large sizes already has keys there.
FolderSpec OldTree()
{
    const FolderSpec gone = Dir(L"gone", {{L"g.bin", 1000, 4096}});
    const FolderSpec c = Dir(L"c", {{L"old.txt", 5, 4096}, {L"old2.txt", 6, 4096}}, {gone});
    const FolderSpec keep = Dir(L"keep", {{L"k.txt", 3, 4096}});
    const FolderSpec b = Dir(L"b", {{L"b.dat", k2To48 * 4 + 7, 8192}, {L"b2.dat", 70, k2To48 + 1}}, {c, keep});
    const FolderSpec a = Dir(L"a", {{L"a.txt", 10, 4096}}, {b});
    const FolderSpec z = Dir(L"z", {{L"z.bin", 7, 0}});
    return Dir(L"", {{L"top.bin", 100, 4096}}, {a, z});
}

// The branch as the new walk finds it: more files, one past 2^48 bytes in
// both sizes, one past it only logically (sparse), one exactly at the last
// size a record holds, new folders, one unreadable and one a link.
FolderSpec GrownBranch(const std::wstring& name = L"")
{
    const FolderSpec inner = Dir(L"inner", {{L"i.txt", 40, 4096}, {L"i2.txt", 41, 8192}});
    const FolderSpec fresh = Dir(L"fresh", {{L"f.txt", 30, 4096}}, {inner});
    const FolderSpec held = Dir(L"held", {}, {}, CScanStore::kUnreadable);
    const FolderSpec link = Dir(L"link", {}, {}, CScanStore::kLink);
    return Dir(name,
               {{L"new.txt", 6, 4096},
                {L"huge.img", k2To48 * 2 + 3, k2To48 + 4096},
                {L"sparse.img", k2To48 + 1, 4096},
                {L"edge.bin", k2To48 - 1, k2To48 - 1},
                {L"last.txt", 9, 4096}},
               {fresh, held, link});
}

// The files lying directly in a folder: name, both sizes, in walk order.
std::vector<std::string> OwnFiles(const CScanStore& store, const CFolderFiles& grouped, uint32_t nFolder)
{
    std::vector<std::string> files;
    for (const uint32_t* p = grouped.Begin(nFolder); p != grouped.End(nFolder); ++p)
        files.push_back(testsupport::WideToUtf8(store.FileName(*p)) + " " + std::to_string(store.FileBytes(*p)) +
                        "/" + std::to_string(store.FileAlloc(*p)));
    return files;
}

std::vector<uint32_t> Children(const CScanStore& store, uint32_t nFolder)
{
    std::vector<uint32_t> children;
    for (uint32_t c = store.GetFolder(nFolder).nFirstChild; c != CScanStore::kNone;
         c = store.GetFolder(c).nNextSibling)
        children.push_back(c);
    return children;
}

// Walks both stores side by side from their roots: the same folders in the
// same order, with the same figures, flags and own files.
void ExpectSameTree(const CScanStore& spliced, const CScanStore& whole)
{
    const CFolderFiles splicedFiles(spliced), wholeFiles(whole);
    std::vector<std::pair<uint32_t, uint32_t>> pending{{CScanStore::kRoot, CScanStore::kRoot}};
    while (!pending.empty()) {
        const auto [s, w] = pending.back();
        pending.pop_back();
        const std::wstring path = whole.FolderPath(w);
        SCOPED_TRACE(testsupport::WideToUtf8(path));
        EXPECT_EQ(spliced.FolderPath(s), path);
        EXPECT_EQ(spliced.FindFolder(path), s);
        const CScanStore::Folder& fs = spliced.GetFolder(s);
        const CScanStore::Folder& fw = whole.GetFolder(w);
        EXPECT_EQ(fs.nFoldersBelow, fw.nFoldersBelow);
        EXPECT_EQ(fs.nFilesBelow, fw.nFilesBelow);
        EXPECT_EQ(fs.nBytesBelow, fw.nBytesBelow);
        EXPECT_EQ(fs.nAllocBelow, fw.nAllocBelow);
        EXPECT_EQ(fs.nFlags, fw.nFlags);
        EXPECT_EQ(OwnFiles(spliced, splicedFiles, s), OwnFiles(whole, wholeFiles, w));
        const std::vector<uint32_t> cs = Children(spliced, s), cw = Children(whole, w);
        ASSERT_EQ(cs.size(), cw.size());
        for (size_t i = 0; i < cs.size(); ++i) {
            EXPECT_EQ(spliced.FolderName(cs[i]), whole.FolderName(cw[i]));
            pending.emplace_back(cs[i], cw[i]);
        }
    }
}

} // namespace

TEST(ReplaceBranch, TheStoreEqualsAFreshStoreOfTheWholeChangedTree)
{
    const std::wstring root = L"C:\\kept";
    struct Splice {
        std::vector<std::wstring> relative; // the folder walked again
        FolderSpec branch;                  // what the walk found there
    };
    struct Case {
        const char* what;
        std::vector<Splice> splices; // one after the other, on the same store
    };
    const Case cases[] = {
        {"three levels deep, grown", {{{L"a", L"b", L"c"}, GrownBranch()}}},
        {"three levels deep, emptied", {{{L"a", L"b", L"c"}, FolderSpec{}}}},
        {"one level deep", {{{L"a"}, Dir(L"", {{L"only.txt", 1, 4096}}, {GrownBranch(L"grown")})}}},
        {"a folder with no sub-folders", {{{L"z"}, GrownBranch()}}},
        {"the branch, then the folder around it",
         {{{L"a", L"b", L"c"}, GrownBranch()},
          {{L"a", L"b"}, Dir(L"", {{L"b.dat", 12, 4096}}, {Dir(L"c", {{L"w.bin", k2To48 * 3, 1}})})}}},
        {"the same branch twice", {{{L"a", L"b", L"c"}, GrownBranch()}, {{L"a", L"b", L"c"}, FolderSpec{}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderSpec tree = OldTree();
        const std::shared_ptr<CScanStore> pKept = StoreOf(root, tree);
        for (const Splice& splice : c.splices) {
            const std::wstring path = PathOf(root, splice.relative);
            const uint32_t nFolder = pKept->FindFolder(path);
            ASSERT_NE(nFolder, CScanStore::kNone);
            pKept->ReplaceBranch(nFolder, *StoreOf(path, splice.branch));
            EXPECT_EQ(pKept->FindFolder(path), nFolder) << "the folder keeps its index";
            tree = Replaced(tree, splice.relative, splice.branch);
        }
        ExpectSameTree(*pKept, *StoreOf(root, tree));
    }
}
