/*
 * A dialog that lists the competition's backups, newest row first, with a sound or damaged state
 * for each, and restores the selected one. fill rebuilds the table from listBackups and turns
 * Restore on only when the table has rows. restoreSelected passes the text of the Made cell to
 * restoreBackup as the stamp, sets m_restored only when restoreBackup succeeds, and always fills
 * the table again.
 */
#include "windows/backups/backups_window.h"

#include "data/backups.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rd {

BackupsWindow::BackupsWindow(Competition& competition, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_competition(competition), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Backups"));
    auto* where = new QLabel(QStringLiteral("Backups in %1")
                                 .arg(QDir::toNativeSeparators(QDir(competition.dir).filePath(kBackupFolderName))),
                             this);
    // The columns are Made, Before and State; the stamp text in column 0 is also the key that
    // restoreSelected passes to restoreBackup.
    m_list = new QTableWidget(0, 3, this);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Made"), QStringLiteral("Before"), QStringLiteral("State")});
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_restore = new QPushButton(QStringLiteral("&Restore"), this);
    // Restore is kept from being an auto-default button, so it only runs on a real click.
    m_restore->setAutoDefault(false);
    connect(m_restore, &QPushButton::clicked, this, &BackupsWindow::restoreSelected);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(720, 480);
    // The table is filled once here and after every restore attempt.
    fill();
}

void BackupsWindow::fill()
{
    std::vector<BackupInfo> backups;
    QString error;
    // A listing error is shown, but the table is still built from whatever backups came back,
    // which may be none.
    if (!listBackups(m_competition.dir, &backups, &error))
        m_dialogs.error(error);
    m_list->setRowCount(0);
    // Rows are added in the reverse of the order listBackups returns.
    for (auto backup = backups.rbegin(); backup != backups.rend(); ++backup) {
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        m_list->setItem(row, 0, new QTableWidgetItem(backup->stamp));
        m_list->setItem(row, 1, new QTableWidgetItem(backup->reason));
        m_list->setItem(row, 2,
                        new QTableWidgetItem(backup->fault.isEmpty() ? QStringLiteral("sound")
                                                                     : QStringLiteral("damaged: ") + backup->fault));
    }
    m_list->resizeColumnToContents(0);
    if (m_list->rowCount() > 0)
        m_list->selectRow(0);
    m_restore->setEnabled(m_list->rowCount() > 0);
}

void BackupsWindow::restoreSelected()
{
    const int row = m_list->currentRow();
    // With no current row there is nothing to restore, and no question is asked.
    if (row < 0)
        return;
    const QString stamp = m_list->item(row, 0)->text();
    if (!m_dialogs.question(QStringLiteral("Put the tables and settings of the backup %1 back? The present state is "
                                           "backed up first.")
                                .arg(stamp)))
        return;
    if (restoreBackup(m_competition, stamp, m_dialogs)) {
        m_restored = true;
        m_dialogs.information(QStringLiteral("The backup %1 was restored.").arg(stamp));
    }
    // The table is refilled even after a refused or failed restore, so it shows the backups as
    // they now are.
    fill();
}

} // namespace rd
