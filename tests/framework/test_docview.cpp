// Run-time classes, views and documents: creation by class name, down-casts,
// painting through OnDraw, and the road from a path to an open document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/doctemplate.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/view.h"
#include "framework/winapp.h"
#include "support/testsupport.h"

namespace {

// Counts the CDvTestView objects now alive: the constructor adds one and the destructor takes one
// away. The lifetime test compares it before and after, to show that a view set to delete itself
// was really deleted.
int g_nViewsAlive = 0;

// Keeps a count of OnDraw calls and the last DC passed in, so the paint test can tell whether a
// message reached OnDraw and with which DC.
class CDvTestView : public CView {
    DECLARE_DYNCREATE(CDvTestView)
public:
    CDvTestView() { ++g_nViewsAlive; }
    ~CDvTestView() override { --g_nViewsAlive; }
    int m_nDraws = 0;
    HDC m_hLastDC = nullptr;
    void OnDraw(HDC hDC) override
    {
        ++m_nDraws;
        m_hLastDC = hDC;
    }
};
// Registers CDvTestView by name with CView as its base, so
// CRuntimeClass::CreateObject(L"CDvTestView") can build one and down-casts can walk up to CView.
IMPLEMENT_DYNCREATE(CDvTestView, CView)

class CDvOtherView : public CView {
    DECLARE_DYNCREATE(CDvOtherView)
};
IMPLEMENT_DYNCREATE(CDvOtherView, CView)

// Derived once more, so that a down-cast to the middle class is tested too.
class CDvDerivedView : public CDvTestView {
    DECLARE_DYNCREATE(CDvDerivedView)
};
// Makes the chain CDvDerivedView, then CDvTestView, then CView, which DowncastFollowsTheClassChain
// walks one step at a time.
IMPLEMENT_DYNCREATE(CDvDerivedView, CDvTestView)

// Records every opening it is asked for; the file reading of the base runs.
class CDvTestDoc : public CDocument {
    DECLARE_DYNCREATE(CDvTestDoc)
public:
    // Every path that any instance was asked to open, in call order. It is static and outlives
    // each test, so the tests that read it clear it first.
    static std::vector<std::wstring> s_opened;
    // Counts OnNewDocument calls over all instances. It is static, so the tests that read it reset
    // it to 0.
    static int s_nNew;
    int m_nSerialized = 0;
    BOOL OnNewDocument() override
    {
        ++s_nNew;
        // Passes on to the base, so only the count is added to the default new-document handling.
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(const std::wstring& path) override
    {
        s_opened.push_back(path);
        // The path is recorded before the base call, so an opening that fails is still recorded.
        return CDocument::OnOpenDocument(path);
    }
    // The tests expect only loading, with a real file handle. m_nSerialized lets the folder case
    // show that nothing was read.
    void Serialize(HANDLE hFile, BOOL bStoring) override
    {
        EXPECT_NE(hFile, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(bStoring);
        ++m_nSerialized;
    }
};
IMPLEMENT_DYNCREATE(CDvTestDoc, CDocument)
std::vector<std::wstring> CDvTestDoc::s_opened;
int CDvTestDoc::s_nNew = 0;

class CDvApp : public CWinApp {
public:
    // m_nMaxRecentFiles caps the recent-file list. WinAppTest expects CDvApp(3) to keep three
    // entries and CDvApp(0) to keep none.
    explicit CDvApp(int nRecent) : CWinApp(L"DocViewTest") { m_nMaxRecentFiles = nRecent; }
};

class CParentWnd : public CWnd {
public:
    // Registers the class and makes a 300x200 popup that serves as the parent HWND for child
    // views. The result of RegisterWndClass is ignored.
    BOOL Create()
    {
        RegisterWndClass(L"TvDvParent", 0, nullptr, nullptr);
        return CreateEx(0, L"TvDvParent", L"", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0);
    }
};

} // namespace

TEST(RuntimeClassTest, CreatesRegisteredClassesByName)
{
    // Builds an object from its registered name alone. The caller gets a CCmdTarget* and must
    // delete it, as the test does.
    CCmdTarget* p = CRuntimeClass::CreateObject(L"CDvTestView");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CDvTestView));
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, L"CDvTestView");
    delete p;

    // FromName only looks up the class descriptor and creates nothing, so it finds framework
    // classes such as CFrameWnd too.
    EXPECT_EQ(CRuntimeClass::FromName(L"CDvDerivedView"), RUNTIME_CLASS(CDvDerivedView));
    EXPECT_EQ(CRuntimeClass::FromName(L"CFrameWnd"), RUNTIME_CLASS(CFrameWnd));
    // Unknown names, a wrong case and classes that are not creatable give nothing.
    for (LPCWSTR name : {L"CNoSuchView", L"cdvtestview", L"", L"CView", L"CWnd"})
        EXPECT_EQ(CRuntimeClass::CreateObject(name), nullptr) << testsupport::WideToUtf8(name);
    // Passes a null name as LPCWSTR explicitly. The test expects null back rather than a crash.
    EXPECT_EQ(CRuntimeClass::CreateObject(static_cast<LPCWSTR>(nullptr)), nullptr);
}

