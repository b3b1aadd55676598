#pragma once

// A stream buffer every write to which fails, as standard output on a full
// disk or a closed pipe does.

#include <streambuf>

namespace fsi::test {

class FullStreamBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace fsi::test
