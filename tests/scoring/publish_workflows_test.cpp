// Publishing every list into one folder: the files and their index, the
// versions kept for unchanged lists and counted up with the moved crews
// for changed ones, and the folders that are refused.
#include "workflows/publish_workflows.h"

#include "common/atomic_file.h"
#include "data/owned_files.h"
#include "data/settings_line.h"
#include "gui_app.h"
#include "publishing/publication_record.h"
#include "scoring_route.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// RED flown by three crews of two teams, GREEN with a course and no flight.
class Publishing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApp(); }

    void SetUp() override
    {
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        (void)setSettingComputed(c.settings, QStringLiteral("GNazev"), QStringLiteral("Rally <Cup>"));
        red.emplace(c, 1);
        green.emplace(c, 2);
        for (int number = 1; number <= 3; ++number) {
            const QString name = QStringLiteral("Crew %1").arg(number);
            const int jm = red->addCrew(number, 100 + number, false, 2 * number, name);
            c.jm.setComputed(jm, cdsJm::AK, number == 3 ? QStringLiteral("B & Co") : QStringLiteral("A"));
            green->addRouteCrew(number, name, 100 + number, false, 2 * number);
            red->flyOnTime(number);
        }
        red->passOff(2, kTP3, 12);
        red->settle();
        red->enterLandingLetters();
        ASSERT_TRUE(saveCompetition(c, dialogs));
        dialogs.messages.clear();
    }

    std::optional<PublishSummary> publish(const QString& folder, const QDateTime& now)
    {
        CourseContext context{c, dialogs, EvaluatorProgram{}, state};
        PublishRequest request;
        request.folder = folder;
        request.now = now;
        return publishFolder(context, request, progress);
    }

    QString out() const { return tmp.filePath(QStringLiteral("web")); }

    static QString read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    publishing::PublicationRecord record() const
    {
        QByteArray bytes;
        QString error;
        EXPECT_TRUE(readRegularFile(QDir(c.dir).filePath(kPublicationRecordName), &bytes, &error)) << error.toStdString();
        return publishing::recordFromJson(bytes, &error).value_or(publishing::PublicationRecord{});
    }

    QTemporaryDir tmp;
    Competition c;
    std::optional<ScoringRoute> red, green;
    ScriptedDialogs dialogs;
    CourseState state;
    NoProgress progress;
    const QDateTime first = QDateTime(QDate(2024, 6, 1), QTime(14, 30), Qt::UTC);
};

} // namespace

