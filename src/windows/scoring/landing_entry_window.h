#pragma once

#include "windows/scoring/crew_display.h"

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "scoring/entry_history.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace rd {

class CrewNavigator;

// "Landing": the landing judges' findings of one landing (No.1 or No.2) of
// the selected route, crew by crew: the touch-down area letter and the six
// faults, each turned at once into its penalty and saved.
class LandingEntryWindow : public QDialog {
    Q_OBJECT
public:
    LandingEntryWindow(Competition& competition, int route, int landing, UserDialogs& dialogs,
                       QWidget* parent = nullptr);
    ~LandingEntryWindow() override;

    int crewRow() const { return m_crews.at(m_current); }
    const std::vector<int>& crews() const { return m_crews; }
    QGroupBox* landingGroup() const { return m_group; }
    QLineEdit* areaLetter() const { return m_letter; }
    QLineEdit* areaPenalty() const { return m_areaPenalty; }
    QCheckBox* fault(int item) const { return m_faults.at(std::size_t(item - 1)); }
    QLineEdit* faultPenalty(int item) const { return m_faultPenalties.at(std::size_t(item - 1)); }
    QLineEdit* display(int i) const { return m_header->field(i); } // PorSt, Jmeno, AK, Typ, Imatr
    CrewNavigator* navigator() const { return m_navigator; }

    void showCrew(int index);
    // Leaving the letter field: stores the letter or refuses it.
    bool leaveAreaLetter();
    int currentIndex() const { return int(m_current); }
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillFromCrew();
    void enterOnLetter();
    void faultClicked(int item, bool ticked);
    void saveEntries();
    void focusChanged(QWidget* old, QWidget* now);

    Competition& m_competition;
    int m_route;
    int m_landing;
    UserDialogs& m_dialogs;
    EntryRecorder m_recorder;
    std::vector<int> m_crews;
    std::size_t m_current = 0;
    CrewHeader* m_header = nullptr;
    QGroupBox* m_group = nullptr;
    QLineEdit* m_letter = nullptr;
    QLineEdit* m_areaPenalty = nullptr;
    std::array<QCheckBox*, 6> m_faults{};
    std::array<QLineEdit*, 6> m_faultPenalties{};
    CrewNavigator* m_navigator = nullptr;
    QPushButton* m_close = nullptr;
    bool m_refusing = false;
};

// "Landing No.1" ("Landing" with one landing per route) and "Landing No.2".
QString landingWindowTitle(const Settings& settings, int landing);

// The menu's command: the window on the selected route; refused for a
// landing No.2 the competition does not have, or without crews.
bool openLandingEntryWindow(Competition& competition, int landing, UserDialogs& dialogs, QWidget* parent);

} // namespace rd
