#pragma once

#include "common/progress.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

namespace rd {

// Long work in a modal dialog with "Cancel" over the window in front: it
// blocks every other input, so no second command can start in the middle
// of the first, and it names the crew being worked on.
class DialogProgress : public Progress {
public:
    DialogProgress() = default;
    ~DialogProgress() override;

    void start(int maximum) override;
    void advance(int value) override;
    void finish() override;
    void describe(const QString& text) override;
    bool cancelled() const override;

    // A new menu command: its title on the dialog, and an earlier "Cancel"
    // forgotten (also forgotten when the program is idle after the work).
    void begin(const QString& title);
    // Between start() and finish().
    bool running() const { return m_running; }
    // The dialog, while the work runs (tests press its "Cancel").
    QProgressDialog* dialog() const { return m_dialog; }
    // Milliseconds before the dialog shows; short work shows none.
    void setShowDelay(int ms) { m_showDelay = ms; }

private:
    QPointer<QProgressDialog> m_dialog;
    QObject m_idle; // forgets a "Cancel" once the program is idle again
    QString m_title;
    int m_showDelay = 400;
    bool m_running = false;
    bool m_cancelled = false;
};

} // namespace rd
