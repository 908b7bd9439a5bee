#pragma once

#include <QDialog>
#include <QDir>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace gateeval {

// The window in which the user picks the crews' logger files. It only
// gathers the choice; the caller evaluates.
class FileSelectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit FileSelectionWindow(const QString& directory, QWidget* parent = nullptr);

    QStringList chosenFiles() const;
    QString directory() const { return dir_.path(); }
    // True when the window was left through "Calculat&ion".
    bool calculationRequested() const { return calculation_; }

    QComboBox* drvList = nullptr;
    QListWidget* dirList = nullptr;
    QListWidget* filList = nullptr;
    QLabel* lblCriteria = nullptr;
    QLineEdit* txtSearchSpec = nullptr;
    QListWidget* ListFile = nullptr;
    QLabel* lblChosenFolder = nullptr; // the folder of the chosen files, once
    QPushButton* cmdVseTam = nullptr;
    QPushButton* cmdVseZpet = nullptr;
    QPushButton* cmdHodnot = nullptr;
    QPushButton* cmdZpet = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDirectory(const QString& path);
    void refreshDirectories();
    void refreshFiles();
    void addFile(const QString& name);
    void showChosen();

    QDir dir_;
    QStringList patterns_;
    bool calculation_ = false;
    bool clickSelects_ = false; // the search box got the focus from a click not yet seen
};

} // namespace gateeval
