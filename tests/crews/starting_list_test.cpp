// The automatic and manual starting lists over small competitions whose
// times can be followed by hand.
#include "crews/starting_list.h"

#include "crews/route_tables.h"
#include "crews_fixture.h"

using namespace rd;

namespace {

// setWind adds one record of route 1 per tuple of group, first take-off and leader's number.
// wind() reads the records back in the order windRowsOf gives.
class StartingList : public CrewsFixture {
public:
    // Group 1's record with the first take-off; other groups as given.
    void setWind(const std::vector<std::tuple<int, double, int>>& groups)
    {
        for (const auto& [group, takeOff, leader] : groups) {
            const int row = c.vitr.insertRow().row;
            c.vitr.setComputed(row, cdsVitr::CisEt, 1);
            c.vitr.setComputed(row, cdsVitr::Skp, group);
            c.vitr.setComputed(row, cdsVitr::CasStSkp, takeOff);
            c.vitr.setComputed(row, cdsVitr::CisVed, leader);
        }
    }
    bool automatic(const GroupCorrectionDialog& correct = {})
    {
        return calculateAutomaticStartingList(c, 1, dialogs, correct);
    }
    // clear empties both tables, so each case in a loop starts from no crews and no wind records.
    void clear()
    {
        while (c.jm.rowCount() > 0)
            c.jm.deleteRow(0);
        while (c.vitr.rowCount() > 0)
            c.vitr.deleteRow(0);
    }
    std::vector<WindRecord> wind() const
    {
        std::vector<WindRecord> out;
        for (int row : windRowsOf(c, 1))
            out.push_back(c.vitr[row]);
        return out;
    }
    // expectCrew reads the first slot of the crew's per-route fields, which is route 1, the only
    // route these tests calculate.
    void expectCrew(int row, int number, double takeOff, int group)
    {
        EXPECT_EQ(crew(row).PorStN[0], number) << crew(row).Jmeno.toStdString();
        EXPECT_EQ(formatHms(crew(row).CasStN[0]), formatHms(takeOff)) << crew(row).Jmeno.toStdString();
        EXPECT_EQ(crew(row).SkupN[0], group) << crew(row).Jmeno.toStdString();
    }
};

} // namespace

TEST_F(StartingList, FasterCrewsFirstOneIntervalApartInOneGroup)
{
    const int slow = addCrew("Slow", "OK-C", 90);
    const int fast = addCrew("Fast", "OK-A", 120);
    const int middle = addCrew("Middle", "OK-B", 100);
    addRouteOfLegs(1, {{59.0, 90}}); // 60 NM
    setWind({{1, hm(10, 0), 1}, {2, hm(11, 0), 4}});
    ASSERT_TRUE(automatic());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    // Three crews on different aircraft are ordered by airspeed (120, 100, then 90) and spaced two
    // minutes apart from the group's 10:00. The group 2 record given beforehand does not survive,
    // because no aircraft is shared.
    expectCrew(fast, 1, hm(10, 0), 1);
    expectCrew(middle, 2, hm(10, 2), 1);
    expectCrew(slow, 3, hm(10, 4), 1);
    ASSERT_EQ(wind().size(), 1u); // no shared aircraft: one group
    EXPECT_EQ(c.settings.GDelkaTr[0], 60);
    // A new starting list leaves route 1's timetable stale, so it must be computed again before
    // use.
    EXPECT_TRUE(c.isStale(Stale::Timetable, 1));
}

TEST_F(StartingList, SharedAircraftGetsGroupsAndAFasterCrewDoesNotOvertake)
{
    const int first = addCrew("A", "OK-X", 90);
    const int second = addCrew("B", "OK-X", 90);
    const int single = addCrew("S", "OK-S", 140);
    addRouteOfLegs(1, {{59.0, 90}});
    setWind({{1, hm(10, 0), 1}});
    std::vector<QString> shown;
    int groupsShown = 0;
    // The correction callback receives the rows of the shared-aircraft uses and the number of
    // groups. Returning true accepts the groups as proposed.
    ASSERT_TRUE(automatic([&](Competition& comp, const std::vector<int>& rows, int groups) {
        for (int row : rows)
            shown.push_back(comp.porSt[row].Jmeno);
        groupsShown = groups;
        return true;
    }));
    EXPECT_EQ(shown, (std::vector<QString>{"B", "A"})); // by registration, then group
    EXPECT_EQ(groupsShown, 3);
    // B (second use) leads; S, 25.7 min over the route against B's 40, waits
    // until it finishes after B; A waits for the aircraft: B's flight, time
    // after FP (20), technical time (40) and one interval.
    expectCrew(second, 1, hm(10, 0), 1);
    expectCrew(single, 2, hm(10, 16), 2);
    expectCrew(first, 3, hm(11, 44), 3);
    const auto w = wind();
    // Three groups give three wind records. The new ones take their group's first take-off and
    // leader, so w[1] holds S's 10:16 and leader 2.
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(formatHms(w[1].CasStSkp), formatHms(hm(10, 16)));
    EXPECT_EQ(w[1].CisVed, 2);
    EXPECT_EQ(w[2].CisVed, 3);
    EXPECT_EQ(w[2].Smer, 0); // entered afterwards in the Wind window
}

