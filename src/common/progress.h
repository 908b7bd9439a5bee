#pragma once

#include <QString>

namespace rd {

// Long work as the user sees it: how far it is, what it is working on, and
// whether the user asked to stop. Work that sees `cancelled()` returns
// without storing anything (its BulkEdit is not committed).
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(int maximum) = 0;
    virtual void advance(int value) = 0;
    virtual void finish() = 0;
    // What the next step works on, e.g. "Crew 12 of 40: Novak".
    virtual void describe(const QString&) {}
    // Stays true until the next command begins.
    virtual bool cancelled() const { return false; }

    // Work begins on crew `number` of `count`; true when it should stop instead.
    bool crewStep(int number, int count, const QString& name)
    {
        describe(QStringLiteral("Crew %1 of %2: %3").arg(number).arg(count).arg(name.trimmed()));
        advance(number - 1);
        return cancelled();
    }
};

// For tests and the command line.
class NoProgress : public Progress {
public:
    void start(int) override {}
    void advance(int) override {}
    void finish() override {}
};

} // namespace rd
