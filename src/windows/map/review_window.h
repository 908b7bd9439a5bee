#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "review/review_item.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace rd {

class MapPanel;

// "Review List": the chief judge's items of a route beside its map. Picking
// an item shows its crew's fixes around the moment, numbered; the judge
// confirms it, overrules it with a note or clears the mark, and the marks
// are stored through the logic as they are given.
class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    ReviewWindow(Competition& competition, int route, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~ReviewWindow() override;

    QTableWidget* grid() const { return m_grid; }
    MapPanel* mapPanel() const { return m_map; }
    QLabel* countLine() const { return m_count; }
    QPushButton* penaltiesButton() const { return m_penalties; }
    const std::vector<ReviewItem>& items() const { return m_items; }

    void confirmSelected();
    void overruleSelected();
    void clearSelected();
    // The review sheet of the route in the report preview.
    void printSheet();
    void selectItem(int index);

    // Opens the penalties window of the route at the item's crew; the
    // scoring windows set it, as they sit above this one.
    using PenaltiesOpener = std::function<void(Competition&, const ReviewItem&, UserDialogs&, QWidget*)>;
    static void setPenaltiesOpener(PenaltiesOpener opener);

private:
    void build();
    void reload();
    void itemPicked();
    QStringList selectedIds() const;
    std::vector<int> selectedRows() const;

    Competition& m_competition;
    int m_route;
    UserDialogs& m_dialogs;
    std::vector<ReviewItem> m_items;
    QTableWidget* m_grid = nullptr;
    MapPanel* m_map = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_penalties = nullptr;
};

} // namespace rd
