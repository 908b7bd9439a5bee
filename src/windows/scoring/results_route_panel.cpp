/*
 * Builds a framed panel with one check box per route, a 2-or-3 team-size choice and an OK button,
 * which emits okClicked. open() loads the given routes and team size into the widgets and focuses
 * OK. routes() and teamSize() read the widgets back, so callers read them after okClicked. Ticking
 * or unticking a route moves the focus to OK.
 */
#include "windows/scoring/results_route_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rd {

ResultsRoutePanel::ResultsRoutePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelVysledky"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Results"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // Both tables have four entries indexed by route - 1, so kRouteCount must not exceed four.
    static const char* names[] = {"cbRed", "cbGreen", "cbBlue", "cbYellow"};
    static const char* captions[] = {"RED route", "GREEN route", "BLUE route", "YELLOW route"};
    for (int route = 1; route <= kRouteCount; ++route) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[route - 1]), this);
        box->setObjectName(QString::fromLatin1(names[route - 1]));
        m_routes[route - 1] = box;
        layout->addWidget(box);
        // A choice made, OK is next.
        connect(box, &QCheckBox::clicked, this, [this] { m_ok->setFocus(); });
    }
    // The radio buttons share this group box as parent, so checking one unchecks the other.
    m_sizes = new QGroupBox(this);
    m_sizes->setObjectName(QStringLiteral("rdgrPocetDoDr"));
    auto* sizes = new QVBoxLayout(m_sizes);
    m_two = new QRadioButton(QStringLiteral("2 Crews in team"), m_sizes);
    m_three = new QRadioButton(QStringLiteral("3 Crews in team"), m_sizes);
    sizes->addWidget(m_two);
    sizes->addWidget(m_three);
    layout->addWidget(m_sizes);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &ResultsRoutePanel::okClicked);
}

void ResultsRoutePanel::open(bool teams, const RouteChoice& routes, int teamSize)
{
    for (int route = 1; route <= kRouteCount; ++route)
        m_routes[route - 1]->setChecked(routes[std::size_t(route - 1)]);
    // The size buttons are still preset when disabled, so teamSize() reads a value even for
    // non-team results.
    m_sizes->setEnabled(teams);
    (teamSize == 3 ? m_three : m_two)->setChecked(true);
    show();
    raise();
    m_ok->setFocus();
}

RouteChoice ResultsRoutePanel::routes() const
{
    RouteChoice routes{};
    for (int route = 1; route <= kRouteCount; ++route)
        routes[std::size_t(route - 1)] = m_routes[route - 1]->isChecked();
    return routes;
}

int ResultsRoutePanel::teamSize() const
{
    // Only the three-crew button is read: with neither button checked the size is 2.
    return m_three->isChecked() ? 3 : 2;
}

} // namespace rd
