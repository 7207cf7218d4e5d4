// Main of every test executable: common controls, message boxes captured
// instead of shown so that no test can block on a modal box, and a message
// handler's escaped exception made a failure of the test that caused it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "framework/winapp.h"
#include "framework/wnd.h"
#include "support/testsupport.h"

namespace testsupport {
int CaptureBox(HWND, const std::wstring& text, const std::wstring& caption, UINT type);
}

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    const auto boxes = MessageBoxHook().Install(&testsupport::CaptureBox);
    const auto handlerExceptions = HandlerExceptionHook().Install(
        [](HWND, UINT uMsg, const std::wstring& what) {
            ADD_FAILURE() << "the handler of message " << uMsg << " let an exception escape: "
                          << testsupport::WideToUtf8(what);
        });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
