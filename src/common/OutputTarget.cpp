/*
 * Resolves an output name into an OutputTarget that says how it may be written: replaced by name,
 * written in place on a device or FIFO node, written through one of this process's own
 * descriptors, or refused with a reason and errno. ResolveOutput lstats the name; anything that is
 * not a link goes straight to ByType, while a link goes to ResolveReplacing or ResolveFollowing
 * according to the LinkRule. Both resolvers walk the chain one hop at a time, and at each hop
 * OwnDescriptor turns spellings such as "/dev/stdout" into Descriptor targets. OutputIdentity then
 * turns a target into comparable text: the device:inode node for in-place and descriptor targets,
 * and the name under its resolved folder for replaced ones.
 */
#include "common/OutputTarget.h"

#include "common/ErrorText.h"

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Bounds the hops both resolvers take. Past it, ResolveFollowing refuses with ELOOP, while
// ResolveReplacing stops walking and falls back to a stat of the original name.
constexpr int kMaxLinkHops = 40;

// The descriptor a path names when it is one of this process's own
// ("/proc/self/fd/1" and its spellings through /dev/fd, /proc/<pid>,
// /proc/thread-self); -1 otherwise.
int OwnDescriptor(const fs::path& path)
{
    std::error_code ec;
    // Canonicalizing the folder resolves links such as /proc/self and /dev/fd, so every spelling
    // ends up as /proc/<pid>/fd or /proc/<pid>/task/<tid>/fd. A bare name is taken relative to
    // ".".
    const fs::path folder = fs::weakly_canonical(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
    if (ec) return -1;
    const std::string pid = std::to_string(::getpid());
    const std::string dir = folder.string();
    const bool process = dir == "/proc/" + pid + "/fd";
    // rfind at position 0 is a prefix test. The thread form must also end in "fd", as in
    // "/proc/123/task/124/fd".
    const bool thread = dir.rfind("/proc/" + pid + "/task/", 0) == 0 && folder.filename() == "fd";
    if (!process && !thread) return -1;
    const std::string name = path.filename().string();
    int fd = -1;
    // The file name must be all digits: "1" gives descriptor 1, while "1x" or an empty name gives
    // -1.
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (err != std::errc() || end != name.data() + name.size() || fd < 0) return -1;
    return fd;
}

OutputTarget Refused(std::string reason, int error = 0)
{
    OutputTarget t;
    t.refusal = std::move(reason);
    t.error = error;
    return t;
}

// Folders, sockets and block devices are refused. A character device or a FIFO gets `writable`
// (InPlace for a name, Descriptor for a descriptor). Anything else, such as a regular file, is
// Replace. The device and inode numbers are kept for OutputIdentity and for checking what is
// opened.
OutputTarget ByType(const fs::path& path, const struct stat& node, OutputKind writable)
{
    if (S_ISDIR(node.st_mode)) return Refused(SystemReason(EISDIR), EISDIR);
    if (S_ISSOCK(node.st_mode)) return Refused("it is a socket, which takes no file");
    if (S_ISBLK(node.st_mode)) return Refused("it is a block device, which takes no file");
    OutputTarget t;
    t.path = path;
    t.kind = S_ISCHR(node.st_mode) || S_ISFIFO(node.st_mode) ? writable : OutputKind::Replace;
    t.device = node.st_dev;
    t.inode = node.st_ino;
    return t;
}

OutputTarget Descriptor(int fd)
{
    struct stat node {};
    if (::fstat(fd, &node) != 0) return Refused(SystemReason(errno), errno);
    OutputTarget t = ByType({}, node, OutputKind::Descriptor);
    if (t.refusal.empty()) t.kind = OutputKind::Descriptor;  // a file behind it too: its offset is shared
    t.descriptor = fd;
    return t;
}

fs::path NextHop(const fs::path& link, std::error_code& ec)
{
    // A relative link target is taken from the link's folder: a link "/a/b" to "../c" gives
    // "/a/../c". On failure, callers look at ec and do not use the returned path.
    const fs::path next = fs::read_symlink(link, ec);
    return next.is_absolute() ? next : link.parent_path() / next;
}

// Replace: a link is replaced unless it leads to a device, a FIFO or a
// descriptor of ours.
OutputTarget ResolveReplacing(const fs::path& path)
{
    fs::path hop = path;
    // This walk only looks for a descriptor of ours among the hops. It stops at the first hop that
    // is not a link or cannot be read.
    for (int i = 0; i < kMaxLinkHops; ++i) {
        if (const int fd = OwnDescriptor(hop); fd >= 0) return Descriptor(fd);
        struct stat node {};
        if (::lstat(hop.c_str(), &node) != 0 || !S_ISLNK(node.st_mode)) break;
        std::error_code ec;
        hop = NextHop(hop, ec);
        if (ec) break;
    }
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) {  // dangling, a loop: the link goes
        OutputTarget t;
        t.path = path;
        return t;
    }
    // The type comes from what the whole chain ends in. A device or FIFO at the end is written in
    // place through the link's name; a regular file at the end makes the link itself the name that
    // is replaced.
    OutputTarget t = ByType(path, node, OutputKind::InPlace);
    if (t.refusal.empty() && t.kind == OutputKind::Replace) t.path = path;  // the link itself
    return t;
}

