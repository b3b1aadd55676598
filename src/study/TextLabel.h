#pragma once

#include <string>

namespace fsi {

// A caption the study or the graph sets, such as lblKfactor or the scale
// labels of the "Tabular results" page.
class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

class MemoryLabel final : public TextLabel {
public:
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }

private:
    std::string caption_;
};

}  // namespace fsi
