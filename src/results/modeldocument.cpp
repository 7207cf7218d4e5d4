#include "results/modeldocument.h"

#include "framework/view.h"

IMPLEMENT_DYNAMIC(CModelDocument, CDocument)

CDiskModel* ModelOf(const CView& view)
{
    CModelDocument* pDoc = DynamicDowncast<CModelDocument>(view.GetDocument());
    return pDoc ? &pDoc->GetModel() : nullptr;
}
