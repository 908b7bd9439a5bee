#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace rd {

// What "R&esults › P&ublish" is asked for.
struct PublishChoice {
    QString folder;
    bool official = false;
    QChar csvSeparator = u',';
};

// The folder (typed or found with "Browse…"), official or preliminary, and
// the CSV separator, in one window. "Publish" is usable while a folder is named.
class PublishDialog : public QDialog {
    Q_OBJECT
public:
    PublishDialog(const PublishChoice& initial, QWidget* parent = nullptr);

    PublishChoice choice() const;

    // The folder chooser behind "Browse…"; empty when cancelled. Tests replace it.
    std::function<QString(QWidget* parent, const QString& start)> chooseFolder;

    QLineEdit* folderEdit() const { return m_folder; }
    QPushButton* browseButton() const { return m_browse; }
    QCheckBox* officialBox() const { return m_official; }
    QComboBox* separatorBox() const { return m_separator; }
    QPushButton* publishButton() const;

private:
    void browse();

    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_official = nullptr;
    QComboBox* m_separator = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace rd
