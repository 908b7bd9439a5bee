#pragma once

#include <QFrame>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace rd {

// The competition directory chooser shown inside the main window: a
// directory tree with "OK" (open), "New" (create) and "Cancel".
class DirectoryChooserPanel : public QFrame {
    Q_OBJECT
public:
    explicit DirectoryChooserPanel(QWidget* parent);

    // Shows the panel for opening (`forNew` false) or creating, at `dir`.
    void showFor(bool forNew, const QString& dir);
    QString selectedDirectory() const;
    void refresh();

signals:
    void directoryChanged(const QString& dir);
    void okClicked();
    void newClicked();
    void cancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void select(const QString& dir);
    // The folder list loads in the background and rows arrive and get sorted
    // after the selection was made: until the user takes over, keep the
    // chosen folder selected and in sight.
    void keepTargetInSight();
    void stopFollowing();
    // A folder chosen (Enter or a double-click in the list): "OK" opens it;
    // while creating, "New" takes the focus.
    void folderChosen();
    QPushButton* confirmButton() const;

    QLabel* m_label;
    QLabel* m_path;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
    QPushButton* m_ok;
    QPushButton* m_new;
    QPushButton* m_cancel;
    QString m_target; // the folder kept in sight while the list loads; empty once the user acts
    bool m_selecting = false;
    bool m_scrollQueued = false;
};

} // namespace rd