TEST_F(StartingList, GroupCorrectionIsKeptWithinTheGroups)
{
    // Three uses of OK-X and a single crew: groups 4, 3, 1 and 2.
    addCrew("A", "OK-X", 90);
    const int b = addCrew("B", "OK-X", 90);
    addCrew("C", "OK-X", 90);
    addCrew("S", "OK-S", 100);
    addRouteOfLegs(1, {{9.0, 90}});
    setWind({{1, hm(10, 0), 1}});
    // correcting wraps a list of corrections into a GroupCorrectionDialog, so each call goes
    // through applyGroupCorrections with different input.
    const auto correcting = [&](std::vector<GroupCorrection> corrections) {
        return [this, corrections](Competition& comp, const std::vector<int>& rows, int groups) {
            return applyGroupCorrections(comp, rows, groups, corrections, dialogs);
        };
    };
    // Moving S is refused because OK-S is used once. Moving B to group 5 is refused because only
    // four groups exist. After either refusal B still has number 0, so a refused correction stores
    // nothing.
    EXPECT_FALSE(automatic(correcting({{"S", "OK-S", 1}}))); // not a shared aircraft
    EXPECT_FALSE(automatic(correcting({{"B", "OK-X", 5}}))); // beyond the groups
    EXPECT_EQ(crew(b).PorStN[0], 0);                         // nothing stored
    // B moves from group 3 to group 4, which leaves group 3 without any crew.
    ASSERT_TRUE(automatic(correcting({{"B", "OK-X", 4}})));
    EXPECT_EQ(crew(b).SkupN[0], 4);
    // Group 3 is left empty: its record gets no leader.
    const auto w = wind();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2].CisVed, 0);
    EXPECT_GT(w[3].CisVed, 0);
}

TEST_F(StartingList, SecondUseWaitsUntilStrictlyAfterTheAircraftIsFree)
{
    // A route without timed legs still keeps the uses of an aircraft apart.
    addCourse(1, {{1, 0, "T/O"}, {1, 0, "T/O"}, {2, 0, "SP"}});
    // The course holds only take-off and SP rows, and GCasDoLND is 0. The expected times therefore
    // depend only on the interval and the technical time.
    c.settings.GCasDoLND[0] = 0;
    struct Case {
        int technicalMinutes;
        double secondTakeOff;
    };
    // With technical time 0, the aircraft is free at 10:02, exactly on the next interval slot, so
    // the second use takes off then. With 1 minute it is free at 10:03, between slots, so the
    // second use moves to 10:04.
    for (const Case& k : {Case{0, hm(10, 2)}, Case{1, hm(10, 4)}}) {
        clear();
        addCrew("A", "OK-X", 100);
        const int second = addCrew("B", "OK-X", 100);
        c.settings.GCasNavic[0] = k.technicalMinutes * kOneMinute;
        setWind({{1, hm(10, 0), 1}});
        ASSERT_TRUE(automatic());
        // Free at 10:00 + interval + technical time: at it exactly is not moved.
        EXPECT_EQ(formatHms(crew(0).CasStN[0]), formatHms(k.secondTakeOff)) << k.technicalMinutes;
        // B holds number 1 in both cases, so row 0 (A) is the second use whose take-off is checked
        // above.
        EXPECT_EQ(crew(second).PorStN[0], 1);
    }
}

TEST_F(StartingList, RouteLengthRoundsEveryLegUp)
{
    addCrew("A", "OK-A", 100);
    addRouteOfLegs(1, {{10.2, 90}, {5.0, 90}});
    setWind({{1, hm(10, 0), 1}});
    ASSERT_TRUE(automatic());
    EXPECT_EQ(c.settings.GDelkaTr[0], 17);
}

