// CTallvaneApp: the application object: profile, document template, command
// line, window placement and the about command.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/winapp.h"
#include "res/resource.h"
#include "scan/scanseams.h"

class CTallvaneApp : public CWinApp {
public:
    CTallvaneApp();
    ~CTallvaneApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Arguments to use instead of the process's command line (tests).
    std::optional<std::vector<std::wstring>> m_testArguments;

    BEGIN_MSG_MAP(CTallvaneApp)
        ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    END_MSG_MAP_CHAIN(CWinApp)

private:
    void OnAppAbout();
    BOOL m_bComInitialized = FALSE;
    std::optional<CHook<scanseams::FailureBoxFn>::CGuard> m_failureBoxRoute;
};