TEST_F(Publishing, EveryListThatCanBeMadeIsWrittenAndLinkedAndTheOthersAreNamed)
{
    const auto summary = publish(out(), first);
    ASSERT_TRUE(summary) << dialogs.texts().join(u'\n').toStdString();
    const QStringList lists = {QStringLiteral("route-RED-together"), QStringLiteral("individuals-together"),
                               QStringLiteral("trophy-together"),    QStringLiteral("landing-together"),
                               QStringLiteral("teams-together"),     QStringLiteral("startlist-RED")};
    const QString index = read(QDir(out()).filePath(kIndexFileName));
    for (const QString& list : lists)
        for (const char* ext : {".pdf", ".csv", ".html"}) {
            const QString file = list + QLatin1String(ext);
            EXPECT_TRUE(QFileInfo(QDir(out()).filePath(file)).size() > 0) << file.toStdString();
            EXPECT_TRUE(index.contains(QStringLiteral("href=\"./%1\"").arg(file))) << file.toStdString();
        }
    // Only relative links, and the competition's text escaped.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = link.globalMatch(index); it.hasNext();)
        EXPECT_TRUE(it.next().captured(1).startsWith(QStringLiteral("./")));
    EXPECT_TRUE(index.contains(QStringLiteral("Rally &lt;Cup&gt;")));
    // GREEN was not flown: left out, said in the summary and the index.
    EXPECT_FALSE(QFileInfo::exists(QDir(out()).filePath(QStringLiteral("route-GREEN-together.pdf"))));
    ASSERT_EQ(summary->leftOut.size(), 3); // GREEN, and BLUE, YELLOW without a course
    EXPECT_TRUE(summary->leftOut.front().startsWith(QStringLiteral("Results of the GREEN route: ")));
    EXPECT_TRUE(index.contains(QStringLiteral("Results of the GREEN route")));
    // Each list carries its publication line; the CSV carries none of it.
    const QString html = read(QDir(out()).filePath(QStringLiteral("individuals-together.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("version 1, preliminary"))) << html.toStdString();
    EXPECT_FALSE(read(QDir(out()).filePath(QStringLiteral("individuals-together.csv"))).contains(u"version"));
    EXPECT_EQ(record().lists.size(), std::size_t(lists.size()));
    // Team results: one row per counted crew, each with its team's place and total.
    const QStringList teams = read(QDir(out()).filePath(QStringLiteral("teams-together.csv")))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(teams.size(), 3) << teams.join(u'|').toStdString();
    EXPECT_EQ(teams.at(0), QStringLiteral("Team place,Team,Team total,Name,Crew points"));
    EXPECT_TRUE(teams.at(1).startsWith(QStringLiteral("1,A,"))) << teams.at(1).toStdString();
    EXPECT_EQ(teams.at(1).section(u',', 0, 2), teams.at(2).section(u',', 0, 2));
}

TEST_F(Publishing, UnchangedListsKeepTheirVersionAndAChangedOneCountsUpNamingTheMovedCrews)
{
    ASSERT_TRUE(publish(out(), first));
    const auto again = publish(out(), first.addSecs(600));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->changes.isEmpty()) << again->changes.join(u'\n').toStdString();
    EXPECT_EQ(record().lists.at(QStringLiteral("route-RED-together")).version, 1);
    // An unchanged list keeps the time it was first published at.
    EXPECT_EQ(record().lists.at(QStringLiteral("route-RED-together")).time, first);

    red->passOff(1, kTP3, 40); // crew 1 now late at TP 03: it falls behind
    ASSERT_TRUE(saveCompetition(c, dialogs));
    const auto changed = publish(out(), first.addSecs(1200));
    ASSERT_TRUE(changed);
    const publishing::ListPublication route = record().lists.at(QStringLiteral("route-RED-together"));
    EXPECT_EQ(route.version, 2);
    EXPECT_EQ(route.time, first.addSecs(1200));
    const QString said = changed->changes.join(u'\n');
    EXPECT_TRUE(said.contains(QStringLiteral("version 2; changed since version 1"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Crew 1: place 2 -> 3, total 0 -> 100"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Crew 2: place 3 -> 2\n"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Crew 3:"))) << said.toStdString();
    EXPECT_EQ(record().lists.at(QStringLiteral("startlist-RED")).version, 1);
}

TEST_F(Publishing, FoldersThatWouldMixOrReplaceOtherFilesAreRefused)
{
    // A folder of someone else's files.
    QDir().mkpath(out());
    QFile other(QDir(out()).filePath(kIndexFileName));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html>my page</html>");
    other.close();
    EXPECT_FALSE(publish(out(), first));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).last().contains(QStringLiteral("holds other files")));
    EXPECT_EQ(read(other.fileName()), QStringLiteral("<html>my page</html>"));

    // The competition directory itself: its files are never replaced, and a
    // publication there would mix with them.
    dialogs.messages.clear();
    EXPECT_FALSE(publish(c.dir, first));
    EXPECT_FALSE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());

    // A damaged record is left alone and nothing is published.
    dialogs.messages.clear();
    QFile damaged(QDir(c.dir).filePath(kPublicationRecordName));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ not json");
    damaged.close();
    EXPECT_FALSE(publish(tmp.filePath(QStringLiteral("fresh")), first));
    EXPECT_EQ(read(damaged.fileName()), QStringLiteral("{ not json"));
}
