#pragma once

// One of the test process's descriptors (standard input or output) sent for
// a moment to another open file, and put back on destruction.

#include <unistd.h>

namespace fsi::test {

class RedirectedDescriptor {
public:
    RedirectedDescriptor(int which, int into) : which_(which), saved_(::dup(which)) { ::dup2(into, which); }
    ~RedirectedDescriptor()
    {
        ::dup2(saved_, which_);
        ::close(saved_);
    }
    RedirectedDescriptor(const RedirectedDescriptor&) = delete;
    RedirectedDescriptor& operator=(const RedirectedDescriptor&) = delete;

private:
    int which_;
    int saved_;
};

}  // namespace fsi::test