TEST(RuntimeClassTest, DowncastFollowsTheClassChain)
{
    CDvDerivedView derived;
    CDvOtherView other;
    CWnd* pDerived = &derived;
    CWnd* pOther = &other;

    // DynamicDowncast succeeds for the object's own class and for every class above it in the
    // chain: CDvDerivedView, CDvTestView, CView and CWnd.
    EXPECT_EQ(DynamicDowncast<CDvDerivedView>(pDerived), &derived);
    EXPECT_EQ(DynamicDowncast<CDvTestView>(pDerived), &derived);
    EXPECT_EQ(DynamicDowncast<CView>(pDerived), &derived);
    EXPECT_EQ(DynamicDowncast<CWnd>(pDerived), pDerived);
    // A sibling class (CDvOtherView is not a CDvTestView) and a null pointer both give null.
    EXPECT_EQ(DynamicDowncast<CDvTestView>(pOther), nullptr);
    EXPECT_EQ(DynamicDowncast<CDvDerivedView>(static_cast<CWnd*>(nullptr)), nullptr);
    EXPECT_EQ(DynamicDowncast<CFrameWnd>(pDerived), nullptr);
    // A view seen as a CCmdTarget is not a CDocument, and a document is not a CView. The chain is
    // checked at run time, not only the static type.
    EXPECT_EQ(DynamicDowncast<CDocument>(static_cast<CCmdTarget*>(pDerived)), nullptr);

    CDvTestDoc doc;
    EXPECT_EQ(DynamicDowncast<CDocument>(static_cast<CCmdTarget*>(&doc)), &doc);
    EXPECT_EQ(DynamicDowncast<CView>(static_cast<CCmdTarget*>(&doc)), nullptr);
}

TEST(ViewTest, PaintsThroughOnDrawAndKnowsItsDocument)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    CDvTestDoc doc;
    CDvTestView view;
    // The view joins the document before its window exists. GetDocument is checked after Create.
    doc.AddView(&view);
    // Only WS_VISIBLE is passed, yet the test expects WS_CHILD on the window. The parent converts
    // to its HWND, and 42 becomes the control ID.
    ASSERT_TRUE(view.Create(WS_VISIBLE, RECT{0, 0, 100, 80}, parent, 42));
    EXPECT_EQ(view.GetDocument(), &doc);
    EXPECT_EQ(view.GetDlgCtrlID(), 42);
    EXPECT_TRUE(::GetWindowLongW(view, GWL_STYLE) & WS_CHILD);
    // FromHandleAs maps the HWND back to the C++ object of the type asked for.
    EXPECT_EQ(CWnd::FromHandleAs<CDvTestView>(view), &view);

    // WM_PRINTCLIENT hands its own DC to OnDraw.
    HDC hMem = ::CreateCompatibleDC(nullptr);
    // WM_PRINTCLIENT carries the DC in wParam. The test expects OnDraw to get that exact DC, and
    // the count to go 0 to 1.
    view.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMem), PRF_CLIENT);
    EXPECT_EQ(view.m_nDraws, 1);
    EXPECT_EQ(view.m_hLastDC, hMem);
    ::DeleteDC(hMem);

    // WM_PAINT runs OnDraw once and validates the window.
    ::ShowWindow(parent, SW_SHOWNA);
    ::InvalidateRect(view, nullptr, TRUE);
    ::UpdateWindow(view);
    // SW_SHOWNA shows the parent without activating it, so the child can paint. UpdateWindow sends
    // WM_PAINT at once, and the count goes 1 to 2.
    EXPECT_EQ(view.m_nDraws, 2);
    RECT rcUpdate{};
    // GetUpdateRect returns FALSE once the update region is empty. That means the paint path
    // validated the window; otherwise WM_PAINT would keep coming.
    EXPECT_FALSE(::GetUpdateRect(view, &rcUpdate, FALSE));

    // RemoveView breaks both links: the view forgets the document and the document's view list
    // becomes empty.
    doc.RemoveView(&view);
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_TRUE(doc.GetViews().empty());
}

