// A grid's column header tells what its field holds, whatever caption the
// window gives the column.
#include "windows/crews/competitors_window.h"
#include "windows/crews/wind_window.h"

#include "crews_fixture.h"
#include "data/schemas.h"
#include "models/table_model.h"

#include "qt_app.h"

#include <functional>
#include <memory>

using namespace rd;

namespace {

// Grids come from real windows over the fixture's data, so the headers checked are the ones the
// user sees.
class GridHeaders : public CrewsFixture {
public:
    // Runs once before any test of the suite, so the Qt application exists before the first window
    // is built.
    static void SetUpTestSuite() { testApplication(); }
    WindowGeometry geometry;
};

} // namespace

TEST_F(GridHeaders, AColumnsTooltipIsItsFieldsDescription)
{
    addCrew("Abel", "OK-A", 100);
    CompetitorsWindow competitors(c, dialogs, geometry);
    WindWindow wind(c, dialogs, 1);
    struct Grid {
        const char* name;
        TableModel* model;
        const FieldDef& captioned; // a field whose caption is not its description
    };
    const Grid grids[] = {
        {"competitors", competitors.model(), crewSchema().def(&cdsJm::PVR)},
        {"wind", wind.model(), windSchema().def(&cdsVitr::Smer)},
    };
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.name);
        // Without this, a grid with no columns would pass the loop below without checking
        // anything.
        ASSERT_GT(g.model->columnCount(), 0);
        for (int column = 0; column < g.model->columnCount(); ++column) {
            const QString tip = g.model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
            EXPECT_FALSE(tip.isEmpty()) << column;
            EXPECT_EQ(tip, g.model->fieldOf(column).description) << column;
        }
        // A field whose caption differs from its description tells a tooltip taken from the
        // description apart from one copied off the caption; a negative column means the field is
        // missing from the grid and stops the test.
        const int column = g.model->columnOfField(g.captioned.id);
        ASSERT_GE(column, 0);
        EXPECT_EQ(g.model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), g.captioned.description);
        EXPECT_NE(g.model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), g.captioned.description);
        // Rows and columns outside the grid have none.
        EXPECT_FALSE(g.model->headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
        // columnCount() is one past the last column, the nearest index outside the grid.
        EXPECT_FALSE(g.model->headerData(g.model->columnCount(), Qt::Horizontal, Qt::ToolTipRole).isValid());
    }
}
