// Logger files matched to crews by their names, beside what their headers say.
#include "evaluation/logger_match.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// The QFile closes when it leaves scope, so the bytes are on disk before the returned path is
// read.
QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// One B record. Header records are read only ahead of the first one, so each case puts its H
// records before it.
const QByteArray kFix = "B1000005000000N01500000EA0030000300\r\n";

} // namespace

// The cases expect the following: the UTF-8 pilot is trimmed and the Latin-1 name decoded. NKN and
// empty values count as no one, while a competition id of 0000 is kept. A file without H records,
// or an empty one, is Missing, and NUL bytes make a file Unreadable.
TEST(LoggerHeader, ReadsTheLongAndShortFormsOfAnySource)
{
    QTemporaryDir dir;
    const struct {
        QByteArray text;
        LoggerHeader::State state;
        const char *pilot, *copilot, *cid, *gid;
    } cases[] = {
        {"AXXX\r\nHFPLTPILOTINCHARGE: Jan Nov\xc3\xa1k \r\nHFCM2CREW2:Petr Svoboda\r\nHFCIDCOMPETITIONID:07\r\n"
         "HFGIDGLIDERID:OK-ABC\r\n" + kFix,
         LoggerHeader::State::Read, "Jan Novák", "Petr Svoboda", "07", "OK-ABC"},
        // Short records without colons, other sources, Latin-1 text.
        {"HPPLTM\xfcller Hans\nHOCID7\nHFGIDD-EFGH\n" + kFix, LoggerHeader::State::Read, "Müller Hans", "", "7",
         "D-EFGH"},
        // Placeholders are no one; what follows the first fix is no header.
        {"HFPLTPILOT:NKN\r\nHFGIDGLIDERID:\r\nHFCIDCOMPETITIONID:0000\r\n" + kFix + "HFPLTPILOT:Late\r\n",
         LoggerHeader::State::Read, "", "", "0000", ""},
        {"AXXX\r\n" + kFix, LoggerHeader::State::Missing, "", "", "", ""},
        {"", LoggerHeader::State::Missing, "", "", "", ""},
        {QByteArray("HFPLT\0\0\0", 8), LoggerHeader::State::Unreadable, "", "", "", ""},
    };
    // n gives each case its own file name, 0.igc, 1.igc and so on.
    int n = 0;
    for (const auto& c : cases) {
        const LoggerHeader h = readLoggerHeader(written(dir, QStringLiteral("%1.igc").arg(n++), c.text));
        EXPECT_EQ(h.state, c.state) << c.text.constData();
        EXPECT_EQ(h.pilot, QString::fromUtf8(c.pilot));
        EXPECT_EQ(h.copilot, QString::fromUtf8(c.copilot));
        EXPECT_EQ(h.competitionId, QString::fromUtf8(c.cid));
        EXPECT_EQ(h.gliderId, QString::fromUtf8(c.gid));
    }
    // A file that does not exist is Unreadable with a problem text, unlike an empty file, which is
    // only Missing.
    const LoggerHeader missing = readLoggerHeader(dir.filePath(QStringLiteral("absent.gac")));
    EXPECT_EQ(missing.state, LoggerHeader::State::Unreadable);
    EXPECT_FALSE(missing.problem.isEmpty());
}

