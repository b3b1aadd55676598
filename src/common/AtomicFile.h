#pragma once

// The one way the project writes a file. The new content goes into a private
// temporary file in the target's folder, is flushed to the disk, and only
// then takes the target's name in one rename: the name holds either its old
// content or the whole new one, never a part, whatever fails (a full disk, a
// kill). An existing path is never opened for writing and no symbolic link
// at the target is followed: a link there is replaced, its target untouched.

#include "common/Error.h"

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
};

class AtomicFile {
public:
    // Creates the temporary file beside `target`. Throws fsi::Error
    // ("Unable to write to <target>") when the folder does not take it.
    // Whenever an AtomicFile throws, errno holds the failing call's reason.
    explicit AtomicFile(std::filesystem::path target, AtomicFileOptions options = {});
    // Removes the temporary file unless Commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Buffered; throws fsi::Error on the first failing write.
    void Write(std::string_view bytes);
    // Writes what is buffered, flushes to the disk, closes and renames onto
    // the target. Throws fsi::Error on any failure; the target then keeps
    // what it had.
    void Commit();
    // Drops the new content; the target keeps what it had.
    void Discard();

    const std::filesystem::path& Target() const { return target_; }
    bool Committed() const { return committed_; }

private:
    void Flush();
    bool Step(FileStep step);
    void Publish(const std::string& name);
    [[noreturn]] void Fail();

    std::filesystem::path target_;
    AtomicFileOptions options_;
    std::filesystem::path folder_;
    int folderFd_ = -1;
    int fd_ = -1;
    bool anonymous_ = false;  // O_TMPFILE: no name until Commit
    std::string tempName_;    // name in folder_ when not anonymous
    std::string buffer_;
    bool committed_ = false;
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
// happens to the process. Throws fsi::Error("Unable to write to <folder>").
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
