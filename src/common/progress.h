#pragma once

namespace rd {

// The main window's progress bar as the long computations see it.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(int maximum) = 0;
    virtual void advance(int value) = 0;
    virtual void finish() = 0;
};

// For tests and the command line.
class NoProgress : public Progress {
public:
    void start(int) override {}
    void advance(int) override {}
    void finish() override {}
};

} // namespace rd
