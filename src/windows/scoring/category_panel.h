#pragma once

#include "scoring/result_category.h"

#include <QFrame>

class QPushButton;
class QRadioButton;

namespace rd {

// panelDv: "Unlimited", "Low Time Crew" or "Together", and "OK".
class CategoryPanel : public QFrame {
    Q_OBJECT
public:
    explicit CategoryPanel(QWidget* parent);

    // Shows the panel with the last choice and focuses it.
    void open(ResultCategory category);
    ResultCategory category() const;
    QRadioButton* button(ResultCategory category) const;
    QPushButton* okButton() const { return m_ok; }

signals:
    void okClicked();

private:
    QRadioButton* m_unlimited = nullptr;
    QRadioButton* m_lowTime = nullptr;
    QRadioButton* m_together = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace rd
