// The disk model driven without any window: what it answers of kept scans,
// and the hints its observer hears for each change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/diskmodel.h"
#include "support/testsupport.h"

namespace {

class CHintLog : public IModelObserver {
public:
    void OnModelUpdate(EModelHint nHint) override { hints.push_back(nHint); }
    std::vector<EModelHint> hints;
};

// root: a (1,000 bytes, 4,096 on disk) holding inner, and b; a scan's flags
// for b when given (an unreadable b was not entered whole).
std::shared_ptr<CScanStore> Walk(const std::wstring& root, uint32_t nFlagsOfB = 0)
{
    auto pStore = std::make_shared<CScanStore>(root);
    const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"", 0);
    const uint32_t nA = pStore->AddFolder(nRoot, L"a", 1);
    pStore->AddFile(nA, L"f", 1, 1000, 4096);
    const uint32_t nInner = pStore->AddFolder(nA, L"inner", 5);
    pStore->EndFolder(nInner);
    pStore->EndFolder(nA);
    const uint32_t nB = pStore->AddFolder(nRoot, L"b", 1);
    pStore->EndFolder(nB, nFlagsOfB);
    pStore->EndFolder(nRoot);
    pStore->Finish();
    return pStore;
}

std::vector<std::wstring> SubFolderNames(CDiskModel& model, const std::wstring& path)
{
    std::vector<CStoreSubFolder> subFolders;
    std::vector<std::wstring> names;
    if (!model.KeptSubFolders(path, subFolders))
        return {L"(not known)"};
    for (const CStoreSubFolder& sub : subFolders)
        names.push_back(sub.strName);
    return names;
}

constexpr size_t kBudget = size_t{64} << 20;

} // namespace

// Every change is told once, with the hint of what it changed; questions are
// not changes.
TEST(DiskModel, EachChangeIsToldWithItsHint)
{
    CDiskModel model;
    CHintLog log;
    model.SetObserver(&log);
    const FILETIME ft{};

    model.KeepWalk(Walk(L"C:\\data"), ft, kBudget);
    uint64_t nBytes = 0;
    uint32_t nFolder = 0;
    model.KeptFolderBytes(L"C:\\data", false, nBytes);
    model.Peek(L"C:\\data\\a", nFolder);
    SubFolderNames(model, L"C:\\data");
    EXPECT_EQ(log.hints, std::vector<EModelHint>{EModelHint::kKeptScansChanged});

    model.MarkChanged(L"C:\\data\\a");
    const std::wstring root = model.KeepOpened(Walk(L"/srv"), ft, CScanOrigin{L"srv.json", L"/srv", L'/', L"/srv"});
    model.DropWalkedScans();
    EXPECT_EQ(log.hints, (std::vector<EModelHint>{EModelHint::kKeptScansChanged, EModelHint::kFiguresChanged,
                                                  EModelHint::kKeptScansChanged, EModelHint::kKeptScansChanged}));
    // The walk went; the scan file stays, named as its file names it.
    EXPECT_EQ(model.Peek(L"C:\\data", nFolder), nullptr);
    EXPECT_EQ(model.KeptCount(), 1u);
    EXPECT_EQ(model.DisplayPath(root + L"\\a\\inner"), L"/srv/a/inner");
    EXPECT_EQ(model.PathFromDisplay(L"/srv/b"), root + L"\\b");

    // Without an observer the model still changes, telling no one.
    model.SetObserver(nullptr);
    model.KeepWalk(Walk(L"C:\\data"), ft, kBudget);
    EXPECT_EQ(log.hints.size(), 4u);
    EXPECT_NE(model.Peek(L"C:\\data", nFolder), nullptr);
}

