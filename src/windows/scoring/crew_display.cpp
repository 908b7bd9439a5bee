/*
 * Builds the read-only pieces shared by the scoring windows: captioned crew fields in the route's
 * colours, a narrow right-aligned value field, and a four-button crew navigator. CrewHeader keeps
 * its column list and its fields in two vectors of equal length, so showCrew fills field i from
 * the record member that column i names. CrewNavigator's buttons only emit its first, prior, next
 * and last signals. steer turns each signal into an index clamped to the crews there are and hands
 * it to the caller's show callback, reading the current index and the count at click time.
 */
#include "windows/scoring/crew_display.h"

#include "windows/common/route_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace rd {

// The field is read-only and takes no focus, so Tab passes over it; its look comes from
// routeStyleSheet for QLineEdit with the given route.
QLineEdit* routeColouredDisplay(int route, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setStyleSheet(routeStyleSheet(QStringLiteral("QLineEdit"), route));
    return field;
}

CrewHeader::CrewHeader(int route, std::vector<Column> columns, QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (Column c : m_columns) {
        // Indexed by the enum's integer value, so the captions must stay in the order Column
        // declares them: StartNo is 0 and Registration is 4.
        static const char* const captions[] = {"Start No", "Name", "Team", "Type", "Registration"};
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QString::fromLatin1(captions[int(c)]), this));
        QLineEdit* field = routeColouredDisplay(route, this);
        // m_fields grows in step with m_columns, so index i of both vectors is the same column;
        // showCrew and field(i) rely on this.
        m_fields.push_back(field);
        column->addWidget(field);
        // Name gets stretch 3 and every other column 1, so with all five columns Name takes 3/7 of
        // the spare width.
        row->addLayout(column, c == Column::Name ? 3 : 1);
    }
}

void CrewHeader::showCrew(const RouteCrewRecord& crew)
{
    // Each field is filled from the record member its own column names, so any subset or order of
    // columns works; the start number is the only member turned from a number into text.
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        switch (m_columns[i]) {
        case Column::StartNo: m_fields[i]->setText(QString::number(crew.PorSt)); break;
        case Column::Name: m_fields[i]->setText(crew.Jmeno); break;
        case Column::Team: m_fields[i]->setText(crew.AK); break;
        case Column::Type: m_fields[i]->setText(crew.Typ); break;
        case Column::Registration: m_fields[i]->setText(crew.Imatr); break;
        }
    }
}

// Read-only, no focus, at most 70 pixels wide and right-aligned, so penalty numbers line up.
QLineEdit* valueDisplay(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setMaximumWidth(70);
    field->setAlignment(Qt::AlignRight);
    return field;
}

CrewNavigator::CrewNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button's clicked is connected straight to one of this widget's signals and is kept in
    // m_buttons for owns().
    const auto button = [&](const QString& text, const QString& tip, void (CrewNavigator::*signal)()) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QToolButton::clicked, this, signal);
        layout->addWidget(b);
        m_buttons.push_back(b);
        return b;
    };
    button(QStringLiteral("|<"), QStringLiteral("First crew"), &CrewNavigator::first);
    button(QStringLiteral("<"), QStringLiteral("Prior crew"), &CrewNavigator::prior);
    // Only the "next" button is kept: the focus proxy sends focus given to the navigator to it,
    // and nextButton() exposes it.
    m_next = button(QStringLiteral(">"), QStringLiteral("Next crew"), &CrewNavigator::next);
    button(QStringLiteral(">|"), QStringLiteral("Last crew"), &CrewNavigator::last);
    layout->addStretch();
    setFocusProxy(m_next);
}

void CrewNavigator::steer(QObject* receiver, std::function<int()> current, std::function<int()> count,
                          std::function<void(int)> show)
{
    // step wraps a target function (current, count) into a slot. count is read on each click and
    // nothing happens when it is zero. With 5 crews, "prior" at index 0 gives -1, clamped to 0;
    // "last" gives 4.
    const auto step = [=](auto target) {
        return [=] {
            const int n = count();
            if (n > 0)
                show(std::clamp(target(current(), n), 0, n - 1));
        };
    };
    connect(this, &CrewNavigator::first, receiver, step([](int, int) { return 0; }));
    connect(this, &CrewNavigator::prior, receiver, step([](int i, int) { return i - 1; }));
    connect(this, &CrewNavigator::next, receiver, step([](int i, int) { return i + 1; }));
    connect(this, &CrewNavigator::last, receiver, step([](int, int n) { return n - 1; }));
}

// True for the navigator itself or any of its four buttons, so an event filter can tell navigator
// widgets from the rest of the window.
bool CrewNavigator::owns(const QWidget* widget) const
{
    return widget == this || std::find(m_buttons.begin(), m_buttons.end(), widget) != m_buttons.end();
}

} // namespace rd
