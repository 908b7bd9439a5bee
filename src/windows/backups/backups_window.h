#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace rd {

// "Backups": the competition's backups, newest first, each with why it was
// made; "Restore" puts the chosen one back (the present state is backed up
// first).
class BackupsWindow : public QDialog {
    Q_OBJECT
public:
    BackupsWindow(Competition& competition, UserDialogs& dialogs, QWidget* parent = nullptr);

    QTableWidget* list() const { return m_list; }
    QPushButton* restoreButton() const { return m_restore; }
    // True once a backup was put back: the caller shows the competition anew.
    bool restored() const { return m_restored; }
    void restoreSelected();

private:
    void fill();

    Competition& m_competition;
    UserDialogs& m_dialogs;
    QTableWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
    bool m_restored = false;
};

} // namespace rd
