#pragma once

#include "shell/command_handlers.h"
#include "windows/scoring/publish_dialog.h"

#include <functional>
#include <optional>

class QWidget;

namespace rd {

// The windows of "R&esults › P&ublish"; tests replace them.
struct PublishWindows {
    // The publish dialog; nullopt when cancelled.
    std::function<std::optional<PublishChoice>(const PublishChoice& initial)> ask;
    // What was published, with "Open folder".
    std::function<void(const QString& summary, const QString& folder)> showSummary;

    static PublishWindows of(QWidget* parent);
};

// "R&esults › P&ublish": asks the folder (the competition's Publish folder
// offered), official or preliminary and the CSV separator, keeps the
// separator in the program settings, publishes and shows the summary.
void publishCommand(CommandContext& command, const PublishWindows& windows);

} // namespace rd
