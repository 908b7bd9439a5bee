#include "evaluation/leg_file.h"

#include "support/gtest_qt.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A route of `count` rows: T/O, T/O, SP, TPs, FP, LND, LND.
void route(Competition& c, int count)
{
    for (int k = 0; k < count; ++k) {
        CourseRecord r;
        r.CisEt = 2;
        r.CisMi = qint16(k < 2 ? 1 : k == 2 ? 2 : k >= count - 2 ? 8 : k == count - 3 ? 5 : 4);
        r.CisUs = qint16(k < 3 ? 0 : k - 2);
        r.DelkaUs = 99;
        r.TUZ = 99;
        ImportingCourse importing(c);
        c.trat.assign(c.trat.insertRow().row, r);
    }
}

} // namespace

TEST(LegFile, LinesGoToTheRowsWhereTheLegsEnd)
{
    Competition c;
    c.settings.GCisEt = 2;
    route(c, 8);
    ScriptedDialogs dialogs;
    EXPECT_TRUE(storeLegLines(c, 2, {"00.00,000,N", "05.25,007,N", "10.50,359,A", "99.99,180,N"}, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
    const double lengths[] = {0, 0, 0, 5.25, 10.5, 99.99, 0, 0};
    const int tracks[] = {0, 0, 0, 7, 359, 180, 0, 0};
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(c.trat[k].DelkaUs, lengths[k]) << k;
        EXPECT_EQ(c.trat[k].TUZ, tracks[k]) << k;
        EXPECT_DOUBLE_EQ(c.trat[k].DelkaUsOK, lengths[k]) << k;
    }
}

TEST(LegFile, BadLinesStopTheReadBack)
{
    const struct {
        QStringList lines;
        QString message;
    } cases[] = {
        {{"00.00,000,N", "05.25,007,N", "123.45,090,N", "01.00,001,N"},
         QStringLiteral("Entered route data are incorrect!\n     (Leg distance > 99 NM?)")},
        {{"00.00,000,N", "05.25,007,N", "1x.45,090,N", "01.00,001,N"},
         QStringLiteral("File 'GPS_ING.TXT' does not exist or this file is wrong.")},
        {{"00.00,000,N", "05.25,007,N"}, QStringLiteral("File 'GPS_ING.TXT' does not exist or this file is wrong.")},
    };
    for (const auto& k : cases) {
        Competition c;
        route(c, 8);
        ScriptedDialogs dialogs;
        EXPECT_FALSE(storeLegLines(c, 2, k.lines, dialogs));
        EXPECT_EQ(dialogs.texts(), QStringList{k.message});
        EXPECT_DOUBLE_EQ(c.trat[3].DelkaUs, 5.25);
        EXPECT_DOUBLE_EQ(c.trat[4].DelkaUs, 99) << "rows from the bad line on keep their values";
        EXPECT_DOUBLE_EQ(c.trat[7].DelkaUs, 99);
    }
}
