#pragma once

#include "commands/constants.h"
#include "data/settings.h"

#include <QDialog>

#include <map>
#include <vector>

class QLabel;
class QSpinBox;

namespace rd {

// "Landing": the landing penalties and the area penalties. Values are kept
// in the settings when a box is left and reach 7GR.dat with its next save.
class LandingWindow : public QDialog {
    Q_OBJECT
public:
    LandingWindow(Settings& settings, QWidget* parent = nullptr);
    ~LandingWindow() override;

    QSpinBox* spinBox(const QString& control) const;
    void done(int result) override;

private:
    QWidget* buildPenalties();
    QWidget* buildAreas();
    QSpinBox* addSpin(const IntConstant& constant, QWidget* parent);

    Settings& m_settings;
    std::map<QSpinBox*, IntConstant> m_spins;
    std::map<QString, QSpinBox*> m_byName;
};

} // namespace rd
