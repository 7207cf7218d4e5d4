// What changed in the disk model, as its views are told: one hint per change,
// small enough that each view redraws only what the hint touches.
#pragma once

enum class EModelHint : int {
    kLocationChanged = 1, // another folder is shown (or none)
    kRowsArrived,         // the running scan has more rows
    kScanEnded,           // the running scan finished or was stopped
    kFiguresChanged,      // a kept scan's figures may be stale now
    kOptionsChanged,      // an option that changes the figures shown
    kKeptScansChanged,    // a kept scan came or went
};

// Whoever passes the model's changes on to the views: the document.
class IModelObserver {
public:
    virtual void OnModelUpdate(EModelHint nHint) = 0;

protected:
    ~IModelObserver() = default;
};
