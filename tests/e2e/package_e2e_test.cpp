// The installation: `cmake --install` into a temporary root, then the
// installed command line works on a copy of the installed example with the
// user's folders pointed into that root. scripts/package.sh checks the .deb
// itself the same way.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A code of -1 means the process did not finish in time or did not exit normally.
struct Outcome {
    int code = -1;
    QString out;
};

// Standard error is merged into out, so the failure messages below also show what the program said
// there.
Outcome run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    Outcome result;
    // After 120 seconds the result is returned with code -1 and an empty out.
    if (!process.waitForFinished(120000))
        return result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAll());
    return result;
}

// Returns the paths of all files, hidden ones included, relative to dir and sorted. Two calls can
// then be compared as plain lists, as the last check does.
QStringList filesUnder(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Unlike the other copies, this one creates every parent folder per file and works from the flat
// list returned by filesUnder.
bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& file : filesUnder(from)) {
        const QString target = QDir(to).filePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(QDir(from).filePath(file), target))
            return false;
        // Owner write is added so the commands can change the copy whatever mode the installed
        // file had.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return true;
}

} // namespace

TEST(Package, InstalledProgramsWorkOnACopyOfTheInstalledExample)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString usr = root.filePath("usr");
    // --prefix puts the whole installation under the temporary root.
    const Outcome install = run(QStringLiteral(RALLYDESK_CMAKE), {"--install", RALLYDESK_BUILD_DIR, "--prefix", usr});
    ASSERT_EQ(install.code, 0) << install.out.toStdString();

    const QStringList installed = filesUnder(usr);
    for (const char* file : {"bin/rallydesk", "bin/rallydesk-cli", "bin/gateeval", "bin/gpx2gac"}) {
        EXPECT_TRUE(installed.contains(file)) << file;
        EXPECT_TRUE(QFileInfo(QDir(usr).filePath(file)).isExecutable()) << file;
    }
    for (const char* file : {"share/rallydesk/Manual RallyDesk.pdf", "share/rallydesk/rallydesk.png",
                             "share/rallydesk/Example/7GR.dat", "share/applications/rallydesk.desktop",
                             "share/icons/hicolor/256x256/apps/rallydesk.png"})
        EXPECT_TRUE(installed.contains(file)) << file;
    // Only the programs go to bin: no tools, tests or settings.
    EXPECT_EQ(installed.filter(QRegularExpression("^bin/")).size(), 4);

    QFile desktop(QDir(usr).filePath("share/applications/rallydesk.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    // Each line is matched with a newline on both sides, so it must be a whole line.
    // "Exec=rallydesk %F", for example, would not match.
    for (const char* line : {"\nExec=rallydesk\n", "\nIcon=rallydesk\n", "\nType=Application\n"})
        EXPECT_TRUE(entry.contains(line)) << line;

    // The user's folders inside the temporary root.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All user folders point into the root, so running the installed programs writes nothing into
    // the real home.
    env.insert("HOME", root.filePath("home"));
    env.insert("XDG_DATA_HOME", root.filePath("home/.local/share"));
    env.insert("XDG_CONFIG_HOME", root.filePath("home/.config"));
    env.insert("XDG_CACHE_HOME", root.filePath("home/.cache"));
    // The copy goes where XDG_DATA_HOME/rallydesk/Example would be.
    const QString copy = root.filePath("home/.local/share/rallydesk/Example");
    ASSERT_TRUE(copyTree(QDir(usr).filePath("share/rallydesk/Example"), copy));

    const QString cli = QDir(usr).filePath("bin/rallydesk-cli");
    const Outcome check = run(cli, {"check", copy}, env);
    EXPECT_EQ(check.code, 0) << check.out.toStdString();
    // Computing a route starts the installed gateeval beside the installed command line.
    const Outcome compute = run(cli, {"compute-route", copy, "RED"}, env);
    EXPECT_EQ(compute.code, 0) << compute.out.toStdString();
    const Outcome version = run(QDir(usr).filePath("bin/gpx2gac"), {}, env);
    // With no arguments gpx2gac exits with its usage code, so only the fact that it started is
    // checked here.
    EXPECT_NE(version.code, -1) << "the installed gpx2gac does not start";
    // Nothing was written into the installation.
    EXPECT_EQ(filesUnder(usr), installed);
}
