#include "cli/PendingOutputs.h"

#include "common/Error.h"

#include <sstream>

namespace fsi {

AtomicFile& PendingOutputs::File(const std::string& name, LinkRule links)
{
    files_.push_back(std::make_unique<AtomicFile>(
        name, AtomicFileOptions{.links = links, .waitForReader = true, .holdInPlace = true, .shownName = name}));
    return *files_.back();
}

void PendingOutputs::Write(const std::string& name, const std::function<void(std::ostream&)>& write)
{
    if (name == "-") {
        std::ostringstream text;
        write(text);
        standardOutput_ += text.str();
        return;
    }
    AtomicFile& file = File(name);
    AtomicFileStream stream(file);
    write(stream);
    stream.flush();
    if (!stream) file.Prepare();  // the stream hides the error: let the file say it
}

void PendingOutputs::WriteText(const std::string& name, const std::string& text, LinkRule links)
{
    if (name == "-")
        standardOutput_ += text;
    else
        File(name, links).Write(text);
}

void PendingOutputs::Commit(std::ostream& out)
{
    for (auto& file : files_) file->Prepare();
    // What cannot be taken back goes out only now, devices and FIFOs before
    // standard output (a full device is found out before anything is shown).
    for (auto& file : files_)
        if (file->InPlace()) file->Publish();
    if (!standardOutput_.empty()) {
        out << standardOutput_;
        out.flush();
        if (!out) throw Error("Unable to write to standard output");
    }
    for (auto& file : files_)
        if (!file->InPlace()) file->Publish();
}

}  // namespace fsi
