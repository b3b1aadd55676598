#include "common/AtomicFile.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/TemporarySlots.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fsi {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// A reader that has gone away (a pipe closed early) is a failed write with
// EPIPE, not a SIGPIPE that ends the whole program (the window above all).
bool WriteAll(int fd, const char* data, std::size_t size)
{
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    bool ok = true;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    const int reason = errno;
    if (!ok && reason == EPIPE && !alreadyPending) {
        const timespec none{0, 0};
        sigtimedwait(&pipe, nullptr, &none);  // the SIGPIPE our write raised
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = reason;
    return ok;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, AtomicFileOptions options) : target_(std::move(target)), options_(options)
{
    if (options_.shownName.empty()) options_.shownName = target_.string();
    // A write that may not replace keeps whatever has the name, a device or
    // a FIFO too: it takes only a free name.
    if (options_.replaceExisting) {
        where_ = ResolveOutput(target_, options_.links);
    } else {
        where_.path = target_;
        if (target_.filename().empty()) where_.refusal = SystemReason(EISDIR), where_.error = EISDIR;
    }
    if (!where_.refusal.empty()) {
        errno = where_.error ? where_.error : EINVAL;
        throw Error("Unable to write to " + EchoText(options_.shownName) + ": " + where_.refusal);
    }
    if (!Step(FileStep::Create)) Fail();
    if (InPlace()) {
        if (!options_.holdInPlace) OpenInPlace();
    } else {
        OpenTemporary();
    }
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::OpenTemporary()
{
    folder_ = where_.path.parent_path();
    if (folder_.empty()) folder_ = ".";
    name_ = where_.path.filename().string();
    folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) Fail();
    // Whatever a killed write of this target left behind goes now.
    RemoveStaleTemporaries(folderFd_, name_);
    // An unnamed file vanishes by itself if the process dies before Publish.
    if (options_.unnamedTemporary) fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    anonymous_ = fd_ >= 0;
    if (anonymous_) {
        LockTemporary(fd_);
        return;
    }
    fd_ = CreateSlotTemporary(folderFd_, name_, tempName_);
    if (fd_ < 0) Fail();
}

void AtomicFile::OpenInPlace()
{
    if (where_.kind == OutputKind::Descriptor) {
        fd_ = ::fcntl(where_.descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) Fail();
        return;
    }
    const int wait = options_.waitForReader ? 0 : O_NONBLOCK;
    fd_ = ::open(where_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | wait);
    if (fd_ < 0) {
        if (errno == ENXIO)
            throw Error("Unable to write to " + EchoText(options_.shownName) + ": no program reads from this pipe");
        Fail();
    }
    // The name may have changed since it was looked at: only the node found
    // then is written in place, never a file put there meanwhile.
    struct stat node {};
    if (::fstat(fd_, &node) != 0) Fail();
    if (node.st_dev != where_.device || node.st_ino != where_.inode) {
        errno = EAGAIN;
        Fail();
    }
    if (wait) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

void AtomicFile::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!committed_ && !tempName_.empty() && folderFd_ >= 0) ::unlinkat(folderFd_, tempName_.c_str(), 0);
    tempName_.clear();
    if (folderFd_ >= 0) ::close(folderFd_);
    folderFd_ = -1;
    buffer_.clear();
    buffer_.shrink_to_fit();
}

void AtomicFile::Fail()
{
    // A write that failed before (through a stream that swallowed it) is
    // reported again with its own reason.
    if (failed_ == 0) failed_ = errno;
    const int reason = failed_;
    Discard();
    errno = reason;
    throw Error(WriteFailure(options_.shownName, reason));
}

void AtomicFile::Exists()
{
    Discard();
    errno = EEXIST;
    throw FileExistsError("Unable to write to " + EchoText(options_.shownName) +
                          ": a file of that name already exists");
}

bool AtomicFile::Step(FileStep step)
{
    if (options_.faults && options_.faults->Fails(step)) {
        errno = EIO;
        return false;
    }
    return true;
}

void AtomicFile::Flush()
{
    if (buffer_.empty()) return;
    if (fd_ < 0) Fail();
    if (!Step(FileStep::Write) || !WriteAll(fd_, buffer_.data(), buffer_.size())) Fail();
    buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes)
{
    if (committed_ || (fd_ < 0 && !(InPlace() && options_.holdInPlace))) {
        errno = EBADF;
        Fail();
    }
    if (InPlace() && options_.holdInPlace && fd_ < 0) {
        buffer_.append(bytes);  // sent at Publish
        return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize) {
        Flush();
        if (bytes.size() >= kBufferSize) {
            if (!Step(FileStep::Write) || !WriteAll(fd_, bytes.data(), bytes.size())) Fail();
            return;
        }
    }
    buffer_.append(bytes);
}

