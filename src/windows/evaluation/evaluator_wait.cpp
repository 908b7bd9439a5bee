/*
 * Runs a child process under an application-modal wait dialog and provides the window-side
 * ProcessWait that drives the dialog. waitForEnd builds the dialog over the active window and sets
 * its text. It then gives an EventLoopWait callbacks that show the dialog before the wait, hide it
 * after, and poll its cancel flag. The waiting flag is true only while waitForEnd runs.
 */
#include "windows/evaluation/evaluator_wait.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace rd {

EvaluatorWaitDialog::EvaluatorWaitDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("evaluatorWait"));
    setWindowTitle(QStringLiteral("Evaluation"));
    // Over every window of the program: the subsystem windows are separate
    // windows, and no command may start while the evaluator runs.
    setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 0); // running, for as long as it takes
    m_bar->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &EvaluatorWaitDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    setMinimumWidth(380);
}

void EvaluatorWaitDialog::begin(const QString& program, bool pickingFiles)
{
    // Each wait starts uncancelled.
    m_cancelled = false;
    m_text->setText(pickingFiles
                        ? QStringLiteral("Choose the logger files in the window \"File selection\" of %1 and press "
                                         "\"Calculation\" there.")
                              .arg(program)
                        : QStringLiteral("%1 is running.").arg(program));
}

// Cancel, Escape and the close box only raise the flag; the dialog stays open until the loop's
// afterWait hides it.
void EvaluatorWaitDialog::reject()
{
    m_cancelled = true;
}

ProcessWait::Result WindowProcessWait::waitForEnd(QProcess& process, int timeoutMs)
{
    QWidget* mainWindow = QApplication::activeWindow();
    EvaluatorWaitDialog dialog(mainWindow);
    // A negative time limit is shown as the user picking files in the evaluator's window; any
    // other limit shows that the program is running.
    dialog.begin(QFileInfo(process.program()).fileName(), timeoutMs < 0);
    m_waiting = true;
    // The guard clears m_waiting on every way out of this function, including an exception from
    // the loop.
    struct Done {
        bool& waiting;
        ~Done() { waiting = false; }
    } done{m_waiting};
    EventLoopWait loop;
    loop.beforeWait = [&] { dialog.show(); };
    loop.afterWait = [&] { dialog.hide(); };
    loop.cancelRequested = [&] { return dialog.cancelled(); };
    return loop.waitForEnd(process, timeoutMs);
}

WindowProcessWait& windowProcessWait()
{
    // Created on the first call and shared by every later caller.
    static WindowProcessWait wait;
    return wait;
}

} // namespace rd
