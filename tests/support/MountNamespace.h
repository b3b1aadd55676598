#pragma once

// Tests that mount (a read-only bind, a tiny tmpfs for a full disk) do it in
// a mount namespace of their own, made once per test process on first use:
// the test's mounts change, the machine's do not, even when a test dies
// before it unmounts.

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace fsi::test {

// Empty when the process has its own mount namespace now, else what failed.
inline const std::string& EnterOwnMountNamespace()
{
    static const std::string failure = [] {
        if (::unshare(CLONE_NEWNS) != 0) return "unshare(CLONE_NEWNS): " + std::string(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "making / private: " + std::string(std::strerror(errno));
        return std::string();
    }();
    return failure;
}

}  // namespace fsi::test
