/*
 * Shows the file-selection window modally and returns its chosen files only when it was left
 * through calculation, else nullopt.
 */
#include "window_chooser.h"
#include "file_selection_window.h"

namespace gateeval {

std::optional<QStringList> WindowChooser::choose(const QString& directory)
{
    FileSelectionWindow window(directory);
    window.exec();
    if (!window.calculationRequested())
        return std::nullopt;
    return window.chosenFiles();
}

} // namespace gateeval
