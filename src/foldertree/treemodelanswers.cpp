// CDirTreeView: what the document's disk model answers for the tree. A folder
// a kept scan holds opens in the tree as it opens in the list, from the scan
// without reading the disk, and shows its size after its name. The model is
// looked up at each question: the view never keeps the document's state.
#include "foldertree/dirtreeview.h"

#include <commctrl.h>

#include "framework/document.h"
#include "model/diskmodel.h"
#include "model/modelsource.h"

void CDirTreeView::AnswerFromModel()
{
    if (!ModelOfDocument(GetDocument()))
        return;
    SetSizeTextSource([this](const std::wstring& path) {
        const CDiskModel* pModel = ModelOfDocument(GetDocument());
        return pModel ? pModel->TreeSizeText(path) : std::wstring();
    });
    SetKnownBranchSource([this](const std::wstring& path, std::vector<CKnownSubFolder>& subFolders) {
        CDiskModel* pModel = ModelOfDocument(GetDocument());
        return pModel && KnownSubFoldersOf(*pModel, path, subFolders);
    });
}

bool KnownSubFoldersOf(CDiskModel& model, const std::wstring& path, std::vector<CKnownSubFolder>& subFolders)
{
    std::vector<CStoreSubFolder> stored;
    if (!model.KeptSubFolders(path, stored))
        return false;
    subFolders.clear();
    subFolders.reserve(stored.size());
    for (CStoreSubFolder& sub : stored) {
        const int cChildren = sub.nHasSubFolders == CStoreSubFolder::kYes  ? 1
                              : sub.nHasSubFolders == CStoreSubFolder::kNo ? 0
                                                                           : I_CHILDRENCALLBACK;
        subFolders.push_back({std::move(sub.strName), cChildren});
    }
    return true;
}
