#pragma once

#include "evaluation/logger_match.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace rd {

// "Logger files and crews": before a run, each file beside the crew its
// name gives and what its header says. A header naming another crew is
// marked; files sharing a crew keep OK disabled until all but one are
// left out (their Use box cleared). Cancel ends the run.
class LoggerMatchWindow : public QDialog {
    Q_OBJECT
public:
    LoggerMatchWindow(std::vector<LoggerMatch>& matches, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QLabel* problems() const { return m_problems; }
    QDialogButtonBox* buttons() const { return m_buttons; }

    enum Column { Use, File, Crew, Header, Note, ColumnCount };

private:
    void useChanged(int row);
    void refresh();

    std::vector<LoggerMatch>& m_matches;
    QTableWidget* m_table;
    QLabel* m_problems;
    QDialogButtonBox* m_buttons;
    bool m_filling = false;
};

} // namespace rd