TEST_F(StartingList, WhatCannotBeComputedIsRefusedAndNothingChanges)
{
    struct Case {
        const char* what;
        std::function<void(StartingList&)> prepare;
        const char* message;
    };
    // Each case breaks one input of an otherwise valid competition: A at 100 and Z at 80 in one
    // group at 10:00. It then expects exactly one message naming the problem.
    const Case cases[] = {
        {"no TAS",
         [](StartingList& t) {
             t.c.jm.setComputed(0, cdsJm::PVR, 0);
             t.c.jm.setComputed(1, cdsJm::PVR, 0);
         },
         "No crew has a true airspeed"},
        {"interval 0", [](StartingList& t) { t.c.settings.GIntSt[0] = 0; }, "interval between competitors"},
        {"no registrations",
         [](StartingList& t) {
             // Row 0's registration is cleared and a crew without one is added, so two crews lack
             // a registration.
             t.c.jm.setComputed(0, cdsJm::Imatr, QString());
             t.addCrew("Other", "", 100);
         },
         "no aircraft registration"},
        {"same crew twice", [](StartingList& t) { t.addCrew("A", "OK-A", 90); }, "same name and registration"},
        {"past midnight",
         [](StartingList& t) {
             // A 23:58 first take-off with three crews two minutes apart would run 23:58, 0:00,
             // 0:02, crossing midnight.
             t.c.vitr.setComputed(0, cdsVitr::CasStSkp, hm(23, 58));
             t.addCrew("B", "OK-B", 90);
         },
         "after midnight"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clear();
        // The interval is set again in every case because the "interval 0" case leaves it at 0.
        c.settings.GIntSt[0] = 2 * kOneMinute;
        addCrew("A", "OK-A", 100);
        addCrew("Z", "OK-Z", 80);
        setWind({{1, hm(10, 0), 1}});
        k.prepare(*this);
        dialogs.messages.clear();
        EXPECT_FALSE(automatic());
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().front().contains(QLatin1String(k.message)))
            << dialogs.texts().front().toStdString();
        // Every crew's first number slot stays 0, showing that a refused calculation writes no
        // partial list.
        for (const CrewRecord& r : c.jm.rows())
            EXPECT_EQ(r.PorStN[0], 0);
    }
}

TEST_F(StartingList, ManualListFollowsTheLeadersOfTheGroups)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<int, double, int>> groups; // group, first take-off, leader
        std::vector<int> numbers;
        std::vector<std::pair<double, int>> expected; // take-off, group per crew
        bool warned;
    };
    // A crew's number decides its group. From a leader's number on, crews join that leader's group
    // and follow its first take-off two minutes apart. When the last group's leader 4 is missing,
    // crews 5 and 6 simply continue group 1 at 10:06 and 10:08.
    const Case cases[] = {
        {"one group",
         {{1, hm(10, 0), 1}},
         {1, 2, 3, 4},
         {{hm(10, 0), 1}, {hm(10, 2), 1}, {hm(10, 4), 1}, {hm(10, 6), 1}},
         false},
        {"two groups",
         {{1, hm(10, 0), 1}, {2, hm(11, 0), 4}},
         {1, 2, 3, 4, 5, 6},
         {{hm(10, 0), 1}, {hm(10, 2), 1}, {hm(10, 4), 1}, {hm(11, 0), 2}, {hm(11, 2), 2}, {hm(11, 4), 2}},
         false},
        {"leader missing on the last group",
         {{1, hm(10, 0), 1}, {2, hm(11, 0), 4}},
         {1, 2, 3, 5, 6},
         {{hm(10, 0), 1}, {hm(10, 2), 1}, {hm(10, 4), 1}, {hm(10, 6), 1}, {hm(10, 8), 1}},
         false},
        {"leader missing before the last group",
         {{1, hm(10, 0), 1}, {2, hm(11, 0), 4}, {3, hm(12, 0), 7}},
         {1, 2, 3, 5, 6, 7, 8},
         {{hm(10, 0), 1}, {hm(10, 2), 1}, {hm(10, 4), 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clear();
        for (std::size_t n = 0; n < k.numbers.size(); ++n) {
            const int row = addCrew(QStringLiteral("Crew %1").arg(k.numbers[n]), QStringLiteral("OK-%1").arg(n), 100);
            c.jm.setComputed(row, cdsJm::PorStN(1), k.numbers[n]);
            // Each crew starts with a hand-set 8:00 take-off. A crew expected at 0 therefore
            // proves the calculation cleared the value rather than skipped the crew.
            c.jm.setComputed(row, cdsJm::CasStN(1), hm(8, 0)); // cleared by the calculation
        }
        setWind(k.groups);
        dialogs.messages.clear();
        ASSERT_TRUE(calculateManualStartingList(c, 1, dialogs));
        for (std::size_t n = 0; n < k.numbers.size(); ++n) {
            EXPECT_EQ(formatHms(crew(int(n)).CasStN[0]), formatHms(k.expected[n].first)) << n;
            EXPECT_EQ(crew(int(n)).SkupN[0], k.expected[n].second) << n;
        }
        // Only the case whose missing leader sits before another group's leader warns. There,
        // crews 5 to 8 end with take-off 0 and group 0.
        EXPECT_EQ(!dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty(), k.warned);
    }
}
