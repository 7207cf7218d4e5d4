// CHook: a replaceable call (a platform call, a report) that tests swap for
// their own. Install hands back a guard that puts the previous function back
// when it goes, so a failing test cannot leave its replacement to the next one.
// User-interface thread only.
#pragma once
#include <functional>
#include <utility>

template <class Fn>
class CHook {
public:
    using Function = std::function<Fn>;

    class CGuard {
    public:
        CGuard(CGuard&& other) noexcept
            : m_pHook(std::exchange(other.m_pHook, nullptr)), m_previous(std::move(other.m_previous))
        {
        }
        CGuard(const CGuard&) = delete;
        CGuard& operator=(const CGuard&) = delete;
        CGuard& operator=(CGuard&&) = delete;
        ~CGuard()
        {
            if (m_pHook)
                m_pHook->m_fn = std::move(m_previous);
        }

    private:
        friend class CHook;
        CGuard(CHook& hook, Function previous) : m_pHook(&hook), m_previous(std::move(previous)) {}
        CHook* m_pHook;
        Function m_previous;
    };

    explicit CHook(Function fnDefault = {}) : m_fn(std::move(fnDefault)) {}
    CHook(const CHook&) = delete;
    CHook& operator=(const CHook&) = delete;

    // Replaces the function until the guard goes (an empty one: no call at all).
    [[nodiscard]] CGuard Install(Function fn)
    {
        return CGuard(*this, std::exchange(m_fn, std::move(fn)));
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const
    {
        return m_fn(std::forward<Args>(args)...);
    }

private:
    Function m_fn;
};
