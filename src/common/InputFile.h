#pragma once

// A file or standard input read as a std::istream whose read errors are
// errors: the library's streams take a failing read for the end of the text
// (standard input) or throw an exception of their own (files). Here a
// failing read throws fsi::Error("Unable to read NAME: <reason>") out of the
// stream buffer, to the reader of the text, whatever it was doing.

#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>

namespace fsi {

// A way for tests to make a read fail as a broken disk would: Fails() is
// asked before each read; true makes it fail with EIO.
class ReadFaults {
public:
    virtual ~ReadFaults() = default;
    virtual bool Fails() = 0;
};

class InputFile {
public:
    // "-" is standard input, named "standard input" in messages. Throws
    // fsi::Error("Unable to read NAME: <reason>") when the file cannot be
    // opened or is a folder (standard input too).
    explicit InputFile(const std::string& path, ReadFaults* faults = nullptr);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::istream& Stream() { return stream_; }
    const std::string& ShownName() const { return buffer_.name; }

private:
    class Buffer : public std::streambuf {
    public:
        int fd = -1;
        std::string name;
        ReadFaults* faults = nullptr;

    protected:
        int_type underflow() override;

    private:
        char data_[1 << 16];
    };
    Buffer buffer_;
    bool own_ = false;
    std::istream stream_;
};

}  // namespace fsi