TEST(ViewTest, DocumentAndViewsLetGoOfEachOther)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    // Taken before the view is created, so after DestroyWindow the count should be back at this
    // value.
    const int nAlive = g_nViewsAlive;
    auto* pDoc = new CDvTestDoc;
    // A view made from its class deletes itself with its window and leaves the document.
    auto* pView = DynamicDowncast<CDvTestView>(CRuntimeClass::CreateObject(L"CDvTestView"));
    ASSERT_NE(pView, nullptr);
    // Asks the view to delete itself when its window is destroyed. After DestroyWindow, pView
    // points to freed memory and the test no longer touches it.
    pView->m_bAutoDelete = TRUE;
    pDoc->AddView(pView);
    ASSERT_TRUE(pView->Create(WS_VISIBLE, RECT{0, 0, 10, 10}, parent, 1));
    EXPECT_EQ(pDoc->GetViews().size(), 1u);
    ::DestroyWindow(*pView);
    // The count is back to its start, so the view object was deleted along with its window. The
    // next check shows it also left the document's list.
    EXPECT_EQ(g_nViewsAlive, nAlive);
    EXPECT_TRUE(pDoc->GetViews().empty());

    // A document deleted first leaves its views without a dangling pointer.
    CDvTestView stackView;
    // Deleting the document while this stack view still refers to it must clear the view's
    // pointer. The stack view is destroyed only later, at the end of the scope.
    pDoc->AddView(&stackView);
    delete pDoc;
    EXPECT_EQ(stackView.GetDocument(), nullptr);
}

namespace {

// Records what it is told; the one named to close leaves the document when told.
class CDvUpdateView : public CView {
public:
    // The hints this view received, in the order they arrived.
    std::vector<LPARAM> hints;
    // When set, OnUpdate removes the document's last view at that moment. The test uses this to
    // take a view out while UpdateAllViews is still going through the list.
    CDocument* pLeaveOnUpdate = nullptr;
    void OnUpdate(CView*, LPARAM lHint, void*) override
    {
        hints.push_back(lHint);
        if (pLeaveOnUpdate)
            pLeaveOnUpdate->RemoveView(pLeaveOnUpdate->GetViews().back());
    }
};

} // namespace

// Every view hears a change but the one that made it; a view that leaves the
// document while the others are told is not told afterwards.
TEST(DocumentTest, UpdateAllViewsTellsEveryViewButTheSender)
{
    CDvTestDoc doc;
    CDvUpdateView first, second, third;
    doc.AddView(&first);
    doc.AddView(&second);
    doc.AddView(&third);

    // With a null sender, all three views get hint 7. With &second as sender, hint 8 skips second.
    doc.UpdateAllViews(nullptr, 7);
    doc.UpdateAllViews(&second, 8);
    EXPECT_EQ(first.hints, (std::vector<LPARAM>{7, 8}));
    EXPECT_EQ(second.hints, (std::vector<LPARAM>{7}));
    EXPECT_EQ(third.hints, (std::vector<LPARAM>{7, 8}));

    // The first, told, takes the last view (third) out of the document.
    first.pLeaveOnUpdate = &doc;
    // first is told first and removes third. second still gets 9, but third gets nothing more, so
    // the loop must notice views removed while it runs.
    doc.UpdateAllViews(nullptr, 9);
    EXPECT_EQ(second.hints, (std::vector<LPARAM>{7, 9}));
    EXPECT_EQ(third.hints, (std::vector<LPARAM>{7, 8}));
    EXPECT_EQ(third.GetDocument(), nullptr);
}

