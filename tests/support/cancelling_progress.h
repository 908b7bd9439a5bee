#pragma once

#include "common/progress.h"

#include <QStringList>

// Keeps what the work said it was doing, and presses "Cancel" when the
// work begins its `cancelAt`-th step (counted over every phase).
class CancellingProgress : public rd::Progress {
public:
    explicit CancellingProgress(int cancelAt = 0) : cancelAt(cancelAt) {}
    void start(int) override {}
    void advance(int) override {}
    void finish() override {}
    void describe(const QString& text) override
    {
        steps << text;
        if (cancelAt > 0 && steps.size() >= cancelAt)
            pressed = true;
    }
    bool cancelled() const override { return pressed; }

    int cancelAt;
    bool pressed = false;
    QStringList steps;
};
