// File types keep their colours across the folders of a kept scan: the types
// are ranked over the whole scan, so a type has one colour in the treemap and
// in the swatch of the file types view, whichever folder of the scan is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "reportctrl/reportctrl.h"
#include "results/tallvaneview.h"
#include "results/typecolours.h"
#include "shell/runningapp.h"
#include "support/dibcanvas.h"
#include "support/reportcells.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

class TypeColoursTest : public RunningAppTest {};

// .mp4 is the scan's largest type and .wav its second; in "songs" .wav is the
// largest type, in "mixed" .txt is, and .wav comes second.
void MakeTypesTree(const TempDir& dir)
{
    dir.MakeDir(L"movies");
    dir.MakeDir(L"songs");
    dir.MakeDir(L"mixed");
    dir.MakeFile(L"movies\\film.mp4", 10 << 20);
    dir.MakeFile(L"songs\\a.wav", 3 << 20);
    dir.MakeFile(L"songs\\lyrics.txt", 1 << 10);
    dir.MakeFile(L"mixed\\m.wav", 1 << 20);
    dir.MakeFile(L"mixed\\notes.txt", 2 << 20);
}

// The colour the map gives the file of that name.
COLORREF MapColourOf(CTreemapWnd& map, const std::wstring& name)
{
    const CTreemapWnd::CContent& content = map.Content();
    if (!content.pStore || !content.pRanks) {
        ADD_FAILURE() << "no map";
        return CLR_INVALID;
    }
    for (uint32_t i = 0; i < content.pStore->FileCount(); ++i)
        if (content.pStore->FileName(i) == name)
            return content.palette.at((*content.pRanks).at(i));
    ADD_FAILURE() << testsupport::WideToUtf8(name) << " is not in the map";
    return CLR_INVALID;
}

struct Swatch {
    COLORREF crCentre = CLR_INVALID;
    double share = 0; // of the cell (inside its margins) in that colour
};

// The file types view painted; the colour cell of the row of extension.
Swatch SwatchOf(CReportCtrl& types, const std::wstring& extension)
{
    int nItem = -1;
    for (int i = 0; i < types.GetItemCount(); ++i)
        if (testsupport::CellText(types, i, 0) == extension)
            nItem = i;
    if (nItem < 0) {
        ADD_FAILURE() << "no row " << testsupport::WideToUtf8(extension);
        return Swatch();
    }
    const RECT rcClient = types.GetClientRect();
    DibCanvas canvas(rcClient.right, rcClient.bottom);
    canvas.Fill(RGB(1, 2, 3));
    types.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    RECT rc{};
    EXPECT_TRUE(types.GetItemRect(nItem, 1, rc, RCIR_BOUNDS));
    rc.left += types.GetCellMargin();
    rc.right -= types.GetCellMargin();
    Swatch swatch;
    swatch.crCentre = canvas.At((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    int nSame = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            nSame += canvas.At(x, y) == swatch.crCentre;
    swatch.share = static_cast<double>(nSame) / ((rc.right - rc.left) * (rc.bottom - rc.top));
    return swatch;
}

} // namespace

TEST_F(TypeColoursTest, ATypeKeepsItsColourInEveryFolderOfTheScanInTheMapAndTheView)
{
    TempDir dir;
    MakeTypesTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    CTallvaneView& view = run.Results();
    run.Command(ID_VIEW_FILETYPES);
    CReportCtrl& types = view.FileTypesList();
    const COLORREF crWav = kTypeColours[1]; // the scan's second type

    const struct {
        const wchar_t* folder;
        const wchar_t* wav;   // a .wav file in it
        const wchar_t* first; // the folder's largest type, the view's first row
    } cases[] = {
        {L"", L"a.wav", L".mp4"},
        {L"\\songs", L"a.wav", L".wav"},
        {L"\\mixed", L"m.wav", L".txt"},
        {L"\\songs", L"a.wav", L".wav"},
    };
    for (const auto& c : cases) {
        const std::wstring path = dir.Path() + c.folder;
        SCOPED_TRACE(testsupport::WideToUtf8(path));
        ASSERT_TRUE(run.Tree().SelectPath(path));
        ASSERT_TRUE(run.WaitForShown());
        ASSERT_TRUE(view.Treemap().HasMap());
        EXPECT_EQ(MapColourOf(view.Treemap(), c.wav), crWav);
        const Swatch swatch = SwatchOf(types, L".wav");
        EXPECT_EQ(swatch.crCentre, crWav);
        EXPECT_GT(swatch.share, 0.5) << "a filled box, not a glyph's outline";
        EXPECT_EQ(testsupport::CellText(types, types.RowToItem(0), 0), c.first) << "the folder's own order";
    }
    // In "songs" .wav is the first row but the scan's second type: selecting
    // it keeps the tiles of that colour, a.wav's among them, unchanged.
    int nWavRow = -1;
    for (int nRow = 0; nRow < types.GetItemCount(); ++nRow)
        if (testsupport::CellText(types, types.RowToItem(nRow), 0) == L".wav")
            nWavRow = nRow;
    ASSERT_EQ(nWavRow, 0);
    types.SetSelection(nWavRow, nWavRow, TRUE, FALSE, FALSE, TRUE);
    CTreemapWnd& map = view.Treemap();
    map.EnsureLaidOut();
    uint32_t nWav = CScanStore::kNone;
    for (uint32_t i = 0; i < map.Content().pStore->FileCount(); ++i)
        if (map.Content().pStore->FileName(i) == L"a.wav")
            nWav = i;
    RECT rc{};
    ASSERT_TRUE(map.Map().FileRect(nWav, rc));
    const uint32_t px = map.Map().Pixels()[(rc.top + rc.bottom) / 2 * map.Map().Width() + (rc.left + rc.right) / 2];
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    EXPECT_FALSE(std::abs(r - g) <= 2 && std::abs(g - b) <= 2) << "a.wav's tile greyed";

    // The other types have theirs, the scan's largest its first.
    EXPECT_EQ(SwatchOf(types, L".txt").crCentre, kTypeColours[2]);
    EXPECT_EQ(MapColourOf(view.Treemap(), L"notes.txt"), kTypeColours[2]);
}
