/*
 * Builds the read-only fields and the four-button crew navigator of the scoring windows. The
 * fields take no focus, so tabbing skips them. The navigator turns each button's click into one of
 * its own signals and passes focus given to it on to the next-crew button.
 */
#include "scoring/windows/crew_display.h"

#include "data/routes.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace rd {

QLineEdit* routeColouredDisplay(int route, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    // A route number outside 1..kRouteCount takes the colour of the nearer end of that range. Only
    // colour 4 gets black text; every other colour gets white.
    const int colour = std::clamp(route, 1, kRouteCount);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
            .arg(routeColourName(colour), colour == 4 ? QStringLiteral("black") : QStringLiteral("white")));
    return field;
}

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
    // Each button forwards its click to the CrewNavigator signal passed in. It is also recorded in
    // m_buttons, so owns() can recognise it.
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
    m_next = button(QStringLiteral(">"), QStringLiteral("Next crew"), &CrewNavigator::next);
    button(QStringLiteral(">|"), QStringLiteral("Last crew"), &CrewNavigator::last);
    layout->addStretch();
    setFocusProxy(m_next);
}

// True for the navigator itself or for one of the buttons made in the constructor. A null widget
// matches neither.
bool CrewNavigator::owns(const QWidget* widget) const
{
    return widget == this || std::find(m_buttons.begin(), m_buttons.end(), widget) != m_buttons.end();
}

} // namespace rd
