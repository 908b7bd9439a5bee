#pragma once

#include "crews/competitors.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QTableWidget;

namespace rd {

// What a crews file holds before it is imported: how it was read, which
// column fills which field, its rows, and whether its crews are added or
// replace those entered.
class CrewImportDialog : public QDialog {
    Q_OBJECT
public:
    CrewImportDialog(const CrewFile& file, const QString& fileName, int crewsEntered, QWidget* parent = nullptr);

    CrewImport mode() const;
    QTableWidget* preview() const { return m_preview; }
    QLabel* summary() const { return m_summary; }
    QRadioButton* replaceButton() const { return m_replace; }

private:
    QTableWidget* m_preview = nullptr;
    QLabel* m_summary = nullptr;
    QRadioButton* m_replace = nullptr;
};

} // namespace rd
