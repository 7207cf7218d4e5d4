// CHook: a replaceable call (a platform call, a box, a report) that the
// program and its tests swap for their own. Install hands back a guard that
// puts the previous function back when it goes, so a failing test cannot
// leave its replacement to the next one.
//
// Installing and calling may happen on different threads (the scan worker
// calls several hooks while the user-interface thread installs them): a call
// runs the function that was installed when the call began.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

template <class Fn>
class CHook;

template <class R, class... Args>
class CHook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    class CGuard {
    public:
        CGuard(CGuard&& other) noexcept
            : m_pHook(std::exchange(other.m_pHook, nullptr)), m_pPrevious(std::move(other.m_pPrevious))
        {
        }
        CGuard(const CGuard&) = delete;
        CGuard& operator=(const CGuard&) = delete;
        CGuard& operator=(CGuard&&) = delete;
        ~CGuard()
        {
            if (m_pHook)
                m_pHook->Exchange(std::move(m_pPrevious));
        }

    private:
        friend class CHook;
        CGuard(CHook& hook, std::shared_ptr<const Function> pPrevious)
            : m_pHook(&hook), m_pPrevious(std::move(pPrevious))
        {
        }
        CHook* m_pHook;
        std::shared_ptr<const Function> m_pPrevious;
    };

    // fnDefault runs while nothing else is installed; without one, a call
    // does nothing and answers R().
    explicit CHook(Function fnDefault = {}) : m_pFn(Wrap(std::move(fnDefault))) {}
    CHook(const CHook&) = delete;
    CHook& operator=(const CHook&) = delete;

    // Replaces the function until the guard goes (an empty one: no call at all).
    [[nodiscard]] CGuard Install(Function fn) { return CGuard(*this, Exchange(Wrap(std::move(fn)))); }

    // Whether a call would run a function.
    explicit operator bool() const { return Current() != nullptr; }
    // The function a call would run now (empty when none), for a caller that
    // does something else of its own without one.
    Function Installed() const
    {
        const std::shared_ptr<const Function> pFn = Current();
        return pFn ? *pFn : Function();
    }

    R operator()(Args... args) const
    {
        const std::shared_ptr<const Function> pFn = Current();
        if (!pFn)
            return R();
        return (*pFn)(std::forward<Args>(args)...);
    }

private:
    static std::shared_ptr<const Function> Wrap(Function fn)
    {
        return fn ? std::make_shared<const Function>(std::move(fn)) : nullptr;
    }
    std::shared_ptr<const Function> Current() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_pFn;
    }
    std::shared_ptr<const Function> Exchange(std::shared_ptr<const Function> pFn)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_pFn, std::move(pFn));
    }

    mutable std::mutex m_lock;
    std::shared_ptr<const Function> m_pFn;
};
