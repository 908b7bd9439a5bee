/*
 * Builds the fixture sample for a layout name. It picks the fixture rows, the layout, a title and,
 * for tables, the place field whose row count sets the band height. After the branch, every known
 * sample gets the common heading, the pCisEt variable and its rows. Row height is applied only
 * where a place field is set. An unknown name returns an empty Sample straight away, with no rows
 * and no setup.
 */
#include "fixtures.h"

#include "reports/layouts/layouts.h"

namespace fixtures {

using namespace rd::reports;

QStringList sampleNames()
{
    return {"frxJmena", "frxPorSt", "frxNP_Zero", "frxNP_Real", "frxTrat",    "frxBL",
            "frxVys_E", "frxVys",   "frxVysLnd",  "frxVysLnd2", "frxVysTeam", "frxChyby"};
}

Sample sample(const QString& name, int crews, layouts::CrewPainter crewPicture)
{
    namespace L = layouts;
    Sample s;
    QString title;
    // This is the default place field. Layouts printed one crew per page, and the course table,
    // clear it so that no row height is applied.
    QString placeField = "frUmist";
    if (name == "frxJmena") {
        s.rows = std::make_unique<MemoryRows>(competitors(crews));
        s.report = Report(L::frxJmena());
        title = "Competitor's list";
        placeField = "frPocetZav";
    } else if (name == "frxPorSt") {
        s.rows = std::make_unique<MemoryRows>(startingList());
        s.report = Report(L::frxPorSt());
        title = "Starting list:  1st route  (RED)";
        placeField = "frPorSt";
    } else if (name == "frxNP_Zero" || name == "frxNP_Real") {
        s.rows = std::make_unique<MemoryRows>(flightPlanCrews(crews));
        // Leg times are always on here. Tests that need them off rebuild the report from the
        // layout function.
        s.report = Report(name == "frxNP_Zero" ? L::frxNP_Zero(true) : L::frxNP_Real(true));
        s.report.setVariable("pJmLet", QString::fromUtf8("Letiště Jaroměř"));
        title = "Flight plan:  1st route  (RED)";
        placeField.clear();
    } else if (name == "frxTrat") {
        s.rows = std::make_unique<MemoryRows>(courseRows());
        s.report = Report(L::frxTrat());
        title = "Coordinates - the RED route (1).";
        placeField.clear();
    } else if (name == "frxBL") {
        s.rows = std::make_unique<MemoryRows>(debriefingCrews(crews));
        s.report = Report(L::frxBL(std::move(crewPicture)));
        title = "Debriefing form:  1st route  (RED)";
        placeField.clear();
    } else if (name == "frxVys_E") {
        s.rows = std::make_unique<MemoryRows>(routeResults(crews));
        s.report = Report(L::frxVys_E());
        title = "Preliminary results:  1st route (RED).";
    } else if (name == "frxVys" || name == "frxVysLnd" || name == "frxVysLnd2") {
        s.rows = std::make_unique<MemoryRows>(overallResults(crews));
        s.report = Report(name == "frxVys" ? L::frxVys() : L::frxVysLnd(name == "frxVysLnd2"));
        // GREEN flown first, RED second; BLUE and YELLOW not flown
        s.report.setVariable("pCisEtR", "2");
        s.report.setVariable("pCisEtG", "1");
        s.report.setVariable("pCisEtB", "0");
        s.report.setVariable("pCisEtY", "0");
        title = name == "frxVys" ? "Official results individuals." : "Official results: Landing.";
    } else if (name == "frxVysTeam") {
        s.rows = std::make_unique<MemoryRows>(teamResults());
        s.report = Report(L::frxVysTeam());
        title = "Official results: Team trophy.";
    } else if (name == "frxChyby") {
        s.rows = std::make_unique<MemoryRows>(penaltyCrews());
        s.report = Report(L::frxChyby());
        title = "Mistakes:  1st route  (RED)";
        placeField = "frPorSt";
    } else {
        // Unknown names return before the common setup, so s.rows stays null.
        return s;
    }
    fillCommonHeading(s.report, heading(title));
    s.report.setVariable("pCisEt", "1");
    // The report keeps only a raw pointer to s.rows, so the Sample must outlive every use of its
    // report.
    s.report.setRows(s.rows.get());
    if (!placeField.isEmpty())
        applyRowHeight(s.report.layout(), s.rows->rowCount(), placeField);
    return s;
}

} // namespace fixtures
