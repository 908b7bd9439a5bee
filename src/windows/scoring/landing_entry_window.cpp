/*
 * A modal window for entering one landing's findings for each flying crew of a route: the area
 * letter and kLandingItems fault boxes, each with its penalty shown beside it. m_crews holds the
 * competition rows of flyingCrewRows, and m_current indexes that list. The letter counts when its
 * field is left, on Enter or when the window closes; a fault counts on click. Each accepted entry
 * is read back from the record into the penalty fields and saved at once. m_refusing stops a
 * message box's focus change from counting as leaving the letter field.
 */
#include "windows/scoring/landing_entry_window.h"

#include "data/competition_store.h"
#include "scoring/landing_entry.h"
#include "scoring/penalty_entry.h"
#include "scoring/scored_crews.h"
#include "windows/common/window_helpers.h"
#include "windows/scoring/crew_display.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace rd {

// Landing 2 always has its number; landing 1 gets "No.1" only when the competition has two
// landings (GDvePrist).
QString landingWindowTitle(const Settings& settings, int landing)
{
    if (landing == 2)
        return QStringLiteral("Landing No.2");
    return settings.GDvePrist ? QStringLiteral("Landing No.1") : QStringLiteral("Landing");
}

LandingEntryWindow::LandingEntryWindow(Competition& competition, int route, int landing, UserDialogs& dialogs,
                                       QWidget* parent)
    : QDialog(parent), m_competition(competition), m_route(route), m_landing(landing), m_dialogs(dialogs),
      m_recorder(competition, route, dialogs), m_crews(flyingCrewRows(competition, route))
{
    setWindowTitle(landingWindowTitle(competition.settings, landing));
    new EnterAsTab(this);
    // After EnterAsTab, so that this filter sees Enter in the letter field first.
    qApp->installEventFilter(this);
    build();
    // The connection is application-wide, so done and the destructor both remove it before the
    // fields go away.
    connect(qApp, &QApplication::focusChanged, this, &LandingEntryWindow::focusChanged);
    // Only with crews: crewRow uses at(), which throws on an empty list.
    if (!m_crews.empty())
        showCrew(0);
    m_letter->setFocus();
}

LandingEntryWindow::~LandingEntryWindow()
{
    // Hiding the window moves the focus; the fields are gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, &LandingEntryWindow::focusChanged);
    qApp->removeEventFilter(this);
}

void LandingEntryWindow::build()
{
    using C = CrewHeader::Column;
    m_header = new CrewHeader(m_route, {C::StartNo, C::Name, C::Team, C::Type, C::Registration}, this);

    // Same rule as the title: landing 1 is captioned without a number only when the competition
    // has one landing.
    const QString caption = m_landing == 1 && !m_competition.settings.GDvePrist
                                ? QStringLiteral("     Landing     ")
                                : QStringLiteral("     Landing  No.%1     ").arg(m_landing);
    m_group = new QGroupBox(caption, this);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(new QLabel(QStringLiteral("Area letter:"), m_group), 0, 0);
    m_letter = new QLineEdit(m_group);
    m_letter->setMaxLength(1);
    m_letter->setMaximumWidth(40);
    // textEdited fires only on typing, not on setText, so uppercasing here does not call itself
    // again.
    connect(m_letter, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            m_letter->setText(text.toUpper());
    });
    auto* letterRow = new QHBoxLayout;
    letterRow->addWidget(m_letter);
    letterRow->addStretch();
    grid->addLayout(letterRow, 0, 1);
    m_areaPenalty = valueDisplay(m_group);
    grid->addWidget(m_areaPenalty, 0, 2);
    // Items count from 1 and are stored at item - 1; the arrays hold six, so kLandingItems must
    // not be above 6.
    for (int item = 1; item <= kLandingItems; ++item) {
        auto* box = new QCheckBox(landingFaultCaption(item), m_group);
        // clicked, not toggled, so the setChecked calls in fillFromCrew never run faultClicked.
        connect(box, &QCheckBox::clicked, this, [this, item](bool ticked) { faultClicked(item, ticked); });
        m_faults[std::size_t(item - 1)] = box;
        m_faultPenalties[std::size_t(item - 1)] = valueDisplay(m_group);
        grid->addWidget(box, item, 0, 1, 2);
        grid->addWidget(m_faultPenalties[std::size_t(item - 1)], item, 2);
    }

    m_navigator = new CrewNavigator(this);
    m_navigator->installEventFilter(this);
    // Each button gets this filter too, so focus and Enter on any of them reach eventFilter.
    for (QToolButton* b : m_navigator->findChildren<QToolButton*>())
        b->installEventFilter(this);
    m_navigator->steer(
        this, [this] { return int(m_current); }, [this] { return int(m_crews.size()); },
        [this](int index) {
            showCrew(index);
            // The navigator's keys go to its "next" button.
            m_navigator->nextButton()->setFocus();
        });
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_navigator);
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_group, 1);
    layout->addLayout(bottom);
    resize(720, 380);
}