TEST(DocumentTest, DefaultOpeningReadsFilesAndReportsFailures)
{
    testsupport::TempDir dir;
    const std::wstring file = dir.MakeFile(L"data.bin", 10);
    const std::wstring folder = dir.MakeDir(L"sub");
    // Drains message boxes captured earlier, so the counts below see only the boxes this test
    // causes.
    testsupport::TakeCapturedBoxes();

    CDvTestDoc doc;
    // An existing file opens through the base and reads it once via Serialize.
    EXPECT_TRUE(doc.OnOpenDocument(file));
    EXPECT_EQ(doc.m_nSerialized, 1);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());

    const std::wstring missing = dir.Path() + L"\\missing.txt";
    // A missing file fails. The test expects one captured box with the full path in its text and
    // an exclamation icon.
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Cannot open file " + missing + L": the file was not found.");
    EXPECT_TRUE(boxes[0].type & MB_ICONEXCLAMATION);

    // A missing folder in the path also fails with one box. Only the common "Cannot open file "
    // prefix is checked here.
    EXPECT_FALSE(doc.OnOpenDocument(dir.Path() + L"\\nodir\\x.txt"));
    boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(L"Cannot open file ", 0), 0u);

    // A folder cannot be opened as a file: the user is told, nothing is read.
    EXPECT_FALSE(doc.OnOpenDocument(folder));
    // Opening a folder shows one box, and m_nSerialized stays at 1, so Serialize was never called.
    EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 1u);
    EXPECT_EQ(doc.m_nSerialized, 1);
}

TEST(DocumentTest, FileErrorTexts)
{
    const struct {
        DWORD err;
        const wchar_t* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, L"Cannot open file X: the file was not found."},
        {ERROR_PATH_NOT_FOUND, L"Cannot open file X: the path was not found."},
        {ERROR_BAD_NETPATH, L"Cannot open file X: the path was not found."},
        {ERROR_ACCESS_DENIED, L"Cannot open file X: access was denied."},
        {ERROR_SHARING_VIOLATION, L"Cannot open file X: it is in use by another program."},
        {ERROR_NOT_ENOUGH_MEMORY, L"Failed to open document."},
        {0, L"Failed to open document."},
    };
    // FileErrorText puts the path into a cause-specific text. ERROR_BAD_NETPATH shares the
    // path-not-found text. Codes with no file-specific text, here out-of-memory and 0, give the
    // general message without the path.
    for (const auto& c : cases)
        EXPECT_EQ(CDocument::FileErrorText(c.err, L"X"), c.text) << c.err;
}

TEST(DocumentTest, PathNameIsFullAndGivesTheTitle)
{
    CDvTestDoc doc;
    // SetPathName stores a full path, and the title is its last component: "system32".
    doc.SetPathName(L"C:\\Windows\\system32", FALSE);
    EXPECT_EQ(doc.GetPathName(), L"C:\\Windows\\system32");
    EXPECT_EQ(doc.GetTitle(), L"system32");
    doc.SetPathName(L"C:\\", FALSE);
    // A root has no last component, so the title is the whole "C:\".
    EXPECT_EQ(doc.GetTitle(), L"C:\\");
    doc.SetPathName(L"C:\\a\\..\\b", FALSE);
    // "C:\a\..\b" is stored in its resolved form "C:\b".
    EXPECT_EQ(doc.GetPathName(), L"C:\\b");
    // AfxIsSamePath ignores case, but a trailing backslash makes the paths differ.
    EXPECT_TRUE(AfxIsSamePath(L"C:\\Windows", L"c:\\WINDOWS"));
    EXPECT_FALSE(AfxIsSamePath(L"C:\\Windows", L"C:\\Windows\\"));
}

