/*
 * Opens a path, or takes descriptor 0 for "-", and feeds a std::istream through a Buffer whose
 * underflow reads up to 64 KiB at a time and throws fsi::Error when a read fails. own_ records
 * whether this object opened the descriptor, so only such descriptors are closed, never standard
 * input.
 */
#include "common/InputFile.h"

#include "common/Error.h"
#include "common/ErrorText.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fsi {

InputFile::InputFile(const std::string& path, ReadFaults* faults) : stream_(&buffer_)
{
    buffer_.faults = faults;
    if (path == "-") {
        buffer_.fd = 0;
        buffer_.name = "standard input";
    } else {
        buffer_.name = path;
        buffer_.fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (buffer_.fd < 0) throw Error(ReadFailure(path, errno));
        own_ = true;
    }
    // A folder opens, but has no text: said at once, not as an empty file.
    struct stat node {};
    // If fstat itself fails, the folder check is skipped and reading goes ahead.
    if (::fstat(buffer_.fd, &node) == 0 && S_ISDIR(node.st_mode)) {
        if (own_) ::close(buffer_.fd);
        own_ = false;
        throw Error(ReadFailure(buffer_.name, EISDIR));
    }
}

InputFile::~InputFile()
{
    if (own_) ::close(buffer_.fd);
}

InputFile::Buffer::int_type InputFile::Buffer::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        // faults is asked before every read attempt, including the retries after EINTR. A read of
        // zero bytes is the end of the text.
        ssize_t n = -1;
        if (faults && faults->Fails())
            errno = EIO;
        else
            n = ::read(fd, data_, sizeof data_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(ReadFailure(name, errno));
        if (n == 0) return traits_type::eof();
        setg(data_, data_, data_ + n);
        return traits_type::to_int_type(data_[0]);
    }
}

}  // namespace fsi
