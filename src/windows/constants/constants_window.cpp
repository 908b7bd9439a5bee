/*
 * Builds the Constants dialog from the constant tables: general spin boxes and ticks, groups of
 * spin boxes in two columns, the gate text boxes and a hidden development group, all inside a
 * scroll area. Every control is registered by object name in m_byName, and spin boxes and text
 * boxes also in m_spins or m_texts, which leaveWidget uses to write a box's value into the
 * competition settings when it is left. Spin boxes report leaving through editingFinished, text
 * boxes through the application-wide event filter, which also feeds typed characters to a key
 * sequence that reveals the development group. done leaves the focused box, then calls
 * closeConstantsWindow once with the LTC tick and whether headings must be copied.
 */
#include "windows/constants/constants_window.h"

#include "windows/constants/time_zone_dialog.h"

#include "common/locale_separators.h"
#include "windows/common/limited_spin_box.h"
#include "windows/common/screen_fit.h"
#include "windows/common/window_helpers.h"
#include "workflows/setting_workflows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rd {

namespace {

// A three-part caption shows its middle part in bold, e.g. {"Max ", "penalty", ":"} gives "Max
// <b>penalty</b>:"; any other count is joined plain. Every part is HTML-escaped so its characters
// show as typed.
QString captionHtml(const QStringList& parts)
{
    if (parts.size() == 3)
        return parts[0].toHtmlEscaped() + QStringLiteral("<b>") + parts[1].toHtmlEscaped() + QStringLiteral("</b>")
               + parts[2].toHtmlEscaped();
    return parts.join(QString()).toHtmlEscaped();
}

// Captions longer than the usual one wrap, so the window with both columns
// of values fits a 1280 x 720 screen.
QLabel* captionLabel(const QStringList& parts, QWidget* parent)
{
    auto* label = new QLabel(captionHtml(parts), parent);
    label->setWordWrap(true);
    // The width of this sample caption is the width every group caption wraps at.
    const int width = label->fontMetrics().horizontalAdvance(QStringLiteral("Maximum penalties - passing a timed CP:"));
    label->setFixedWidth(width);
    // Nested box layouts under-allot the height of wrapped text.
    label->setMinimumHeight(label->heightForWidth(width));
    return label;
}

} // namespace

ConstantsWindow::ConstantsWindow(Competition& competition, UserDialogs& dialogs, const QLocale& locale,
                                 bool& resultsCorrection, QWidget* parent)
    : QDialog(parent), m_competition(competition), m_dialogs(dialogs),
      m_decimal(LocaleSeparators::fromLocale(locale).decimal), m_resultsCorrection(resultsCorrection)
{
    setObjectName(QStringLiteral("frmKonstanty"));
    setWindowTitle(QStringLiteral("Constants"));

    // Group 0 is built by buildGeneral; groups 1 and 2 go to the left column and group 3 to the
    // right, so the table must hold at least four groups.
    const auto& groups = flightConstantGroups();
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->addWidget(buildGeneral());
    left->addWidget(buildGroup(groups.at(1)));
    left->addWidget(buildGroup(groups.at(2)));
    left->addStretch();
    right->addWidget(buildGroup(groups.at(3)));
    right->addWidget(buildGates(false));
    // buildGates(false) gives the gates group; buildGates(true) gives the development group, kept
    // in m_development so showDevelopment can reveal it later.
    m_development = buildGates(true);
    right->addWidget(m_development);
    right->addStretch();

    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // When the window shows: the ticks, the category and the hidden controls,
    // set before the scroll area first measures the content (its layouts
    // keep that measure).
    const Settings& s = competition.settings;
    // These lookups rely on buildGeneral having registered the ticks. A tick whose state changes
    // here emits toggled, which stores the same value back through storeTick.
    checkBox(QStringLiteral("cbKml"))->setChecked(s.GKmlCasy);
    checkBox(QStringLiteral("cbDvePrist"))->setChecked(s.GDvePrist);
    checkBox(QStringLiteral("cbShowPrnDialog"))->setChecked(s.GShowPrnDialog);
    checkBox(QStringLiteral("cbMapaBL"))->setChecked(s.GMapaBL);
    // toggled reaches showLtc only when the state changes, so showLtc is also called directly;
    // refit returns early here, as the window is not yet visible.
    m_ltc->setChecked(s.GUkaz_2_Cat);
    showLtc(s.GUkaz_2_Cat);
    m_development->setVisible(kDevelopmentBuild);
    if (kDevelopmentBuild)
        showDevelopment();

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter moves on, so the close button must not act as the default.
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    // The two columns fit 1280 x 720; on a smaller or scaled screen they scroll.
    layout->addWidget(new WholeContentScrollArea(content, this));
    layout->addWidget(close);

    // Focus and key events go to the child boxes, not to the dialog, so the filter is on the whole
    // application and eventFilter narrows it to this window's boxes.
    new EnterAsTab(this);
    qApp->installEventFilter(this);
}

