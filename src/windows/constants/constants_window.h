/*
 * Declares the Constants dialog, which builds spin boxes, masked text boxes and ticks from the
 * constant tables and stores each value as its box is left. The lookups by object name give other
 * code the controls; done leaves the focused box and finishes the window once.
 */
#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "shell/key_sequence.h"
#include "workflows/constant_workflows.h"

#include <QDialog>
#include <QLocale>

#include <map>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace rd {

// "Constants": flight and navigation constants of the competition. Values are
// stored when a box is left; closing writes 7GR.dat.
class ConstantsWindow : public QDialog {
    Q_OBJECT
public:
    ConstantsWindow(Competition& competition, UserDialogs& dialogs, const QLocale& locale, bool& resultsCorrection,
                    QWidget* parent = nullptr);
    ~ConstantsWindow() override;

    QSpinBox* spinBox(const QString& control) const;
    QLineEdit* textBox(const QString& control) const;
    QCheckBox* ltcCategory() const { return m_ltc; }
    QCheckBox* checkBox(const QString& control) const;
    bool developmentShown() const;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* buildGroup(const ConstantGroup& group);
    QGroupBox* buildGeneral();
    QPushButton* timeZoneButton(QWidget* parent);
    QGroupBox* buildGates(bool development);
    QSpinBox* addSpin(const IntConstant& constant, QWidget* parent);
    void showLtc(bool shown);
    // Sizes the shown window to its content anew, within the screen.
    void refit();
    void showDevelopment();
    void leaveWidget(QWidget* widget);

    Competition& m_competition;
    UserDialogs& m_dialogs;
    QChar m_decimal;
    bool& m_resultsCorrection;
    // Each spin box's constant, used to store its value when the box is left.
    std::map<QSpinBox*, IntConstant> m_spins;
    std::map<QLineEdit*, const TextConstant*> m_texts;
    // Text of each text box as it stood when focus entered, passed to leaveTextConstant on
    // leaving.
    std::map<QLineEdit*, QString> m_remembered;
    std::vector<QWidget*> m_ltcWidgets;
    std::map<QString, QWidget*> m_byName;
    QCheckBox* m_ltc = nullptr;
    QGroupBox* m_development = nullptr;
    // Set when a stored constant reports CopyHeadings; passed to closeConstantsWindow.
    bool m_variationLeft = false;
    // Set by the first done; later done calls and focus-outs store nothing.
    bool m_closed = false;
    KeySequence m_hiddenWord{kDevWordConstants};
};

} // namespace rd
