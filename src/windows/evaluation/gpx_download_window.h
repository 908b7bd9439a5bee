#pragma once

#include "shell/program_settings.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace rd {

// "GPX download": the user picks the one GPX file of a crew. Drives,
// directories and the GPX files of the directory; the chosen file in a list
// of its own.
class GpxDownloadWindow : public QDialog {
    Q_OBJECT
public:
    GpxDownloadWindow(const QString& directory, WindowGeometry& geometry, QWidget* parent = nullptr);

    // After exec(): the chosen file; empty when "Calculati&on" was pressed
    // with none; nullopt when the window was closed ("Close", Escape).
    std::optional<QString> choice() const { return m_choice; }

    QListWidget* files() const { return m_files; }
    QListWidget* chosen() const { return m_chosen; }
    QLabel* chosenFolder() const { return m_chosenFolder; }
    QListWidget* directories() const { return m_directories; }
    QPushButton* calculateButton() const { return m_calculate; }
    QString directory() const { return m_directory; }
    void showDirectory(const QString& directory);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void choose(const QString& file);
    void enterDirectory(const QString& name);

    WindowGeometry& m_geometry;
    QString m_directory;
    QComboBox* m_drives;
    QLabel* m_path;
    QListWidget* m_directories;
    QListWidget* m_files;
    QListWidget* m_chosen;
    QLabel* m_chosenFolder; // the chosen file's folder, above its name
    QPushButton* m_calculate;
    std::optional<QString> m_choice;
    bool m_placed = false;
};

} // namespace rd
