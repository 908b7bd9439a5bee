/*
 * Builds a framed panel with a title, an "X" button and one group box per route, each holding four
 * radio buttons numbered 1 to 4. A click on a button emits numberChosen with the group's route and
 * that button's number, and "X" emits closeClicked. setNumbers fills all four groups without
 * emitting anything, and number reads one group's choice back.
 */
#include "app/route_number_panel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace rd {

RouteNumberPanel::RouteNumberPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelCisEt"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Indexed by route minus one, so route 1 gets the first title and route 4 the last.
    static const char* titles[] = {"    RED   ", " GREEN ", "   BLUE   ", "YELLOW"};
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Route number"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* close = new QPushButton(QStringLiteral("X"), this);
    close->setFixedWidth(32);
    top->addWidget(title);
    top->addStretch();
    top->addWidget(close);
    layout->addLayout(top);
    auto* groups = new QHBoxLayout;
    for (int route = 1; route <= 4; ++route) {
        auto* box = new QGroupBox(QString::fromLatin1(titles[route - 1]), this);
        auto* items = new QVBoxLayout(box);
        // Parented to the box, so it is deleted with it, and it starts out exclusive, so only one
        // number per route can be checked.
        auto* group = new QButtonGroup(box);
        m_groups[route - 1] = group;
        for (int number = 1; number <= 4; ++number) {
            auto* item = new QRadioButton(QStringLiteral(" %1").arg(number), box);
            m_items[route - 1][number - 1] = item;
            // The button's id is its number, so checkedId and idClicked give the route number
            // directly, not a position.
            group->addButton(item, number);
            items->addWidget(item);
        }
        // route is captured by value, so each group reports its own route; the group's idClicked
        // carries only the number.
        connect(group, &QButtonGroup::idClicked, this, [this, route](int number) { emit numberChosen(route, number); });
        groups->addWidget(box);
    }
    layout->addLayout(groups);
    connect(close, &QPushButton::clicked, this, &RouteNumberPanel::closeClicked);
}

void RouteNumberPanel::setNumbers(const int numbers[4])
{
    for (int route = 0; route < 4; ++route) {
        const int number = numbers[route];
        QButtonGroup* group = m_groups[route];
        // Keeps the group's signals quiet while the buttons are reset; the blocker ends with each
        // loop pass.
        const QSignalBlocker blocker(group);
        // An exclusive group cannot uncheck its last button.
        group->setExclusive(false);
        // For example, number 3 checks only the third button; 0 or 5 matches none, so all four end
        // up unchecked.
        for (int item = 0; item < 4; ++item)
            m_items[route][item]->setChecked(item + 1 == number);
        group->setExclusive(true);
    }
}

int RouteNumberPanel::number(int route) const
{
    // checkedId is -1 when no button is checked, which maps to 0 here; route is taken as 1..4.
    const int id = m_groups[route - 1]->checkedId();
    return id > 0 ? id : 0;
}

} // namespace rd
