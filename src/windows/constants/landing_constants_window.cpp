/*
 * Builds the Landing dialog: a penalty group whose rows can hold several label and spin box pairs,
 * and an area group of one box per row. Each spin box stores its value into the settings through
 * storeConstant when editing finishes, its constant found in m_spins by the box. done does the
 * same for the box still holding focus before the dialog closes, so a value typed just before
 * closing is kept.
 */
#include "windows/constants/landing_constants_window.h"

#include "windows/common/limited_spin_box.h"
#include "windows/common/window_helpers.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rd {

LandingConstantsWindow::LandingConstantsWindow(Settings& settings, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmLnd"));
    setWindowTitle(QStringLiteral("Landing"));
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildPenalties(), 1);
    columns->addWidget(buildAreas());
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Not auto-default, so Enter, which EnterAsTab turns into moving on, never closes the dialog.
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(close);
    new EnterAsTab(this);
}

LimitedSpinBox* LandingConstantsWindow::addSpin(const IntConstant& constant, QWidget* parent)
{
    auto* spin = new LimitedSpinBox(parent);
    spin->setObjectName(constant.control);
    // The range goes first, so the stored value is not clamped to the spin box's default range.
    spin->setRange(constant.minimum, constant.maximum);
    spin->setValue(constant.get(m_settings));
    spin->setToolTip(QStringLiteral("%1 .. %2").arg(constant.minimum).arg(constant.maximum));
    spin->setMinimumWidth(64);
    connect(spin, &QSpinBox::editingFinished, this, [this, spin] {
        spin->commitTyped();
        // m_spins.at always finds the box: it is added below, before any edit can finish.
        storeConstant(m_settings, m_spins.at(spin).setting, spin->value(), m_dialogs);
    });
    connect(spin, &LimitedSpinBox::refused, this, [this](const QString& message) { m_dialogs.error(message); });
    m_spins[spin] = constant;
    m_byName[constant.control] = spin;
    return spin;
}

QWidget* LandingConstantsWindow::buildPenalties()
{
    const ConstantGroup& group = landingPenaltyGroup();
    auto* box = new QGroupBox(group.title, this);
    auto* grid = new QGridLayout(box);
    // The second category's column is there only while that category is on.
    const bool advanced = m_settings.GUkaz_2_Cat;
    int row = 0;
    for (const ConstantRow& constant : group.rows) {
        auto* caption = new QLabel(constant.caption.join(QString()), box);
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        int column = 1;
        for (const IntConstant& c : constant.boxes) {
            if (!c.label.isEmpty()) {
                auto* label = new QLabel(c.label, box);
                // Hidden boxes are still built and registered, so spinBox finds them whichever
                // category is on.
                label->setVisible(!c.ltc || advanced);
                grid->addWidget(label, row, column);
            }
            QSpinBox* spin = addSpin(c, box);
            spin->setVisible(!c.ltc || advanced);
            grid->addWidget(spin, row, column + 1);
            column += 2;
        }
        ++row;
    }
    grid->setColumnStretch(0, 1);
    // A minimum width keeps the wrapping captions readable.
    grid->setColumnMinimumWidth(0, 300);
    return box;
}

QWidget* LandingConstantsWindow::buildAreas()
{
    const ConstantGroup& group = landingAreaGroup();
    auto* box = new QGroupBox(group.title, this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const ConstantRow& constant : group.rows) {
        grid->addWidget(new QLabel(constant.caption.join(QString()), box), row, 0);
        // Only the first box of each area row is used.
        grid->addWidget(addSpin(constant.boxes.front(), box), row++, 1);
    }
    return box;
}

LandingConstantsWindow::~LandingConstantsWindow()
{
    // The base class hides the dialog after this window's members are gone,
    // and the focus leaving a box then must not call back into them.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QSpinBox* LandingConstantsWindow::spinBox(const QString& control) const
{
    const auto found = m_byName.find(control);
    return found == m_byName.end() ? nullptr : found->second;
}

void LandingConstantsWindow::done(int result)
{
    // The box being edited is left when the window closes.
    for (auto& [spin, constant] : m_spins) {
        // isAncestorOf also covers focus on the box's inner editor, and gives false when nothing
        // has focus.
        if (spin->hasFocus() || spin->isAncestorOf(focusWidget())) {
            spin->commitTyped();
            storeConstant(m_settings, constant.setting, spin->value(), m_dialogs);
        }
    }
    QDialog::done(result);
}

} // namespace rd