ConstantsWindow::~ConstantsWindow()
{
    // Removed first, so no event reaches eventFilter while the members are being destroyed.
    qApp->removeEventFilter(this);
    // The base class hides the dialog after this window's members are gone,
    // and the focus leaving a box then must not call back into them.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QPushButton* ConstantsWindow::timeZoneButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("From time zone…"), parent);
    button->setObjectName(QStringLiteral("btTimeZone"));
    // On OK the zone's time difference is stored in the settings; only when
    // storeTimeDifferenceOfZone gives hours is the seDifCas box set to match.
    connect(button, &QPushButton::clicked, this, [this] {
        TimeZoneDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (const auto hours =
                storeTimeDifferenceOfZone(m_competition.settings, dialog.zoneId(), dialog.date(), m_dialogs))
            spinBox(QStringLiteral("seDifCas"))->setValue(*hours);
    });
    return button;
}

QGroupBox* ConstantsWindow::buildGeneral()
{
    const ConstantGroup& general = flightConstantGroups().at(0);
    auto* box = new QGroupBox(general.title, this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Each general row has one spin box; the row whose setting is GDifCas also gets the time zone
    // button in column 2.
    for (const ConstantRow& constant : general.rows) {
        grid->addWidget(new QLabel(captionHtml(constant.caption), box), row, 0);
        grid->addWidget(addSpin(constant.boxes.front(), box), row, 1);
        if (constant.boxes.front().setting == QLatin1String("GDifCas"))
            grid->addWidget(timeZoneButton(box), row, 2);
        ++row;
    }
    // The member pointer only picks out the LTC tick; the other ticks are stored by their setting
    // name.
    struct Tick {
        const char* control;
        const char* caption;
        bool Settings::*member;
        const char* setting;
    };
    const Tick ticks[] = {{"cbAdvanced", "LTC category", &Settings::GUkaz_2_Cat, "GUkaz_2_Cat"},
                          {"cbKml", "Auto. create kml files with times", &Settings::GKmlCasy, "GKmlCasy"},
                          {"cbDvePrist", "2 landings", &Settings::GDvePrist, "GDvePrist"},
                          {"cbShowPrnDialog", "Show print dialog", &Settings::GShowPrnDialog, "GShowPrnDialog"},
                          {"cbMapaBL", "Print the flight map on debriefing forms", &Settings::GMapaBL, "GMapaBL"}};
    for (const Tick& tick : ticks) {
        auto* check = new QCheckBox(QString::fromLatin1(tick.caption), box);
        check->setObjectName(QString::fromLatin1(tick.control));
        m_byName[check->objectName()] = check;
        // A tick spans the caption and value columns.
        grid->addWidget(check, row++, 0, 1, 2);
        if (tick.member == &Settings::GUkaz_2_Cat) {
            // The category itself is taken when the window closes.
            m_ltc = check;
            connect(check, &QCheckBox::toggled, this, &ConstantsWindow::showLtc);
        } else {
            // Every other tick stores its setting at once on each toggle.
            connect(check, &QCheckBox::toggled, this, [this, setting = QString::fromLatin1(tick.setting)](bool on) {
                storeTick(m_competition.settings, setting, on, m_dialogs);
            });
        }
    }
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox* ConstantsWindow::buildGroup(const ConstantGroup& group)
{
    auto* box = new QGroupBox(group.title, this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(4);
    int row = 0;
    for (const ConstantRow& constant : group.rows) {
        grid->addWidget(captionLabel(constant.caption, box), row, 0);
        int column = 1;
        // Columns run label 1, box 2, label 3, box 4; e.g. a row of three boxes puts the third on
        // the next grid row at columns 1 and 2, and the caption stays only on the first.
        for (const IntConstant& c : constant.boxes) {
            // Two boxes a line; a row with more continues below.
            if (column > 4) {
                ++row;
                column = 1;
            }
            if (!c.label.isEmpty()) {
                auto* label = new QLabel(c.label, box);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->addWidget(label, row, column);
                // Labels and boxes marked ltc are collected so showLtc shows or hides them
                // together.
                if (c.ltc)
                    m_ltcWidgets.push_back(label);
            }
            QSpinBox* spin = addSpin(c, box);
            if (c.ltc)
                m_ltcWidgets.push_back(spin);
            grid->addWidget(spin, row, column + 1);
            column += 2;
        }
        ++row;
    }
    grid->setColumnStretch(0, 1);
    return box;
}

QSpinBox* ConstantsWindow::addSpin(const IntConstant& constant, QWidget* parent)
{
    auto* spin = new LimitedSpinBox(parent);
    spin->setObjectName(constant.control);
    // The range is set before the value, so a stored value outside the spin box's default range is
    // not clamped.
    spin->setRange(constant.minimum, constant.maximum);
    spin->setValue(constant.get(m_competition.settings));
    spin->setToolTip(QStringLiteral("%1 .. %2").arg(constant.minimum).arg(constant.maximum));
    spin->setMinimumWidth(58);
    // The box's value is stored through leaveWidget when editing finishes; a refused entry is
    // shown as an error.
    connect(spin, &QSpinBox::editingFinished, this, [this, spin] { leaveWidget(spin); });
    connect(spin, &LimitedSpinBox::refused, this, [this](const QString& message) { m_dialogs.error(message); });
    // The constant is copied into m_spins, keyed by its box, for leaveWidget and done.
    m_spins[spin] = constant;
    m_byName[constant.control] = spin;
    return spin;
}

QGroupBox* ConstantsWindow::buildGates(bool development)
{
    auto* box = new QGroupBox(
        development ? QString::fromUtf8("  Ladění  ") : QStringLiteral("  Gates, extended lines  "), this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Each text constant goes into the gates group or the development group by its development
    // flag, never both.
    for (const TextConstant& constant : textConstants()) {
        if (constant.development != development)
            continue;
        grid->addWidget(new QLabel(constant.caption, box), row, 0);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(constant.control);
        // The mask and the shown text both depend on the locale's decimal separator.
        edit->setInputMask(inputMask(constant.kind, m_decimal));
        edit->setText(displayText(constant, m_competition.settings, m_decimal));
        edit->setFixedWidth(64);
        // m_texts keeps a pointer to the table entry, which leaveWidget reads whenever the box is
        // left.
        m_texts[edit] = &constant;
        m_byName[constant.control] = edit;
        grid->addWidget(edit, row++, 1);
    }
    if (development) {
        auto* correction = new QCheckBox(QStringLiteral("OprVysl."), box);
        correction->setObjectName(QStringLiteral("cbOprVysl"));
        auto* inbound = new QCheckBox(QString::fromUtf8("Délka linie InbTrack brány stejná jako gate brány"), box);
        inbound->setObjectName(QStringLiteral("cbLinieInbTrack"));
        for (QCheckBox* check : {correction, inbound}) {
            m_byName[check->objectName()] = check;
            grid->addWidget(check, row++, 0, 1, 2);
        }
        // The correction tick writes through the reference the caller passed; the InbTrack tick
        // stores GLinieInbTrack at once.
        connect(correction, &QCheckBox::toggled, this, [this](bool on) { m_resultsCorrection = on; });
        connect(inbound, &QCheckBox::toggled, this, [this](bool on) {
            storeTick(m_competition.settings, QStringLiteral("GLinieInbTrack"), on, m_dialogs);
        });
    }
    grid->setColumnStretch(0, 1);
    return box;
}

QSpinBox* ConstantsWindow::spinBox(const QString& control) const
{
    const auto found = m_byName.find(control);
    // Gives null for an unknown name or for a control of another type, since qobject_cast yields
    // null on a mismatch.
    return found == m_byName.end() ? nullptr : qobject_cast<QSpinBox*>(found->second);
}

QLineEdit* ConstantsWindow::textBox(const QString& control) const
{
    const auto found = m_byName.find(control);
    return found == m_byName.end() ? nullptr : qobject_cast<QLineEdit*>(found->second);
}

QCheckBox* ConstantsWindow::checkBox(const QString& control) const
{
    const auto found = m_byName.find(control);
    return found == m_byName.end() ? nullptr : qobject_cast<QCheckBox*>(found->second);
}

void ConstantsWindow::showEvent(QShowEvent* event)
{
    // The dialog then centres itself at this size.
    sizeToScreen(this);
    QDialog::showEvent(event);
}

bool ConstantsWindow::developmentShown() const
{
    // isHidden answers for the group itself, so it holds before the window is shown.
    return !m_development->isHidden();
}

void ConstantsWindow::showLtc(bool shown)
{
    for (QWidget* widget : m_ltcWidgets)
        widget->setVisible(shown);
    // The shown or hidden LTC boxes change the content's size, so the window is sized anew.
    refit();
}

void ConstantsWindow::refit()
{
    // Before the window shows, showEvent sizes it, so there is nothing to redo.
    if (!isVisible())
        return;
    // The layouts take in the boxes shown or hidden first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    sizeToScreen(this);
    keepOnScreen(this);
}

void ConstantsWindow::showDevelopment()
{
    // The signal blockers keep the ticks' toggled handlers from storing the values being loaded
    // into them.
    const QSignalBlocker a(checkBox(QStringLiteral("cbOprVysl"))), b(checkBox(QStringLiteral("cbLinieInbTrack")));
    checkBox(QStringLiteral("cbOprVysl"))->setChecked(m_resultsCorrection);
    checkBox(QStringLiteral("cbLinieInbTrack"))->setChecked(m_competition.settings.GLinieInbTrack);
    m_development->show();
    refit();
}

void ConstantsWindow::leaveWidget(QWidget* widget)
{
    // The m_spins check skips spin boxes that addSpin did not build; commitTyped runs before the
    // value is read.
    if (auto* spin = qobject_cast<LimitedSpinBox*>(widget); spin && m_spins.count(spin)) {
        spin->commitTyped();
        const IntConstant& constant = m_spins.at(spin);
        // The headings are copied when the window closes.
        if (storeConstant(m_competition.settings, constant.setting, spin->value(), m_dialogs).effect
            == SettingEffect::CopyHeadings)
            m_variationLeft = true;
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && m_texts.count(edit)) {
        // leaveTextConstant gets the text as typed and as it stood on entry; its display text is
        // written back and remembered, so a later leave compares against it.
        const TextLeaveResult result =
            leaveTextConstant(*m_texts.at(edit), m_competition.settings, edit->text(), m_remembered[edit], m_decimal);
        edit->setText(result.display);
        m_remembered[edit] = result.display;
        if (!result.error.isEmpty())
            m_dialogs.error(result.error);
        // A change that affects the course drawings has them redrawn at once.
        if (result.refreshCourseDrawings)
            runSettingEffects(m_competition, SettingEffects{.redrawCourseKml = true}, m_dialogs);
    }
}

void ConstantsWindow::done(int result)
{
    // m_closed makes the closing work run once even if done is called again, and stops
    // eventFilter's focus-out handling from then on.
    if (!m_closed) {
        m_closed = true;
        // The box being edited is left when the window closes.
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
            QWidget* owner = focused;
            while (owner && !m_spins.count(qobject_cast<QSpinBox*>(owner))
                   && !m_texts.count(qobject_cast<QLineEdit*>(owner)))
                owner = owner->parentWidget();
            if (owner)
                leaveWidget(owner);
        }
        // Hands over the LTC category and whether a stored constant asked for the headings to be
        // copied.
        closeConstantsWindow(m_competition, m_ltc->isChecked(), m_variationLeft, m_dialogs);
    }
    QDialog::done(result);
}

bool ConstantsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && m_texts.count(edit))
            m_remembered[edit] = edit->text();
    } else if (event->type() == QEvent::FocusOut && !m_closed) {
        // Spin boxes report leaving through editingFinished; a masked box left
        // half filled does not, so text boxes are watched here.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Focus lost to another window or to a popup is not a leave.
        if (edit && m_texts.count(edit) && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveWidget(edit);
    } else if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // With the filter on the whole application, a key press can reach it again as it passes to
        // parent widgets; only its delivery to the focus widget, or to the dialog when nothing has
        // focus, counts, so each typed character feeds the sequence once.
        const bool firstDelivery =
            watched == QApplication::focusWidget() || (!QApplication::focusWidget() && watched == this);
        // Only one-character key text in this window's widgets feeds the sequence; completing it
        // shows the development group.
        if (widget && firstDelivery && widget->window() == this && text.size() == 1 && m_hiddenWord.feed(text.front()))
            showDevelopment();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rd
