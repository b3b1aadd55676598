#include "common/AtomicFile.h"

#include "common/Error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fsi {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Short, so that a long target name still leaves room for it, and
// recognisable as ours.
std::string TemporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string name = ".fsi-";
    for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
    return name + ".tmp";
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, AtomicFileOptions options) : target_(std::move(target)), options_(options)
{
    folder_ = target_.parent_path();
    if (folder_.empty()) folder_ = ".";
    if (target_.filename().empty()) Fail();
    folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0 || !Step(FileStep::Create)) Fail();

    // An unnamed file vanishes by itself if the process dies before Commit.
    fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    anonymous_ = fd_ >= 0;
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        tempName_ = TemporaryName();
        fd_ = ::openat(folderFd_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        tempName_.clear();
        Fail();
    }
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!committed_ && !tempName_.empty() && folderFd_ >= 0) ::unlinkat(folderFd_, tempName_.c_str(), 0);
    tempName_.clear();
    if (folderFd_ >= 0) ::close(folderFd_);
    folderFd_ = -1;
    buffer_.clear();
}

void AtomicFile::Fail()
{
    const int reason = errno;
    Discard();
    errno = reason;
    throw Error("Unable to write to " + target_.string());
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
    if (fd_ < 0) Fail();
    if (buffer_.empty()) return;
    if (!Step(FileStep::Write) || !WriteAll(fd_, buffer_.data(), buffer_.size())) Fail();
    buffer_.clear();
}

void AtomicFile::Write(std::string_view bytes)
{
    if (fd_ < 0) Fail();
    if (buffer_.size() + bytes.size() > kBufferSize) {
        Flush();
        if (bytes.size() >= kBufferSize) {
            if (!Step(FileStep::Write) || !WriteAll(fd_, bytes.data(), bytes.size())) Fail();
            return;
        }
    }
    buffer_.append(bytes);
}

// Gives the finished file the target's name: by rename, which replaces
// whatever is there (a link included, never followed), or, when nothing may
// be replaced, by a link that fails if the name is taken.
void AtomicFile::Publish(const std::string& name)
{
    if (options_.replaceExisting) {
        if (!Step(FileStep::Rename) || ::renameat(folderFd_, tempName_.c_str(), folderFd_, name.c_str()) != 0) Fail();
        return;
    }
    if (!Step(FileStep::Rename)) Fail();
    if (::renameat2(folderFd_, tempName_.c_str(), folderFd_, name.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without it
        if (::linkat(folderFd_, tempName_.c_str(), folderFd_, name.c_str(), 0) == 0) {
            ::unlinkat(folderFd_, tempName_.c_str(), 0);
            return;
        }
    }
    if (errno == EEXIST) {
        Discard();
        errno = EEXIST;
        throw FileExistsError("Unable to write to " + target_.string() + ": a file of that name already exists");
    }
    Fail();
}

void AtomicFile::Commit()
{
    if (committed_) return;
    Flush();
    const std::string name = target_.filename().string();
    // A file replaced keeps its permissions.
    struct stat old {};
    if (::fstatat(folderFd_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 07777);
    if (!Step(FileStep::Sync) || ::fsync(fd_) != 0) Fail();
    if (anonymous_) {
        if (!Step(FileStep::Link)) Fail();
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        // Where the name is free the unnamed file takes it directly, leaving
        // no moment at which a kill could strand a named temporary file.
        if (::linkat(AT_FDCWD, self.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            // Written and on the disk already: a failing close loses nothing.
            ::close(fd_);
            fd_ = -1;
            committed_ = true;
            ::fsync(folderFd_);
            Discard();
            return;
        }
        if (errno != EEXIST) Fail();
        if (!options_.replaceExisting) {
            Discard();
            errno = EEXIST;
            throw FileExistsError("Unable to write to " + target_.string() + ": a file of that name already exists");
        }
        // Replacing needs a name to rename from; it lives for two calls.
        bool linked = false;
        for (int attempt = 0; !linked && attempt < 100; ++attempt) {
            tempName_ = TemporaryName();
            linked = ::linkat(AT_FDCWD, self.c_str(), folderFd_, tempName_.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!linked && errno != EEXIST) break;
        }
        if (!linked) {
            tempName_.clear();
            Fail();
        }
    }
    if (!Step(FileStep::Close)) Fail();
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) Fail();
    Publish(name);
    committed_ = true;
    tempName_.clear();
    ::fsync(folderFd_);  // the rename itself on the disk; the content is safe already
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
    AtomicFile file(target, options);
    file.Write(bytes);
    file.Commit();
}

ScratchFile::ScratchFile(const fs::path& folder)
{
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    fd_ = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        const fs::path name = where / TemporaryName();
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            ::unlink(name.c_str());  // the name was only needed to create it
            break;
        }
        if (errno != EEXIST) break;
    }
    if (fd_ < 0) throw Error("Unable to write to " + where.string());
}

ScratchFile::~ScratchFile()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace fsi
