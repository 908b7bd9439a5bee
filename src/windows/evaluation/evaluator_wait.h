#pragma once

#include "evaluation/process_runner.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace rd {

// Shown while the evaluator or the converter runs: what it waits for, a
// running bar and "Cancel". Application-modal: the windows take no input
// but keep painting.
class EvaluatorWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit EvaluatorWaitDialog(QWidget* parent = nullptr);

    // `pickingFiles`: the user chooses logger files in the evaluator's window.
    void begin(const QString& program, bool pickingFiles);
    bool cancelled() const { return m_cancelled; }

protected:
    void reject() override; // Escape and the close box cancel too

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    bool m_cancelled = false;
};

// The windows' way of waiting for a child process: an event loop under the
// wait dialog, ended by the process, the time limit or "Cancel".
class WindowProcessWait : public ProcessWait {
public:
    Result waitForEnd(QProcess& process, int timeoutMs) override;
    // A child process runs: the menu commands wait.
    bool waiting() const { return m_waiting; }

private:
    bool m_waiting = false;
};

// One for the program's windows.
WindowProcessWait& windowProcessWait();

} // namespace rd
