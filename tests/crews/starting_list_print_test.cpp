// Starting lists before the course is entered, and the print fields that a
// printed list reads.
#include "crews/starting_list.h"
#include "crews/starting_list_print.h"
#include "workflows/crew_workflows.h"

#include "crews_fixture.h"

using namespace rd;

namespace {

// Each test starts from two crews, Fast at 120 and Slow at 90, and one wind record of route 1:
// group 1, leader number 1, first take-off 10:00. No course is entered, so any list computed
// before addRouteOfLegs has no route to be checked against.
class StartingListPrint : public CrewsFixture {
public:
    void SetUp() override
    {
        CrewsFixture::SetUp();
        c.settings.GCisEt = 1;
        addCrew("Fast", "OK-A", 120);
        addCrew("Slow", "OK-B", 90);
        const int row = c.vitr.insertRow().row;
        c.vitr.setComputed(row, cdsVitr::CisEt, 1);
        c.vitr.setComputed(row, cdsVitr::Skp, 1);
        c.vitr.setComputed(row, cdsVitr::CisVed, 1);
        c.vitr.setComputed(row, cdsVitr::CasStSkp, hm(10, 0));
    }
    bool automatic()
    {
        // Both helpers build a fresh CourseContext over the shared state member with an empty
        // EvaluatorProgram, so each test sees the course check and the note as the workflow leaves
        // them.
        CourseContext context{c, dialogs, EvaluatorProgram{}, state};
        return computeAutomaticStartingList(context, 1, {});
    }
    bool manual()
    {
        CourseContext context{c, dialogs, EvaluatorProgram{}, state};
        return computeManualStartingList(context, 1);
    }
    QString note() const { return startingListCourseNote(c, 1); }

    CourseState state;
};

} // namespace

TEST_F(StartingListPrint, AutomaticListWithoutCourseSaysSoUntilCalculatedAgain)
{
    // Without a course the list is still computed. GDelkaTr stays 0, and the crews are spaced only
    // by the interval: the faster first at 10:00, the slower at 10:02.
    ASSERT_TRUE(automatic()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(c.settings.GDelkaTr[0], 0);
    EXPECT_EQ(formatHms(crew(0).CasStN[0]), "10:00:00");
    EXPECT_EQ(formatHms(crew(1).CasStN[0]), "10:02:00");
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information).size(), 1);
    EXPECT_TRUE(dialogs.texts().front().contains("The RED route has no course yet"))
        << dialogs.texts().front().toStdString();
    EXPECT_EQ(note(), "Computed without a course: overtaking and shared aircraft were not checked against a route.");

    // Entering the course makes the list stale.
    addRouteOfLegs(1, {{29.0, 90}, {29.0, 90}}); // 60 NM
    // The note is read from the competition each time, so entering the course changes it before
    // any recalculation.
    EXPECT_TRUE(note().contains("Calculate the list again")) << note().toStdString();

    dialogs.messages.clear();
    ASSERT_TRUE(automatic());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    // Recalculating with the course stores the 60 NM length and empties the note. Clearing the
    // messages beforehand lets the test prove that no information dialog came this time.
    EXPECT_EQ(c.settings.GDelkaTr[0], 60);
    EXPECT_TRUE(note().isEmpty());
}

TEST_F(StartingListPrint, ACourseThatIsThereMustPassItsCheck)
{
    addRouteOfLegs(1, {{29.0, 90}, {29.0, 90}}); // 60 NM
    // Copying point 0's position onto point 1 puts both at one place. The course is present but
    // fails its check, so the list is refused and no starting number is written.
    c.trat.setComputed(1, cdsTrat::Latit, c.trat[0].Latit);
    c.trat.setComputed(1, cdsTrat::Long, c.trat[0].Long);
    EXPECT_FALSE(automatic());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().contains("lie at one position")) << dialogs.texts().front().toStdString();
    EXPECT_EQ(crew(0).PorStN[0], 0);
}

TEST_F(StartingListPrint, ManualListNeverReadsTheCourse)
{
    ASSERT_TRUE(automatic());
    // Even a course that would fail its check does not matter to it.
    addCourse(1, {{4, 1, "TP"}});
    // The numbers are swapped by hand: Fast gets 2 and Slow gets 1. So Slow takes off at 10:00 and
    // Fast at 10:02, the opposite of the automatic order.
    c.jm.setComputed(0, cdsJm::PorStN(1), 2);
    c.jm.setComputed(1, cdsJm::PorStN(1), 1);
    dialogs.messages.clear();
    ASSERT_TRUE(manual());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(formatHms(crew(1).CasStN[0]), "10:00:00");
    EXPECT_EQ(formatHms(crew(0).CasStN[0]), "10:02:00");
    EXPECT_TRUE(note().isEmpty()) << "the list is now the manual one";
}

TEST_F(StartingListPrint, PrintFieldsOfCrewsWithAnAirspeedOnly)
{
    c.settings.GUkaz_2_Cat = true;
    // Each delivery is the take-off less one of these times. Row 0 gets 10:00 - 30 min = 9:30:00.
    // Row 1, marked Dvoji, gets 10:02 - 45 min = 9:17:00.
    c.settings.GCasNaPrip[0] = 30 * kOneMinute;
    c.settings.GCasNaPripB[0] = 45 * kOneMinute;
    c.jm.setComputed(1, cdsJm::Dvoji, true);
    // The reserve has airspeed 0 and a hand-set number 3. The print still has only 2 rows and the
    // reserve's PorSt stays 0, so it is left off the list.
    const int reserve = addCrew("Reserve", "OK-R", 0);
    c.jm.setComputed(reserve, cdsJm::PorStN(1), 3);
    ASSERT_TRUE(automatic());

    reports::PreparedReport printed = printedStartingList(c, 1);
    EXPECT_EQ(printed.rows->rowCount(), 2);
    ASSERT_NE(printed.report.layout().object("frCourseNote"), nullptr);
    const struct {
        int row, number;
        const char* takeOff;
        const char* delivery;
    } expected[] = {{0, 1, "10:00:00", "9:30:00"}, {1, 2, "10:02:00", "9:17:00"}};
    for (const auto& e : expected) {
        const CrewRecord& r = crew(e.row);
        EXPECT_EQ(r.PorSt, e.number);
        EXPECT_EQ(formatHms(r.CasSt), e.takeOff);
        EXPECT_EQ(formatHms(r.CasPrip), e.delivery);
        EXPECT_EQ(r.Skup, 1);
        EXPECT_TRUE(r.Vyb);
        EXPECT_EQ(r.ClrEt, "RED");
    }
    EXPECT_EQ(crew(reserve).PorSt, 0) << "a reserve holds no number on the list";
    EXPECT_EQ(crew(reserve).ClrEt, "");
    // Printing the same list again writes nothing.
    const quint64 revision = c.jm.revision();
    printedStartingList(c, 1).report.prepare();
    EXPECT_EQ(c.jm.revision(), revision);

    // With a course the print carries no note.
    addRouteOfLegs(1, {{29.0, 90}, {29.0, 90}}); // 60 NM
    ASSERT_TRUE(automatic());
    EXPECT_EQ(printedStartingList(c, 1).report.layout().object("frCourseNote"), nullptr);
}