// The folder tree's questions: a kept folder's size, and its sub-folders
// while the scan still knows them as they are.
TEST(DiskModel, AnswersTheTreeFromKeptScansUntilAFolderIsMarked)
{
    CDiskModel model;
    model.KeepWalk(Walk(L"C:\\data"), FILETIME{}, kBudget);

    const struct {
        std::wstring path;
        bool bOnDisk;
        BOOL bKnown;
        uint64_t nBytes;
    } sizes[] = {
        {L"C:\\data", false, TRUE, 1000},
        {L"C:\\data", true, TRUE, 4096},
        {L"c:\\DATA\\a\\", false, TRUE, 1000},
        {L"C:\\data\\b", true, TRUE, 0},
        {L"C:\\data\\nowhere", false, FALSE, 0},
        {L"C:\\", false, FALSE, 0},
    };
    for (const auto& c : sizes) {
        uint64_t nBytes = 0;
        EXPECT_EQ(model.KeptFolderBytes(c.path, c.bOnDisk, nBytes), c.bKnown);
        EXPECT_EQ(nBytes, c.nBytes);
    }

    // The tree's text follows the options: unit, size on disk, on or off.
    const struct {
        int nUnitShift;
        bool bOnDisk;
        bool bTreeSizes;
        std::wstring path;
        std::wstring text;
    } texts[] = {
        {10, false, true, L"C:\\data", L"0.977 KB"},
        {10, true, true, L"C:\\data\\a", L"4.000 KB"},
        {20, true, true, L"C:\\data", L"0.004 MB"},
        {30, false, true, L"C:\\data", L"0.000 GB"},
        {10, false, false, L"C:\\data", L""},
        {10, false, true, L"C:\\elsewhere", L""},
    };
    for (const auto& c : texts) {
        CFigureOptions options = model.Options();
        options.nUnitShift = c.nUnitShift;
        options.bSizeOnDisk = c.bOnDisk;
        options.bTreeSizes = c.bTreeSizes;
        model.SetOptions(options);
        EXPECT_EQ(model.TreeSizeText(c.path), c.text) << testsupport::WideToUtf8(c.path) << " " << c.nUnitShift;
    }

    EXPECT_EQ(SubFolderNames(model, L"C:\\data"), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(SubFolderNames(model, L"C:\\data\\a"), std::vector<std::wstring>{L"inner"});
    // Touched by a shell command: it and every folder above it go to the
    // disk again; its sibling does not.
    model.MarkChanged(L"C:\\data\\a\\inner");
    EXPECT_EQ(SubFolderNames(model, L"C:\\data\\a"), std::vector<std::wstring>{L"(not known)"});
    EXPECT_EQ(SubFolderNames(model, L"C:\\data"), std::vector<std::wstring>{L"(not known)"});
    EXPECT_EQ(SubFolderNames(model, L"C:\\data\\b"), std::vector<std::wstring>{});
}

// A walk of a folder an older kept scan should hold but does not (made
// since): that scan's folder above it is no longer what the disk has, unless
// the older scan never entered it whole.
TEST(DiskModel, AWalkOfAFolderMadeSinceMarksTheOlderScansFolder)
{
    const struct {
        const char* what;
        std::wstring newWalk;
        uint32_t nFlagsOfB;
        bool bDataStale;
    } cases[] = {
        {"made in a folder scanned whole", L"C:\\data\\new", 0, true},
        {"made deeper, below b", L"C:\\data\\b\\new\\deeper", 0, true},
        {"below a folder not read", L"C:\\data\\b\\new", CScanStore::kUnreadable, false},
        {"a folder the scan holds", L"C:\\data\\a", 0, false},
        {"outside the scan", L"D:\\new", 0, false},
    };
    for (const auto& c : cases) {
        CDiskModel model;
        model.KeepWalk(Walk(L"C:\\data", c.nFlagsOfB), FILETIME{}, kBudget);
        model.KeepWalk(Walk(c.newWalk), FILETIME{}, kBudget);
        const bool bStale = SubFolderNames(model, L"C:\\data") == std::vector<std::wstring>{L"(not known)"};
        EXPECT_EQ(bStale, c.bDataStale) << c.what;
    }
}

// The folder shown is one value: set, it is told; a shell command's change of
// it, of a folder in it or of a folder holding it (renamed, cut, deleted)
// makes it changed since shown, until another folder is shown.
TEST(DiskModel, TheFolderShownKnowsWhenAShellCommandChangedIt)
{
    const struct {
        std::wstring changed;
        bool bShownChanged;
    } cases[] = {
        {L"C:\\data\\a", true},           // itself
        {L"c:\\DATA\\A\\", true},         // itself, spelt otherwise
        {L"C:\\data\\a\\inner\\x", true}, // something in it
        {L"C:\\data", true},              // the folder holding it
        {L"C:\\data\\b", false},          // a sibling
        {L"C:\\data\\ab", false},         // a name it starts with
        {L"D:\\", false},
    };
    for (const auto& c : cases) {
        CDiskModel model;
        CHintLog log;
        model.SetObserver(&log);
        EXPECT_TRUE(model.Location().strPath.empty());
        model.MarkChanged(c.changed); // nothing shown: nothing to be stale
        EXPECT_FALSE(model.Location().bChangedSince);
        model.SetLocation(L"C:\\data\\a");
        EXPECT_EQ(model.Location().strPath, L"C:\\data\\a");
        model.MarkChanged(c.changed);
        EXPECT_EQ(model.Location().bChangedSince, c.bShownChanged) << testsupport::WideToUtf8(c.changed);
        model.SetLocation(L"C:\\data\\a");
        EXPECT_FALSE(model.Location().bChangedSince);
        EXPECT_EQ(log.hints, (std::vector<EModelHint>{EModelHint::kFiguresChanged, EModelHint::kLocationChanged,
                                                      EModelHint::kFiguresChanged, EModelHint::kLocationChanged}));
    }
}

// The options are one value: a change of any is told once; setting them as
// they are is no change.
TEST(DiskModel, OptionsAreToldOnlyWhenOneDiffers)
{
    CDiskModel model;
    CHintLog log;
    model.SetObserver(&log);
    CFigureOptions options = model.Options();
    model.SetOptions(options);
    EXPECT_TRUE(log.hints.empty());

    const struct {
        const char* what;
        void (*change)(CFigureOptions&);
    } cases[] = {
        {"unit", [](CFigureOptions& o) { o.nUnitShift = 30; }},
        {"size on disk", [](CFigureOptions& o) { o.bSizeOnDisk = !o.bSizeOnDisk; }},
        {"names with a period", [](CFigureOptions& o) { o.bDotNames = !o.bDotNames; }},
        {"tree sizes", [](CFigureOptions& o) { o.bTreeSizes = !o.bTreeSizes; }},
        {"warning", [](CFigureOptions& o) { o.bWarnEachUnreadable = !o.bWarnEachUnreadable; }},
    };
    for (const auto& c : cases) {
        log.hints.clear();
        CFigureOptions changed = model.Options();
        c.change(changed);
        model.SetOptions(changed);
        model.SetOptions(changed);
        EXPECT_EQ(log.hints, std::vector<EModelHint>{EModelHint::kOptionsChanged}) << c.what;
        EXPECT_TRUE(model.Options() == changed) << c.what;
    }
}