// A replaced file keeps its owner, group and mode. Giving a file away needs
// root; elsewhere the group, then at least the mode are kept.
void AtomicFile::KeepOwnerAndMode()
{
    struct stat old {};
    if (::fstatat(folderFd_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode)) return;
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd_, old.st_mode & 07777);  // after fchown, which clears the set-id bits
}

void AtomicFile::Prepare()
{
    if (prepared_ || committed_) return;
    if (InPlace()) {
        if (!options_.holdInPlace) Flush();
        prepared_ = true;
        return;
    }
    Flush();
    if (fd_ < 0) Fail();
    KeepOwnerAndMode();
    if (!Step(FileStep::Sync) || ::fsync(fd_) != 0) Fail();
    prepared_ = true;
}

void AtomicFile::Commit()
{
    Prepare();
    Publish();
}

void AtomicFile::Publish()
{
    if (committed_) return;
    Prepare();
    if (InPlace())
        PublishInPlace();
    else
        PublishReplacing();
}

void AtomicFile::PublishInPlace()
{
    if (fd_ < 0) OpenInPlace();
    Flush();
    if (!Step(FileStep::Close)) Fail();
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) Fail();
    committed_ = true;
    Discard();
}

void AtomicFile::LinkToSlot()
{
    if (!LinkSlotTemporary(folderFd_, fd_, name_, tempName_)) Fail();
}

void AtomicFile::Rename(const std::string& name)
{
    if (!Step(FileStep::Rename)) Fail();
    if (options_.replaceExisting) {
        if (::renameat(folderFd_, tempName_.c_str(), folderFd_, name.c_str()) != 0) Fail();
        return;
    }
    if (::renameat2(folderFd_, tempName_.c_str(), folderFd_, name.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without it
        if (::linkat(folderFd_, tempName_.c_str(), folderFd_, name.c_str(), 0) == 0) {
            ::unlinkat(folderFd_, tempName_.c_str(), 0);
            return;
        }
    }
    if (errno == EEXIST) Exists();
    Fail();
}

void AtomicFile::PublishReplacing()
{
    if (anonymous_) {
        if (!Step(FileStep::Link)) Fail();
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        // Where the name is free the unnamed file takes it directly, leaving
        // no moment at which a kill could strand a named temporary file.
        if (::linkat(AT_FDCWD, self.c_str(), folderFd_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            // Written and on the disk already: a failing close loses nothing.
            ::close(fd_);
            fd_ = -1;
            committed_ = true;
            ::fsync(folderFd_);
            Discard();
            return;
        }
        if (errno != EEXIST) Fail();
        if (!options_.replaceExisting) Exists();
        // Replacing needs a name to rename from; it lives for two calls.
        LinkToSlot();
    }
    if (!Step(FileStep::Close)) Fail();
    // Closed only after the rename: the lock on the temporary file tells
    // other writes that it is not stale until it has the target's name.
    Rename(name_);
    committed_ = true;
    tempName_.clear();
    const int closed = ::close(fd_);
    fd_ = -1;
    (void)closed;        // the data is on the disk (fsync) and has its name
    ::fsync(folderFd_);  // the rename itself on the disk
    Discard();
}

AtomicFileStream::AtomicFileStream(AtomicFile& file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

AtomicFileStream::Buffer::int_type AtomicFileStream::Buffer::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize AtomicFileStream::Buffer::xsputn(const char* s, std::streamsize n)
{
    try {
        file_.Write(std::string_view(s, static_cast<std::size_t>(n)));
    } catch (const Error&) {
        return 0;
    }
    return n;
}

void WriteFileAtomically(const fs::path& target, std::string_view bytes, AtomicFileOptions options)
{
    AtomicFile file(target, std::move(options));
    file.Write(bytes);
    file.Commit();
}

ScratchFile::ScratchFile(const fs::path& folder)
{
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    fd_ = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        const fs::path name = where / TemporarySlotName(std::to_string(::getpid()) + "-" + std::to_string(attempt), 0);
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            ::unlink(name.c_str());  // the name was only needed to create it
            break;
        }
        if (errno != EEXIST) break;
    }
    if (fd_ < 0) throw Error(WriteFailure(where.string(), errno));
}

ScratchFile::~ScratchFile()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace fsi
