// CModelDocument: a document that owns the disk model and passes each of its
// changes on to every view (CView::OnUpdate, with the EModelHint as lHint).
// The program's document is one; a test or benchmark that hosts a view
// without the program makes one of its own. User-interface thread only.
#pragma once
#include "framework/document.h"
#include "model/diskmodel.h"
#include "model/modelsource.h"

class CModelDocument : public CDocument, public IModelSource, private IModelObserver {
    DECLARE_DYNAMIC(CModelDocument)
public:
    CModelDocument() { m_model.SetObserver(this); }
    ~CModelDocument() override { m_model.SetObserver(nullptr); }

    CDiskModel& GetModel() override { return m_model; }

private:
    void OnModelUpdate(EModelHint nHint) override { UpdateAllViews(nullptr, static_cast<LPARAM>(nHint)); }

    CDiskModel m_model;
};

// The model of the document pView shows; null for a view without one.
CDiskModel* ModelOf(const CView& view);
