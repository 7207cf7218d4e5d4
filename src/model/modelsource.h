// IModelSource: what a view asks its document for the disk model. The
// program's document answers with its own; a test's document with one of its
// own. Views never hold the model themselves.
#pragma once

class CDiskModel;

class IModelSource {
public:
    virtual CDiskModel& GetModel() = 0;

protected:
    ~IModelSource() = default;
};

// The model of a document (any polymorphic pointer: a CDocument*); null for
// none, or for a document without a model.
template <class TDocument>
CDiskModel* ModelOfDocument(TDocument* pDocument)
{
    auto* pSource = dynamic_cast<IModelSource*>(pDocument);
    return pSource ? &pSource->GetModel() : nullptr;
}
