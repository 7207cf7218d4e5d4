// A stand-in for the main frame's link in tests: hands out a results view that
// only records the scans started in it, and the tree view under test.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foldertree/scanstarter.h"
#include "shell/framelink.h"

namespace treetest {

class CFakeFrameLink : public IFrameLink {
public:
    CFakeFrameLink()
    {
        m_prevLink = GetFrameLink();
        SetFrameLink(this);
        m_prevStarter = SetScanStarter([this](CTallvaneView& view, const std::wstring& path) {
            m_aScans.push_back({&view, path});
        });
    }
    ~CFakeFrameLink() override
    {
        SetScanStarter(std::move(m_prevStarter));
        SetFrameLink(m_prevLink);
    }
    CFakeFrameLink(const CFakeFrameLink&) = delete;
    CFakeFrameLink& operator=(const CFakeFrameLink&) = delete;

    void SetScanState(BOOL, const std::wstring*, int) override {}
    HWND GetFrameHwnd() override { return nullptr; }
    CTallvaneView* GetResultsView() override { return m_pResults; }
    CDirTreeView* GetTreeView() override { return m_pTree; }

    // Never dereferenced: the fake starter above only records it.
    static CTallvaneView* FakeResultsView()
    {
        static int s_dummy = 0;
        return reinterpret_cast<CTallvaneView*>(&s_dummy);
    }

    std::vector<std::wstring> ScannedPaths() const
    {
        std::vector<std::wstring> paths;
        for (const auto& scan : m_aScans)
            paths.push_back(scan.second);
        return paths;
    }

    CTallvaneView* m_pResults = FakeResultsView();
    CDirTreeView* m_pTree = nullptr;
    std::vector<std::pair<CTallvaneView*, std::wstring>> m_aScans;

private:
    IFrameLink* m_prevLink = nullptr;
    ScanStarter m_prevStarter;
};

} // namespace treetest
