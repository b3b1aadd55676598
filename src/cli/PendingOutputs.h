#pragma once

// The outputs of one fsi-study run, held back until the whole run has
// succeeded and then given out all together: every file is written to its
// temporary file and flushed to the disk first (an error up to there
// changes nothing), then devices and FIFOs, then standard output get their
// bytes, and only then do the files take their names, one rename each.

#include "common/AtomicFile.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fsi {

class PendingOutputs {
public:
    // A file to fill now and publish at the end; "-" is not one.
    AtomicFile& File(const std::string& name, LinkRule links = LinkRule::Replace);
    // `name` "-" is standard output.
    void Write(const std::string& name, const std::function<void(std::ostream&)>& write);
    void WriteText(const std::string& name, const std::string& text, LinkRule links = LinkRule::Replace);
    // Gives everything out; throws fsi::Error naming the output that failed.
    void Commit(std::ostream& out);

private:
    std::vector<std::unique_ptr<AtomicFile>> files_;
    std::string standardOutput_;
};

}  // namespace fsi
