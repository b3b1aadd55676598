/*
 * Names, creates, reuses and removes the temporary files that a write of one target keeps in that
 * target's folder. Each target's slot names come from a hash of its name, so later writes of the
 * same target look at the same kSlots names. A non-blocking flock held by the writer marks a live
 * temporary, and one whose lock can be taken is stale. CreateSlotTemporary takes the first free or
 * stale slot and then clears the other stale ones. LinkSlotTemporary gives an already open file a
 * slot name by hard link. When every slot is held, both fall back to up to 100 random names.
 */
#include "common/TemporarySlots.h"

#include <cerrno>
#include <cstdint>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fsi {
namespace {

// Enough for a few writes of one target at the same moment; past them a
// random name is used, as before names were kept per target.
constexpr int kSlots = 4;

std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) {
        // The byte is taken as unsigned, so the hash does not depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string RandomName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // thread_local: each thread seeds its own generator once and shares no state with other
    // threads.
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof counts the terminating NUL, so - 2 limits the picks to indices 0..35, the letters and
    // digits.
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string name = ".fsi-";
    for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
    return name + ".tmp";
}

// The temporary at `name` opened and locked when it is a stale one of ours
// (a plain file of this user with no other name, whose writer is gone); -1
// when it is not.
int TakeIfStale(int folderFd, const std::string& name)
{
    // O_NOFOLLOW refuses a link at the slot name, and O_NONBLOCK keeps a FIFO placed there from
    // blocking the open.
    const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat node {};
    // A link count above one means the node has another name too, and the truncation or removal
    // that follows would reach it, so such a file is left alone.
    if (::fstat(fd, &node) == 0 && S_ISREG(node.st_mode) && node.st_uid == ::geteuid() && node.st_nlink == 1 &&
        LockTemporary(fd))
        return fd;
    ::close(fd);
    return -1;
}

}  // namespace

std::string TemporarySlotName(std::string_view targetName, int slot)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = ".fsi-";
    const std::uint64_t hash = NameHash(targetName);
    // Sixteen hex digits, most significant first. Slot 0 has no suffix, and slot 2 ends in
    // "-2.tmp".
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
    if (slot > 0) name += "-" + std::to_string(slot);
    return name + ".tmp";
}

// LOCK_NB makes the call fail at once, instead of waiting, when another open file description
// holds the lock.
bool LockTemporary(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

void RemoveStaleTemporaries(int folderFd, std::string_view targetName)
{
    // errno is saved and restored so a caller can still report its own failure after this cleanup.
    // Failures in here are ignored.
    const int saved = errno;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string name = TemporarySlotName(targetName, slot);
        const int fd = TakeIfStale(folderFd, name);
        if (fd < 0) continue;
        ::unlinkat(folderFd, name.c_str(), 0);  // while locked: no one else takes it meanwhile
        ::close(fd);
    }
    errno = saved;
}

int CreateSlotTemporary(int folderFd, std::string_view targetName, std::string& name)
{
    int taken = -1;
    for (int slot = 0; slot < kSlots && taken < 0; ++slot) {
        name = TemporarySlotName(targetName, slot);
        // O_EXCL: a name that already exists yields EEXIST and is then tested below as a possible
        // stale file.
        taken = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (taken >= 0 && !LockTemporary(taken)) {  // another write found it first
            ::close(taken);
            taken = -1;
            continue;
        }
        if (taken < 0 && errno != EEXIST) return -1;
        if (taken < 0) {
            taken = TakeIfStale(folderFd, name);
            if (taken >= 0 && ::ftruncate(taken, 0) != 0) {
                ::close(taken);
                return -1;
            }
        }
    }
    if (taken >= 0) {
        // TakeIfStale opens the slot just taken anew, and that new open cannot take the lock this
        // descriptor holds, so the taken slot is not removed.
        RemoveStaleTemporaries(folderFd, targetName);
        return taken;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName();
        taken = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (taken >= 0) {
            // The random name was just created with O_EXCL, so no other write holds it.
            LockTemporary(taken);
            return taken;
        }
        if (errno != EEXIST) break;
    }
    name.clear();
    return -1;
}

bool LinkSlotTemporary(int folderFd, int fd, std::string_view targetName, std::string& name)
{
    // With AT_SYMLINK_FOLLOW, linking the /proc/self/fd entry links the open file itself. This is
    // how an O_TMPFILE file gets a name.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const auto link = [&] { return ::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0; };
    for (int slot = 0; slot < kSlots; ++slot) {
        name = TemporarySlotName(targetName, slot);
        if (link()) return true;
        if (errno != EEXIST) return false;
        const int stale = TakeIfStale(folderFd, name);
        // A slot that is still locked belongs to a running write and is skipped.
        if (stale < 0) continue;
        ::unlinkat(folderFd, name.c_str(), 0);
        ::close(stale);
        // The name is freed and the link is tried once more. If another write took the name in
        // between, EEXIST moves on to the next slot.
        if (link()) return true;
        if (errno != EEXIST) return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName();
        if (link()) return true;
        if (errno != EEXIST) break;
    }
    name.clear();
    return false;
}

}  // namespace fsi
