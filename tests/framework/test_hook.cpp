// The hook template: an installed function stands in until its guard goes,
// whatever way the guard goes, and a call from another thread always runs a
// whole function, the one installed when the call began.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/hook.h"

namespace {

using NameHook = CHook<std::wstring(int n)>;

// Its output names the default, so each check can tell which function answered.
std::wstring DefaultName(int n)
{
    return L"default " + std::to_wstring(n);
}

} // namespace

TEST(HookTest, GuardsPutBackWhatWasInstalledBeforeThem)
{
    NameHook hook(&DefaultName);
    EXPECT_EQ(hook(1), L"default 1");
    {
        const auto outer = hook.Install([](int n) { return L"outer " + std::to_wstring(n); });
        EXPECT_EQ(hook(2), L"outer 2");
        {
            const auto inner = hook.Install([](int) { return std::wstring(L"inner"); });
            EXPECT_EQ(hook(3), L"inner");
        }
        EXPECT_EQ(hook(4), L"outer 4");
        {
            // Installing null empties the hook. A call then runs nothing and returns a
            // default-made std::wstring.
            const auto none = hook.Install(nullptr);
            EXPECT_FALSE(hook);
            EXPECT_EQ(hook(5), L"") << "nothing installed: no call, an empty answer";
            EXPECT_FALSE(hook.Installed());
        }
    }
    EXPECT_TRUE(hook);
    EXPECT_EQ(hook(6), L"default 6");
    // Installed() hands out the current function itself, which can be called directly.
    EXPECT_EQ(hook.Installed()(7), L"default 7");
}

TEST(HookTest, AGuardLeftByAnExceptionRestoresTheHook)
{
    NameHook hook(&DefaultName);
    try {
        const auto guard = hook.Install([](int) { return std::wstring(L"replacement"); });
        EXPECT_EQ(hook(0), L"replacement");
        // The throw leaves the scope by unwinding, and the guard's destructor still restores the
        // default.
        throw std::runtime_error("a failing test");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(hook(1), L"default 1");

    // A guard moved elsewhere restores once, when its last owner goes.
    std::optional<NameHook::CGuard> kept;
    {
        auto guard = hook.Install([](int) { return std::wstring(L"moved"); });
        // After the move, the destruction of the moved-from guard at the closing brace restores
        // nothing. Only kept.reset() restores.
        kept.emplace(std::move(guard));
    }
    EXPECT_EQ(hook(2), L"moved");
    kept.reset();
    EXPECT_EQ(hook(3), L"default 3");
}

TEST(HookTest, CallsOnAnotherThreadRunWholeFunctionsWhileTheHookChanges)
{
    NameHook hook(&DefaultName);
    std::atomic<bool> bStop{false};
    std::atomic<int> nBad{0}, nCalls{0};
    // The caller accepts only the two whole answers. Anything else, such as a mix of the two
    // functions, counts as bad.
    std::thread caller([&] {
        while (!bStop) {
            const std::wstring name = hook(9);
            if (name != L"default 9" && name != std::wstring(200, L'r'))
                ++nBad;
            ++nCalls;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // Each round installs the function and its guard restores the default at the end of the
        // round, so the hook changes 4000 times while the other thread calls it.
        const auto guard = hook.Install([](int) { return std::wstring(200, L'r'); });
        std::this_thread::yield();
    }
    // Waits for at least 100 calls, so an nBad of 0 is not true only because nothing ran.
    while (nCalls < 100)
        std::this_thread::yield();
    bStop = true;
    caller.join();
    EXPECT_EQ(nBad, 0);
}
