#pragma once

#include "windows/scoring/crew_display.h"

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "scoring/entry_history.h"
#include "scoring/penalty_entry.h"

#include <QDialog>

#include <map>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;

namespace rd {

class CrewNavigator;
class TableModel;

// "Penalties": the judges' entries of the selected route, one crew at a
// time, in one of the four modes (observation, other penalties, hand-over
// time, circling and altitude corrections). Every value is saved once its
// field is left or its crew is, and closing saves the rest.
class PenaltiesWindow : public QDialog {
    Q_OBJECT
public:
    PenaltiesWindow(Competition& competition, int route, PenaltyMode mode, UserDialogs& dialogs,
                    QWidget* parent = nullptr);
    ~PenaltiesWindow() override;

    // The crew shown (a row of the route's crew table) and the crews in turn.
    int crewRow() const { return m_crews.at(m_current); }
    const std::vector<int>& crews() const { return m_crews; }
    QLineEdit* entryField(const CrewPenaltyField& field) const;
    QLineEdit* display(int i) const { return m_header->field(i); } // PorSt, Jmeno, AK, Imatr, Typ
    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    CrewNavigator* navigator() const { return m_navigator; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* historyButton() const { return m_history; }
    QPushButton* mapButton() const { return m_map; }

    void showCrew(int index);
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void placeCursor();
    const CrewPenaltyField* fieldOf(const QWidget* widget) const;
    bool commitField(QLineEdit* edit);
    void saveEntries();
    void focusChanged(QWidget* old, QWidget* now);
    // Tab or Enter in the grid, after any open editor was committed.
    void gridKey(GridKey key);
    void selectColumn(PointColumn column);
    void gridTab();

    Competition& m_competition;
    int m_route;
    PenaltyMode m_mode;
    UserDialogs& m_dialogs;
    WindowShowing m_showing;
    EntryRecorder m_recorder;
    std::vector<int> m_crews;
    std::size_t m_current = 0;
    qint32 m_shownPorSt = 0;
    CrewHeader* m_header = nullptr;
    std::map<const CrewPenaltyField*, QLineEdit*> m_fields;
    std::vector<const CrewPenaltyField*> m_entryOrder;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    CrewNavigator* m_navigator = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_map = nullptr;
    QPushButton* m_history = nullptr;
    bool m_refusing = false;
};

// The mode's command: opens the window on the selected route, or says
// "No data for process!". False when it was not opened.
bool openPenaltiesWindow(Competition& competition, PenaltyMode mode, UserDialogs& dialogs, QWidget* parent);

} // namespace rd
