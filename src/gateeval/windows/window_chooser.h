#pragma once

#include "../evaluator_run.h"

namespace gateeval {

// Shows the file-selection window modally.
class WindowChooser : public FileChooser {
public:
    std::optional<QStringList> choose(const QString& directory) override;
};

} // namespace gateeval