// Owner of what `path` names without following it; for a name that does
// not exist, the owner of its folder, where it would be created.
bool OwnerOf(const fs::path& path, uid_t& owner)
{
    struct stat node {};
    if (::lstat(path.c_str(), &node) == 0) {
        owner = node.st_uid;
        return true;
    }
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (::stat(folder.c_str(), &node) != 0) return false;
    owner = node.st_uid;
    return true;
}

OutputTarget ResolveFollowing(const fs::path& path)
{
    fs::path hop = path;
    // The `<=` checks the name itself plus up to kMaxLinkHops further hops.
    for (int i = 0; i <= kMaxLinkHops; ++i) {
        if (const int fd = OwnDescriptor(hop); fd >= 0) return Descriptor(fd);
        struct stat node {};
        // A missing last hop, as with a dangling link, becomes a Replace target at that final
        // name, so the file is created where the link points. Any other lstat error refuses.
        if (::lstat(hop.c_str(), &node) != 0) {
            if (errno != ENOENT) return Refused(SystemReason(errno), errno);
            OutputTarget t;
            t.path = hop;
            return t;
        }
        // The first hop that is not a link ends the walk, and its own path is recorded, not the
        // link's.
        if (!S_ISLNK(node.st_mode)) return ByType(hop, node, OutputKind::InPlace);
        std::error_code ec;
        const fs::path next = NextHop(hop, ec);
        if (ec) return Refused(SystemReason(ec.value()), ec.value());
        uid_t owner = 0;
        // Where no owner can be told (a folder that is not there), the write
        // itself fails and says why.
        if (OwnDescriptor(next) < 0 && OwnerOf(next, owner) && owner != node.st_uid)
            return Refused("it is a link to " + EchoText(next.string()) +
                           ", which has another owner than the link; a settings file is followed through a link "
                           "only when both have the same owner");
        hop = next;
    }
    return Refused(SystemReason(ELOOP), ELOOP);
}

std::string NodeIdentity(const struct stat& node)
{
    // Device and inode as decimal numbers, such as "node 2049:1234".
    return "node " + std::to_string(node.st_dev) + ":" + std::to_string(node.st_ino);
}

}  // namespace

OutputTarget ResolveOutput(const fs::path& path, LinkRule rule)
{
    // An empty name, or one ending in a separator such as "out/" (its filename is empty), is
    // refused as ENOENT before any system call.
    if (path.empty() || path.filename().empty()) return Refused(SystemReason(ENOENT), ENOENT);
    struct stat node {};
    if (::lstat(path.c_str(), &node) != 0) {
        if (errno != ENOENT) return Refused(SystemReason(errno), errno);
        // Even a name that lstat cannot find is matched against this process's descriptor folders
        // before it is treated as a free name to create.
        if (const int fd = OwnDescriptor(path); fd >= 0) return Descriptor(fd);
        OutputTarget t;
        t.path = path;
        return t;
    }
    if (S_ISLNK(node.st_mode)) return rule == LinkRule::Replace ? ResolveReplacing(path) : ResolveFollowing(path);
    return ByType(path, node, OutputKind::InPlace);
}

std::string DescriptorIdentity(int descriptor)
{
    struct stat node {};
    // When fstat fails, the descriptor number stands in its place, so two such identities match
    // only for the same number.
    if (::fstat(descriptor, &node) != 0) return "descriptor " + std::to_string(descriptor);
    return NodeIdentity(node);
}

std::string OutputIdentity(const OutputTarget& target)
{
    // Replace leaves the switch and takes the name-based identity below.
    switch (target.kind) {
        case OutputKind::Descriptor: return DescriptorIdentity(target.descriptor);
        case OutputKind::InPlace: {
            struct stat node {};
            node.st_dev = target.device;
            node.st_ino = target.inode;
            return NodeIdentity(node);
        }
        case OutputKind::Replace: break;
    }
    std::error_code ec;
    const fs::path folder = target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path();
    // Only the folder is resolved, not the file name. A link at the name therefore stays distinct
    // from what it leads to, just as Replace overwrites the link itself.
    const fs::path full = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    return "name " + (full / target.path.filename()).string();
}

}  // namespace fsi
