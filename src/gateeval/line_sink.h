#pragma once

#include <string_view>

namespace gateeval {

// Where the evaluation writes its log and result lines.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void line(std::string_view text) = 0;
};

class DiscardLines : public LineSink {
public:
    void line(std::string_view) override {}
};

} // namespace gateeval