TEST(DocumentTest, OpenRoadSkipsTheCurrentPathAndRecordsTheOthers)
{
    testsupport::TempDir dir;
    const std::wstring a = dir.MakeFile(L"a.txt", 1);
    const std::wstring b = dir.MakeFile(L"b.txt", 1);
    // Static counters shared with other tests are reset, and pending boxes are drained.
    CDvTestDoc::s_opened.clear();
    CDvTestDoc::s_nNew = 0;
    testsupport::TakeCapturedBoxes();

    CDvApp app(4);
    app.AddDocTemplate(new CSingleDocTemplate(0xEE00, RUNTIME_CLASS(CDvTestDoc), nullptr, nullptr));
    auto* pTemplate = static_cast<CSingleDocTemplate*>(app.GetDocTemplate());

    // The first opening creates the document through the template, ties it to the template and
    // stores the full path.
    CDocument* pDoc = app.OpenDocumentFile(a);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pTemplate->GetDocument(), pDoc);
    EXPECT_EQ(pDoc->GetDocTemplate(), pTemplate);
    EXPECT_EQ(pDoc->GetPathName(), a);

    // The same path in another case, and as a relative path, is already open.
    std::wstring upper = a;
    for (auto& ch : upper)
        ch = static_cast<wchar_t>(::towupper(ch));
    // The upper-case spelling and the path relative to the current directory both return the same
    // document. s_opened still holds only a, so OnOpenDocument was not called again.
    EXPECT_EQ(app.OpenDocumentFile(upper), pDoc);
    ::SetCurrentDirectoryW(dir.Path().c_str());
    EXPECT_EQ(app.OpenDocumentFile(L"a.txt"), pDoc);
    EXPECT_EQ(CDvTestDoc::s_opened, std::vector<std::wstring>{a});

    // Another path opens into the same document, given in full.
    EXPECT_EQ(app.OpenDocumentFile(L".\\b.txt"), pDoc);
    // A different file reuses the one document of the single-document template. It is recorded and
    // stored as the full path b, though it was given as ".\b.txt".
    EXPECT_EQ(CDvTestDoc::s_opened, (std::vector<std::wstring>{a, b}));
    EXPECT_EQ(pDoc->GetPathName(), b);
    // The recent list is newest first: b, then a.
    EXPECT_EQ(app.GetRecentFileList(), (std::vector<std::wstring>{b, a}));

    // A failed opening keeps the document and its path; the user was told.
    const std::wstring missing = dir.Path() + L"\\gone.txt";
    // A failed opening returns null and shows one box. The document stays with path b, and nothing
    // is added to the recent list, which keeps 2 entries.
    EXPECT_EQ(app.OpenDocumentFile(missing), nullptr);
    EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 1u);
    EXPECT_EQ(pTemplate->GetDocument(), pDoc);
    EXPECT_EQ(pDoc->GetPathName(), b);
    EXPECT_EQ(app.GetRecentFileList().size(), 2u);
    ::SetCurrentDirectoryW(L"C:\\");
}

TEST(DocumentTest, FirstOpeningThatFailsLeavesNoDocument)
{
    CDvTestDoc::s_nNew = 0;
    testsupport::TakeCapturedBoxes();
    CDvApp app(4);
    app.AddDocTemplate(new CSingleDocTemplate(0xEE00, RUNTIME_CLASS(CDvTestDoc), nullptr, nullptr));
    auto* pTemplate = static_cast<CSingleDocTemplate*>(app.GetDocTemplate());
    // The first opening fails, so the template keeps no half-made document and the recent list
    // stays empty.
    EXPECT_EQ(app.OpenDocumentFile(L"C:\\no\\such\\file.txt"), nullptr);
    EXPECT_EQ(pTemplate->GetDocument(), nullptr);
    EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 1u);
    EXPECT_TRUE(app.GetRecentFileList().empty());

    // A new document has no path and is not added anywhere.
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    // OpenDocumentFile(nullptr) makes a new document, without a path, through OnNewDocument.
    EXPECT_EQ(CDvTestDoc::s_nNew, 1);
    EXPECT_TRUE(pDoc->GetPathName().empty());
    // A second call returns the same document but runs OnNewDocument again, so s_nNew goes from 1
    // to 2.
    EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr), pDoc);
    EXPECT_EQ(CDvTestDoc::s_nNew, 2);
}

TEST(WinAppTest, RecentFileListKeepsTheNewestFirstWithinItsSize)
{
    CDvApp app(3);
    // With room for 3 entries: a; b,a; c,b,a. Then "c:\A" matches "C:\a" ignoring case, so it
    // moves to the front with its new spelling: A,c,b. Then d pushes out the oldest: d,A,c.
    for (const wchar_t* p : {L"C:\\a", L"C:\\b", L"C:\\c", L"c:\\A", L"C:\\d"})
        app.AddToRecentFileList(p);
    EXPECT_EQ(app.GetRecentFileList(), (std::vector<std::wstring>{L"C:\\d", L"c:\\A", L"C:\\c"}));
    CDvApp none(0);
    none.AddToRecentFileList(L"C:\\a");
    // A size of 0 keeps nothing at all.
    EXPECT_TRUE(none.GetRecentFileList().empty());
}
