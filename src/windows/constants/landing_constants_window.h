#pragma once

#include "common/user_dialogs.h"
#include "data/settings.h"
#include "workflows/constant_workflows.h"

#include <QDialog>

#include <map>
#include <vector>

class QLabel;
class QSpinBox;

namespace rd {

class LimitedSpinBox;

// "Landing": the landing penalties and the area penalties. Values are kept
// in the settings when a box is left and reach 7GR.dat with its next save.
class LandingConstantsWindow : public QDialog {
    Q_OBJECT
public:
    LandingConstantsWindow(Settings& settings, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~LandingConstantsWindow() override;

    QSpinBox* spinBox(const QString& control) const;
    void done(int result) override;

private:
    QWidget* buildPenalties();
    QWidget* buildAreas();
    LimitedSpinBox* addSpin(const IntConstant& constant, QWidget* parent);

    Settings& m_settings;
    UserDialogs& m_dialogs;
    std::map<LimitedSpinBox*, IntConstant> m_spins;
    std::map<QString, QSpinBox*> m_byName;
};

} // namespace rd