// The cases show names matching whatever their order and accents are ("Jan Novak" to "Novák Jan",
// "Hans Mueller" to "Müller Hans"). Registrations match whatever their case and hyphens are
// ("okxyz" to "OK-XYZ"). A competition id alone, as in "05 c", counts as naming nobody.
TEST(LoggerMatch, EachFileGoesByItsNameWithWhatItsHeaderSays)
{
    QTemporaryDir dir;
    // The crew numbered 0 is still searched when a header is judged, which is how "03 b" is found
    // to name another crew.
    const std::vector<CrewIdentity> crews{
        {3, QStringLiteral("Novák Jan / Svoboda Petr"), QStringLiteral("OK-ABC")},
        {5, QStringLiteral("Müller Hans"), QStringLiteral("D-EFGH")},
        {0, QStringLiteral("Dvořák Karel"), QStringLiteral("OK-XYZ")}, // in the competition, not on the route
    };
    const struct {
        const char* name;
        QByteArray text;
        LoggerMatch::Header says;
        const char* crew;
        const char* note;
    } cases[] = {
        {"03 a.gac", "HFPLTPILOT:Jan Novak\r\n" + kFix, LoggerMatch::Header::ThisCrew, "3 Novák Jan / Svoboda Petr",
         "header names this crew"},
        {"05 a.gac", "HFPLTPILOT:Hans Mueller\r\n" + kFix, LoggerMatch::Header::ThisCrew, "5 Müller Hans",
         "header names this crew"},
        {"05 b.gac", "HFCM2CREW2:Petr Svoboda\r\n" + kFix, LoggerMatch::Header::OtherCrew, "5 Müller Hans",
         "header names another crew: 3 Novák Jan / Svoboda Petr"},
        {"03 b.igc", "HFGIDGLIDERID:okxyz\r\n" + kFix, LoggerMatch::Header::OtherCrew, "3 Novák Jan / Svoboda Petr",
         "header names another crew: Dvořák Karel"},
        {"03 c.igc", "HFPLTPILOT:Yesterday Pilot\r\n" + kFix, LoggerMatch::Header::Stranger,
         "3 Novák Jan / Svoboda Petr", "header names no crew of this competition"},
        {"05 c.igc", "HFPLTPILOT:\r\nHFCIDCOMPETITIONID:5\r\n" + kFix, LoggerMatch::Header::Nobody,
         "5 Müller Hans", "header names nobody"},
        {"05 d.igc", kFix, LoggerMatch::Header::None, "5 Müller Hans", "matched by the file name only"},
        {"09 e.igc", "HFPLTPILOT:Jan Novak\r\n" + kFix, LoggerMatch::Header::OtherCrew, "9: no crew of the route",
         "header names another crew: 3 Novák Jan / Svoboda Petr"},
        {"pilot.igc", kFix, LoggerMatch::Header::None, "no starting number in the name",
         "matched by the file name only"},
    };
    // Each file is matched alone, so no case can clash with another. marked() must be true exactly
    // when the header names another crew.
    for (const auto& c : cases) {
        const QString file = written(dir, QString::fromUtf8(c.name), c.text);
        const std::vector<LoggerMatch> m = matchLoggerFiles({file}, crews);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].says, c.says) << c.name;
        EXPECT_EQ(m[0].marked(), c.says == LoggerMatch::Header::OtherCrew) << c.name;
        // For "09 e" the file name gives crew 9, which is not on the route, yet its header is
        // still compared and names crew 3.
        EXPECT_EQ(crewText(m[0]), QString::fromUtf8(c.crew)) << c.name;
        EXPECT_EQ(matchNote(m[0]), QString::fromUtf8(c.note)) << c.name;
        EXPECT_TRUE(matchConflicts(m).isEmpty());
    }
}

TEST(LoggerMatch, TwoFilesOfOneCrewAreRefusedUntilOneIsLeftOut)
{
    QTemporaryDir dir;
    const std::vector<CrewIdentity> crews{{7, QStringLiteral("Crew Seven"), {}}, {8, QStringLiteral("Eight"), {}}};
    const QString a = written(dir, QStringLiteral("07 a.gac"), kFix);
    // "7_b" and "07 a" both yield starting number 7: leading zeros and the separator after the
    // digits make no difference.
    const QString b = written(dir, QStringLiteral("7_b.igc"), "HFPLTPILOT:Crew Seven\r\n" + kFix);
    const QString c = written(dir, QStringLiteral("08.gac"), kFix);
    // The map pairs a stored file with the path the user chose, and shown takes only its file
    // name, "07 a.gpx".
    std::vector<LoggerMatch> m = matchLoggerFiles({a, b, c}, crews, {{a, QStringLiteral("/x/07 a.gpx")}});
    EXPECT_EQ(m[0].shown, QStringLiteral("07 a.gpx")) << "a converted file is named as the user gave it";
    ASSERT_EQ(matchConflicts(m),
              QStringList{QStringLiteral("The logger files 07 a.gpx and 7_b.igc give the same crew 7 Crew Seven: "
                                         "leave out all but one, or rename one for its own crew's starting number.")});
    EXPECT_TRUE(m[0].conflicting() && m[1].conflicting() && !m[2].conflicting());
    // Each line starts with "! " for a file in conflict or two spaces otherwise. Then come the
    // shown name, the crew, what the header says and the note.
    const QStringList lines = matchLines(m);
    EXPECT_EQ(lines[1], QStringLiteral("! 7_b.igc -> 7 Crew Seven | pilot Crew Seven | header names this crew; crew "
                                       "also claimed by 07 a.gpx"));
    EXPECT_EQ(lines[2], QStringLiteral("  08.gac -> 8 Eight | no header | matched by the file name only"));

    m[0].leftOut = true;
    // updateSharing recomputes the sharing state after leftOut changes. Only then do
    // matchConflicts and matchNote reflect that crew 7 has one file left.
    updateSharing(m);
    EXPECT_TRUE(matchConflicts(m).isEmpty());
    EXPECT_EQ(matchNote(m[0]), QStringLiteral("left out; matched by the file name only"));
}
