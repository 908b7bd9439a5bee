/*
 * Checks the program's ini handling: every default when the file is missing, per-key fallback to
 * defaults for unusable values, and a write-and-read round trip. It also checks that writing to an
 * impossible place reports failure, and where programSettingsPath puts the file.
 * readProgramSettings takes the file path and the folder used when no usable last folder is
 * stored.
 */
#include "shell/program_settings.h"

#include "gtest_qt.h"

#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace rd;

TEST(ProgramSettings, MissingFileGivesEveryDefault)
{
    QTemporaryDir dir;
    const ProgramSettings s = readProgramSettings(dir.filePath("rallydesk.ini"), QStringLiteral("/home/u/"));
    EXPECT_EQ(s.lastDir, QStringLiteral("/home/u/"));
    // Seven window entries exist by default even though the file holds none.
    ASSERT_EQ(s.windows.size(), 7u);
    EXPECT_EQ(s.windows.at("JmenaDv").height, 641);
    EXPECT_EQ(s.windows.at("Trat").height, 635);
    EXPECT_EQ(s.windows.at("PorStSemi").height, 656);
    EXPECT_EQ(s.windows.at("GPX").height, 479);
    EXPECT_EQ(s.windows.at("GPX").width, 679);
    EXPECT_EQ(s.windows.at("BL").width, -1);
    EXPECT_EQ(s.csvSeparator, QChar(u','));
}

TEST(ProgramSettings, NonsenseKeysTakeTheirDefaultsAndGoodKeysAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rallydesk.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Keys join a window name and a letter: TratL is Trat's left, TratT its top, TratH its height,
    // GPXW GPX's width, NPL NP's left. Here TratT=15 and NPL=120 are read. abc, -5, 9999999, an
    // empty LastDir and a separator of tab each give their default, and the line without '=' does
    // not stop the read.
    file.write("[Obecne]\nLastDir=\nCsvSeparator=tab\n[Rozmery]\nTratL=abc\nTratT=15\nTratH=-5\nGPXW=9999999\nNPL="
               "120\ngarbage line\n");
    file.close();
    const ProgramSettings s = readProgramSettings(path, QStringLiteral("/root/"));
    // An empty LastDir yields the default folder passed in.
    EXPECT_EQ(s.lastDir, QStringLiteral("/root/"));
    EXPECT_EQ(s.windows.at("Trat").left, 0);
    EXPECT_EQ(s.windows.at("Trat").top, 15);
    EXPECT_EQ(s.windows.at("Trat").height, 635);
    EXPECT_EQ(s.windows.at("GPX").width, 679);
    EXPECT_EQ(s.windows.at("NP").left, 120);
    EXPECT_EQ(s.csvSeparator, QChar(u','));
}

TEST(ProgramSettings, WrittenValuesReadBackWithTheTrailingSlash)
{
    QTemporaryDir dir;
    // The sub folder does not exist yet, so the write has to create it.
    const QString path = dir.filePath("sub/rallydesk.ini");
    ProgramSettings s = ProgramSettings::defaults(QStringLiteral("/home/u/"));
    s.lastDir = QStringLiteral("/data/Rally 2026");
    // Braces fill left, top, height and width in that order, as the checks of left 10 and height
    // 700 show.
    s.window("PorStMan") = {10, 20, 700, -1};
    s.window("GPX").width = 800;
    s.csvSeparator = u';';
    ASSERT_TRUE(writeProgramSettings(path, s));
    const ProgramSettings back = readProgramSettings(path, QStringLiteral("/x/"));
    // The folder was stored without a trailing slash and comes back with one.
    EXPECT_EQ(back.lastDir, QStringLiteral("/data/Rally 2026/"));
    EXPECT_EQ(back.windows.at("PorStMan").left, 10);
    EXPECT_EQ(back.windows.at("PorStMan").height, 700);
    EXPECT_EQ(back.windows.at("GPX").width, 800);
    EXPECT_EQ(back.csvSeparator, QChar(u';'));
}

TEST(ProgramSettings, UnwritablePlaceIsReported)
{
    // /dev/null is not a folder, so nothing can be created under it and the write reports false.
    EXPECT_FALSE(writeProgramSettings(QStringLiteral("/dev/null/rallydesk.ini"), ProgramSettings::defaults("/")));
}

TEST(ProgramSettings, FileLivesBesideTheProgramUnlessThatIsReadOnly)
{
    QTemporaryDir program, config;
    EXPECT_EQ(programSettingsPath(program.path(), config.path()), program.filePath("rallydesk.ini"));
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // With the program folder read-only, the file moves to the config folder.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(programSettingsPath(program.path(), config.path()), config.filePath("rallydesk.ini"));
    // Write permission comes back so the temporary folder can be removed.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
