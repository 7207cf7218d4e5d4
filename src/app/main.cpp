// Entry point of KR-Tallvane.exe.
#include <windows.h>

#include "shell/tallvaneapp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int nCmdShow)
{
    CTallvaneApp app;
    app.m_nCmdShow = nCmdShow;
    // On a failed start Run is never entered, and ExitInstance's return value becomes the process
    // exit code.
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.Run();
}
