#include "windows/common/progress_dialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

namespace rd {

DialogProgress::~DialogProgress()
{
    delete m_dialog;
}

void DialogProgress::begin(const QString& title)
{
    m_title = title;
    m_cancelled = false;
}

void DialogProgress::start(int maximum)
{
    m_running = true;
    if (m_cancelled)
        return;
    // Over whichever window is in front, which may be one of the subsystem
    // windows; application-modal, as those are separate windows.
    delete m_dialog;
    m_dialog = new QProgressDialog(QApplication::activeWindow());
    m_dialog->reset(); // shows only once the work runs
    m_dialog->setObjectName(QStringLiteral("workProgress"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    m_dialog->setMinimumWidth(380);
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, [this] { m_cancelled = true; });
    m_dialog->setWindowTitle(m_title.isEmpty() ? QStringLiteral("Working") : m_title);
    m_dialog->setMinimumDuration(m_showDelay);
    m_dialog->setRange(0, std::max(1, maximum));
    m_dialog->setLabelText(QString());
    m_dialog->setValue(0);
    if (m_showDelay <= 0)
        m_dialog->show();
}

void DialogProgress::advance(int value)
{
    // Once shown, a modal progress dialog handles its own events here: only
    // its "Cancel" takes input.
    if (m_dialog && !m_cancelled)
        m_dialog->setValue(value);
}

void DialogProgress::describe(const QString& text)
{
    if (m_dialog && !m_cancelled)
        m_dialog->setLabelText(text);
}

bool DialogProgress::cancelled() const
{
    return m_cancelled;
}

void DialogProgress::finish()
{
    m_running = false;
    // The phases of one piece of work each start and finish; a "Cancel"
    // holds for all of them, and for nothing after.
    if (m_cancelled)
        QTimer::singleShot(0, &m_idle, [this] {
            if (!m_running)
                m_cancelled = false;
        });
    if (m_dialog) {
        m_dialog->reset();
        m_dialog->hide();
    }
}

} // namespace rd
