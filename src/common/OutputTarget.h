#pragma once

// What an output's name stands for, and so how it may be written. A regular
// file, or a name that is free, is replaced as one step (AtomicFile). A
// character device or a FIFO, whether named or reached through links, is
// written in place: renaming a file over "/dev/null" or over a pipe would
// take it from every other program. A link to one of this process's own
// descriptors ("/dev/stdout", "/proc/self/fd/1") writes into that
// descriptor. A socket, a block device and a folder are refused.

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace fsi {

enum class LinkRule {
    // A link at the name is replaced, never followed, unless it leads to a
    // device, a FIFO or a descriptor of this process.
    Replace,
    // A link is followed only where the link and what it leads to have the
    // same owner (the rule the kernel has for links in sticky folders): the
    // settings file, which users keep behind a link on purpose.
    FollowSameOwner,
};

enum class OutputKind { Replace, InPlace, Descriptor };

struct OutputTarget {
    OutputKind kind = OutputKind::Replace;
    // Replace: the name the new file takes. InPlace: what is opened.
    std::filesystem::path path;
    int descriptor = -1;  // Descriptor: the process's own, not to be closed
    // InPlace: the node found, so that what is opened can be checked to be it.
    dev_t device = 0;
    ino_t inode = 0;
    // Non-empty when the output is refused: why ("it is a socket").
    std::string refusal;
    int error = 0;  // the errno value behind the refusal, when there is one
};

OutputTarget ResolveOutput(const std::filesystem::path& path, LinkRule rule);

// A text that is the same for two outputs exactly when they would write the
// same file: the node of a device, FIFO or descriptor, else the name's full
// path with its folder's links resolved.
std::string OutputIdentity(const OutputTarget& target);
// The same for one of the process's descriptors (standard output).
std::string DescriptorIdentity(int descriptor);

}  // namespace fsi