void LandingEntryWindow::showCrew(int index)
{
    // The index comes from steer, already clamped, or from enterOnLetter, which checks the bound
    // first.
    m_current = std::size_t(index);
    const RouteCrewRecord& crew = m_competition.routeCrews(m_route)[crewRow()];
    m_header->showCrew(crew);
    // AreaLetter, like the penalty arrays, is indexed by landing - 1.
    m_letter->setText(crew.AreaLetter[m_landing - 1]);
    fillFromCrew();
}

// Reads the penalties back from the record, as enterAreaLetter and enterLandingFault may have
// changed them.
void LandingEntryWindow::fillFromCrew()
{
    const RouteCrewRecord& crew = m_competition.routeCrews(m_route)[crewRow()];
    const int l = m_landing - 1;
    m_areaPenalty->setText(QString::number(crew.TrbLndMetry[l]));
    for (int i = 0; i < kLandingItems; ++i) {
        m_faults[std::size_t(i)]->setChecked(crew.TrbLndB[l][i]);
        m_faultPenalties[std::size_t(i)]->setText(QString::number(crew.TrbLnd[l][i]));
    }
}

// With no crews there is nothing to store, so it counts as done. An empty refusal means the letter
// was stored: the penalties are refreshed and saved. On refusal the field is emptied and focus
// comes back on the next event loop turn, after the message box has given it up.
bool LandingEntryWindow::leaveAreaLetter()
{
    if (m_crews.empty())
        return true;
    const QString refusal = enterAreaLetter(m_competition, m_route, crewRow(), m_landing, m_letter->text());
    if (refusal.isEmpty()) {
        fillFromCrew();
        saveEntries();
        return true;
    }
    // The penalty keeps its value until the emptied field is left again.
    m_refusing = true;
    m_dialogs.warning(refusal);
    m_refusing = false;
    m_letter->clear();
    QTimer::singleShot(0, m_letter, [this] { m_letter->setFocus(); });
    return false;
}

// A refused tick is shown as a warning, and the box is then set from the record again, so it goes
// back to what was stored.
void LandingEntryWindow::faultClicked(int item, bool ticked)
{
    if (m_crews.empty())
        return;
    const QString refusal = enterLandingFault(m_competition, m_route, crewRow(), m_landing, item, ticked);
    if (!refusal.isEmpty())
        m_dialogs.warning(refusal);
    fillFromCrew();
    saveEntries();
}

void LandingEntryWindow::saveEntries()
{
    // Findings are kept as soon as they are entered; a message about a failed
    // save must not count as leaving the letter field.
    m_refusing = true;
    saveChanges(m_competition, m_dialogs);
    m_refusing = false;
}

void LandingEntryWindow::focusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(now);
    // Only leaving the letter field counts; moving focus between other widgets stores nothing.
    if (!m_refusing && old == m_letter)
        leaveAreaLetter();
}

// At the last crew Enter stays on that crew; either way the letter is selected so the next one
// typed replaces it.
void LandingEntryWindow::enterOnLetter()
{
    // The faults have their own keys; Enter after the letter goes to the
    // next crew, as in the penalties windows.
    if (!leaveAreaLetter())
        return;
    if (m_current + 1 < m_crews.size())
        showCrew(int(m_current) + 1);
    m_letter->selectAll();
}

bool LandingEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Plain Enter or keypad Enter in the letter field; any other modifier lets the key through to
    // the normal handlers.
    if (m_letter && watched == m_letter && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & ~Qt::KeypadModifier)) {
            enterOnLetter();
            return true;
        }
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // A focus move onto another navigator button is sent on to "next" on the next event loop turn,
    // so the move in progress does not undo it.
    if (widget && m_navigator && m_navigator->owns(widget)) {
        // The navigator's keyboard focus belongs on its "next" button.
        if (event->type() == QEvent::FocusIn && widget != m_navigator->nextButton())
            QTimer::singleShot(0, m_navigator->nextButton(), [this] { m_navigator->nextButton()->setFocus(); });
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter on the navigator: the next crew, then on as Tab.
                emit m_navigator->next();
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Disconnecting first keeps the closing focus change from storing the letter a second time; a
// letter still in its field is stored explicitly before the final save.
void LandingEntryWindow::done(int result)
{
    disconnect(qApp, &QApplication::focusChanged, this, &LandingEntryWindow::focusChanged);
    if (QApplication::focusWidget() == m_letter)
        leaveAreaLetter();
    saveChanges(m_competition, m_dialogs);
    QDialog::done(result);
}

// An invalid route or a landing the competition lacks is refused without a message; no flying
// crews gives the "no data" note. true means the window was shown and closed.
bool openLandingEntryWindow(Competition& competition, int landing, UserDialogs& dialogs, QWidget* parent)
{
    const int route = competition.settings.GCisEt;
    if (!landingExists(competition.settings, landing) || !isRoute(route))
        return false;
    if (flyingCrewRows(competition, route).empty()) {
        dialogs.information(kNoDataForProcess);
        return false;
    }
    LandingEntryWindow window(competition, route, landing, dialogs, parent);
    window.exec();
    return true;
}

} // namespace rd
