/*
 * A framed panel with three category radio buttons and an OK button. open checks the given
 * category and puts focus on OK, and clicking any choice also moves focus to OK. OK only emits
 * okClicked, leaving the caller to read category(). Each widget gets an object name, so it can be
 * found by that name.
 */
#include "windows/scoring/category_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rd {

CategoryPanel::CategoryPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("panelDv"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Category"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // Each member pointer is paired with its caption, and names[] must follow the same order.
    const std::pair<QRadioButton**, const char*> buttons[] = {
        {&m_unlimited, "Unlimited"}, {&m_lowTime, "Low Time Crew"}, {&m_together, "Together"}};
    static const char* names[] = {"rdbUnl", "rdbAdv", "rdbAll"};
    int i = 0;
    // The radio buttons share one parent, so Qt makes them exclusive of each other.
    for (const auto& [button, caption] : buttons) {
        *button = new QRadioButton(QString::fromLatin1(caption), this);
        (*button)->setObjectName(QString::fromLatin1(names[i++]));
        layout->addWidget(*button);
        // A choice made, OK is next.
        connect(*button, &QRadioButton::clicked, this, [this] { m_ok->setFocus(); });
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOKDvoji"));
    layout->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &CategoryPanel::okClicked);
}

void CategoryPanel::open(ResultCategory category)
{
    button(category)->setChecked(true);
    show();
    raise();
    m_ok->setFocus();
}

ResultCategory CategoryPanel::category() const
{
    if (m_unlimited->isChecked())
        return ResultCategory::Unlimited;
    if (m_lowTime->isChecked())
        return ResultCategory::LowTimeCrew;
    // Together is returned whenever neither of the other two is checked, including when no button
    // is checked.
    return ResultCategory::Together;
}

QRadioButton* CategoryPanel::button(ResultCategory category) const
{
    switch (category) {
    case ResultCategory::Unlimited: return m_unlimited;
    case ResultCategory::LowTimeCrew: return m_lowTime;
    // Together breaks out to the final return, so every path returns a button.
    case ResultCategory::Together: break;
    }
    return m_together;
}

} // namespace rd
