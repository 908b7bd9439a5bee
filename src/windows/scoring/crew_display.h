#pragma once

#include "data/records.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace rd {

// A read-only field of the crew being entered, in the route's colour
// (white text, black on yellow) so the judge sees which route is open.
QLineEdit* routeColouredDisplay(int route, QWidget* parent);

// The crew being entered: five read-only fields in the route's colour,
// captioned, in the order a window lists them.
class CrewHeader : public QWidget {
    Q_OBJECT
public:
    enum class Column { StartNo, Name, Team, Type, Registration };
    CrewHeader(int route, std::vector<Column> columns, QWidget* parent = nullptr);

    void showCrew(const RouteCrewRecord& crew);
    QLineEdit* field(int i) const { return m_fields.at(std::size_t(i)); }

private:
    std::vector<Column> m_columns;
    std::vector<QLineEdit*> m_fields;
};

// A read-only value that only the window's rules change (a penalty derived
// from a tick or a letter).
QLineEdit* valueDisplay(QWidget* parent);

// First, prior, next and last crew, as the table navigators of the windows.
class CrewNavigator : public QWidget {
    Q_OBJECT
public:
    explicit CrewNavigator(QWidget* parent = nullptr);

    QToolButton* nextButton() const { return m_next; }
    bool owns(const QWidget* widget) const;

    // Wires the four buttons to `show`, kept within the crews there are;
    // nothing happens without crews.
    void steer(QObject* receiver, std::function<int()> current, std::function<int()> count,
               std::function<void(int)> show);

signals:
    void first();
    void prior();
    void next();
    void last();

private:
    QToolButton* m_next = nullptr;
    std::vector<QToolButton*> m_buttons;
};

} // namespace rd
