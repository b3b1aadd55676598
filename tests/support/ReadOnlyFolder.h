#pragma once

// Makes a folder unwritable for this process in a way that holds for root,
// who ignores permission bits: a read-only bind mount of the folder onto
// itself, in a mount namespace of the calling thread's own so that nothing
// outside the test sees it (needs CAP_SYS_ADMIN, as root in a container
// usually has). A user who is not root gets the permission bits instead.
// Either way the folder is checked to refuse a new file; Failure() says why
// when it could not be made so. Undone on destruction, so the folder can be
// removed afterwards.

#include "MountNamespace.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fsi::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder))
    {
        if (::geteuid() != 0) {
            std::error_code ec;
            std::filesystem::permissions(folder_, std::filesystem::perms(0555), ec);
            chmodded_ = !ec;
            if (chmodded_ && TakesNewFile()) Undo();
            if (chmodded_) return;
        }
        MountReadOnly();
        if (failure_.empty() && TakesNewFile()) failure_ = "the read-only mount still takes new files";
    }
    ~ReadOnlyFolder() { Undo(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when the folder refuses new files now.
    const std::string& Failure() const { return failure_; }

private:
    void MountReadOnly()
    {
        const std::string& ownNamespace = EnterOwnMountNamespace();
        if (!ownNamespace.empty()) {
            failure_ = ownNamespace;
            return;
        }
        if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            failure_ = "bind mount: " + std::string(std::strerror(errno));
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            failure_ = "read-only remount: " + std::string(std::strerror(errno));
    }

    bool TakesNewFile() const
    {
        const std::filesystem::path probe = folder_ / ".read-only-probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

    void Undo()
    {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        mounted_ = false;
        if (chmodded_) {
            std::error_code ec;
            std::filesystem::permissions(folder_, std::filesystem::perms(0755), ec);
        }
        chmodded_ = false;
    }

    std::filesystem::path folder_;
    std::string failure_;
    bool mounted_ = false;
    bool chmodded_ = false;
};

}  // namespace fsi::test
