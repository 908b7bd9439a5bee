#pragma once

#include "cli/cli_support.h"
#include "workflows/course_workflows.h"

#include <QCoreApplication>

#include <optional>

namespace rd::cli {

// A whole number from an option or argument; nullopt after a message.
std::optional<int> wholeNumber(const QString& text, const QString& what, UserDialogs& dialogs);
// "HH:MM:SS" or "HH:MM"; nullopt after a message.
std::optional<double> timeOfDay(const QString& text, const QString& what, UserDialogs& dialogs);
// Minutes as a duration; nullopt after a message.
std::optional<double> minutes(const QString& text, const QString& what, UserDialogs& dialogs);

} // namespace rd::cli
