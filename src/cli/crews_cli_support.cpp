/*
 * Parses command-line words into whole numbers, times of day and minute counts, each reporting a
 * bad word through the dialogs under the caller's subject and returning nullopt. Minutes come back
 * as a fraction of a day, and a time of day must come out below 1.0, so both share one unit.
 */
#include "cli/crews_cli_support.h"

#include "common/day_time.h"

namespace rd::cli {

std::optional<int> wholeNumber(const QString& text, const QString& what, UserDialogs& dialogs)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) {
        dialogs.error(QStringLiteral("%1 must be a whole number; '%2' is not.").arg(what, text));
        return std::nullopt;
    }
    return value;
}

std::optional<double> timeOfDay(const QString& text, const QString& what, UserDialogs& dialogs)
{
    const auto parsed = parseHms(text.trimmed());
    // A parsed value of 1.0 or more, a whole day or longer, is refused.
    if (!parsed || *parsed >= 1.0) {
        dialogs.error(QStringLiteral("%1 must be a time of day HH:MM:SS or HH:MM; '%2' is not.").arg(what, text));
        return std::nullopt;
    }
    return parsed;
}

std::optional<double> minutes(const QString& text, const QString& what, UserDialogs& dialogs)
{
    const auto value = wholeNumber(text, what, dialogs);
    if (!value)
        return std::nullopt;
    // The range is 0 to 1439, so 1440 (one day) is refused.
    if (*value < 0 || *value >= 24 * 60) {
        dialogs.error(QStringLiteral("%1 must be from 0 to 1439 minutes.").arg(what));
        return std::nullopt;
    }
    // Converts to a fraction of a day: 90 minutes gives 90 / 1440 = 0.0625.
    return *value / 1440.0;
}

} // namespace rd::cli
