/*
 * Registers CModelDocument's runtime class and finds a view's model.
 */
#include "results/modeldocument.h"

#include "framework/view.h"

IMPLEMENT_DYNAMIC(CModelDocument, CDocument)

CDiskModel* ModelOf(const CView& view)
{
    return ModelOfDocument(view.GetDocument());
}
