#pragma once

// The one way the project writes a file. The new content goes into a private
// temporary file in the target's folder, is flushed to the disk, and only
// then takes the target's name in one rename: the name holds either its old
// content or the whole new one, never a part, whatever fails (a full disk, a
// kill). A replaced file keeps its owner, group and mode where the system
// lets us give them (always for root). An existing regular file is never
// opened for writing; a link at the target is replaced, its target
// untouched, unless the options follow it (the settings file).
//
// Only regular files are replaced: a character device or a FIFO (named, or
// reached through links) is written in place, a descriptor of this process
// ("/dev/stdout") written into, a socket or a block device refused (see
// common/OutputTarget.h).

#include "common/Error.h"
#include "common/OutputTarget.h"

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace fsi {

// The steps of a write, in their order, for FileFaults.
enum class FileStep { Create, Write, Sync, Close, Link, Rename };

// A way for tests to make one step of a write fail (as a full disk or a
// broken device would) or to stop the process there (as a kill would).
// Returns true when `step` is to fail; it then fails with EIO.
class FileFaults {
public:
    virtual ~FileFaults() = default;
    virtual bool Fails(FileStep step) = 0;
};

// What Commit() throws when it may not replace and the name is taken.
class FileExistsError : public Error {
public:
    using Error::Error;
};

struct AtomicFileOptions {
    // false: a file (or anything else) already under the target's name is
    // kept and Commit() throws "... already exists" instead of replacing it.
    bool replaceExisting = true;
    FileFaults* faults = nullptr;  // none in the product
    LinkRule links = LinkRule::Replace;
    // A FIFO that no program reads yet: wait for one (a command line, as a
    // shell's redirection does) or refuse at once (the window must not hang).
    bool waitForReader = false;
    // Bytes for a device, FIFO or descriptor are kept until Publish(), so
    // that a run failing before then sends nothing there either.
    bool holdInPlace = false;
    // false: a named temporary file, as on file systems without O_TMPFILE
    // (vfat, CIFS); tests use it to reach that way.
    bool unnamedTemporary = true;
    // The name messages give; the target's path when empty.
    std::string shownName = {};
};

class AtomicFile {
public:
    // Creates the temporary file beside `target` (or opens the device).
    // Throws fsi::Error ("Unable to write to <target>: <reason>") when that
    // fails or the target is refused. Whenever an AtomicFile throws, errno
    // holds the failing call's reason.
    explicit AtomicFile(std::filesystem::path target, AtomicFileOptions options = {});
    // Removes the temporary file unless it was published.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Buffered; throws fsi::Error on the first failing write.
    void Write(std::string_view bytes);
    // Prepare() then Publish().
    void Commit();
    // Writes what is buffered and flushes the temporary file to the disk;
    // after it only Publish() remains, which fails only if the rename does.
    void Prepare();
    // Gives the prepared file the target's name (or finishes the in-place
    // write). Throws fsi::Error; the target then keeps what it had.
    void Publish();
    // Drops the new content; the target keeps what it had.
    void Discard();

    const std::filesystem::path& Target() const { return target_; }
    bool Committed() const { return committed_; }
    // Written in place (a device, a FIFO, a descriptor): its bytes cannot be
    // taken back once published, so they go out before any file is renamed.
    bool InPlace() const { return where_.kind != OutputKind::Replace; }

private:
    void OpenTemporary();
    void OpenInPlace();
    void Flush();
    bool Step(FileStep step);
    void KeepOwnerAndMode();
    void PublishInPlace();
    void PublishReplacing();
    void LinkToSlot();
    void Rename(const std::string& name);
    [[noreturn]] void Fail();
    [[noreturn]] void Exists();

    std::filesystem::path target_;
    AtomicFileOptions options_;
    OutputTarget where_;
    std::filesystem::path folder_;
    std::string name_;  // the target's name in folder_
    int folderFd_ = -1;
    int fd_ = -1;
    bool anonymous_ = false;  // O_TMPFILE: no name until Publish
    std::string tempName_;    // name in folder_ when not anonymous
    std::string buffer_;
    bool prepared_ = false;
    bool committed_ = false;
    int failed_ = 0;  // errno of the first failure
};

// An ostream over an AtomicFile, for writers that take a std::ostream. A
// failing write sets badbit; AtomicFile::Commit() still reports it.
class AtomicFileStream : public std::ostream {
public:
    explicit AtomicFileStream(AtomicFile& file);

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(AtomicFile& file) : file_(file) {}

    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        AtomicFile& file_;
    };
    Buffer buffer_;
};

// The whole content at once.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, AtomicFileOptions options = {});

// A file only this process sees, in `folder`, open for reading and writing,
// for a step that needs a real file on the way (the picture's bitmap). It
// has no name (or loses it at once), so nothing is left behind whatever
// happens to the process. Throws fsi::Error("Unable to write to <folder>: <reason>").
class ScratchFile {
public:
    explicit ScratchFile(const std::filesystem::path& folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace fsi
