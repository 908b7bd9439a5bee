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

private:
    void select(const QString& dir);

    QLabel* m_label;
    QLabel* m_path;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
    QPushButton* m_ok;
    QPushButton* m_new;
    QPushButton* m_cancel;
};

} // namespace rd
