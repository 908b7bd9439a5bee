// Competition days: the office's edits in random order on a scored
// competition, each step's route results against a competition rebuilt
// from the same inputs, the judges' entries kept, the competition opening.
// The longer run is bench/competition_days/run.sh.
#include "e2e/competition_days.h"
#include "support/gtest_qt.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using days::Kind;
using days::Step;

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "e2e_days_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

const QString kBin = QStringLiteral(RALLYDESK_BIN_DIR);

Step saveCutShort(Step inner)
{
    Step s{Kind::InterruptedSave};
    s.inner = std::make_shared<Step>(inner);
    return s;
}

} // namespace

// The harness itself: the day as built, judges' entries and all, equals its
// rebuild, and the edits that leave the crews alone keep it so.
TEST(CompetitionDays, EditsThatLeaveTheCrewsAloneMatchTheRebuild)
{
    ensureApplication();
    QTemporaryDir work;
    const QString failure = days::runSteps(work.path(), kBin,
                                           {
                                               {Kind::Entry, 5, 0, 7},
                                               {Kind::Entry, 2, 2, 3},
                                               {Kind::Wind, 240, 15},
                                               {Kind::Entry, 6, 3, 4},
                                               {Kind::Reopen},
                                           });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// One short sequence for each fault of the day's edits, named by the step
// that shows it.
TEST(CompetitionDays, EachEditOfTheDayMatchesTheRebuild)
{
    ensureApplication();
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"renumbered crew", {{Kind::Renumber, 2, 11}}},
        {"renumbered, loggers read again", {{Kind::Renumber, 2, 11}, {Kind::ReadAgain, 0}}},
        {"two numbers swapped", {{Kind::Swap, 1, 3}}},
        {"withdrawn from the route", {{Kind::Withdraw, 5}}},
        {"late crew added", {{Kind::Add, 9}}},
        {"crew deleted", {{Kind::Delete, 6}}},
        {"name corrected", {{Kind::Rename, 3}}},
        {"hand-over at the deadline, logger read again", {{Kind::ReadAgain, 3}}},
        {"circling corrected, logger read again", {{Kind::ReadAgain, 1}}},
        {"course point moved", {{Kind::MovePoint, 3, 90}}},
        {"wind changed in a save cut short", {saveCutShort({Kind::Wind, 90, 10})}},
    };
    for (const auto& test : cases) {
        QTemporaryDir work;
        const QString failure = days::runSteps(work.path(), kBin, test.steps);
        EXPECT_TRUE(failure.isEmpty()) << test.name << ": " << failure.toStdString();
    }
}

// Random sequences from fixed seeds; bench/competition_days runs many more.
TEST(CompetitionDays, RandomEditSequencesMatchTheRebuild)
{
    ensureApplication();
    for (unsigned seed : {1u, 2u}) {
        QTemporaryDir work;
        QString report;
        const int steps = 10;
        EXPECT_EQ(days::runSequence(work.path(), kBin, seed, steps, &report), steps) << report.toStdString();
    }
}
