/*
 * Turns the results table into team results for one category. Rows taking part are ordered by team
 * and total, and each team keeps its first teamSize crews. Teams short of that are removed, and
 * each kept row gets its rank in the team and the team total. Only each team's first crew gets a
 * team place.
 */
#include "scoring/team_results.h"

#include <algorithm>
#include <limits>
#include <map>

namespace rd {

namespace {

const IndexDef& crewsOfTeams()
{
    static const IndexDef index{
        QStringLiteral("AK;SumTrb;PVR;STP"),
        {{&cdsVys::AK, false}, {&cdsVys::SumTrb, false}, {&cdsVys::PVR, false}, {&cdsVys::STP, false}}};
    return index;
}

const IndexDef& teamsInPlaceOrder()
{
    static const IndexDef index{QStringLiteral("SumTrbTeam;AK;Pocet"),
                                {{&cdsVys::SumTrbTeam, false}, {&cdsVys::AK, false}, {&cdsVys::Pocet, false}}};
    return index;
}

struct Member {
    int row;
    int pocet;
    qint64 teamTotal = 0;
};

} // namespace

std::vector<int> VypTeam(Competition& competition, ResultCategory category, int teamSize, Progress& progress)
{
    auto& vys = competition.vys;
    progress.start(4);
    std::vector<int> rows;
    for (int row = 0; row < vys.rowCount(); ++row)
        if (vys[row].PVR > 0 && inCategory(category, vys[row].Dvoji))
            rows.push_back(row);
    // Within each team the rows follow the index order AK;SumTrb;PVR;STP, which decides which
    // crews count.
    rows = vys.sortedRows(crewsOfTeams(), rows);

    // The best crews of each team, numbered from 1.
    std::vector<Member> members;
    std::vector<int> dropped;
    std::map<QString, std::vector<std::size_t>> teams;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString& team = vys[rows[i]].AK;
        std::vector<std::size_t>& of = teams[team];
        // A blank team or a full one sends the row to dropped: with teamSize 3 a team's fourth
        // crew is dropped, and with teamSize 0 or less every row is.
        if (team.trimmed().isEmpty() || int(of.size()) >= teamSize) {
            dropped.push_back(rows[i]);
            continue;
        }
        of.push_back(members.size());
        members.push_back({rows[i], int(of.size())});
    }
    progress.advance(1);
    // A team with fewer crews than counted is not listed.
    std::vector<Member> counted;
    for (const Member& m : members) {
        const auto& of = teams[vys[m.row].AK];
        // With teamSize 3, a team of only two members has both of them dropped.
        if (int(of.size()) < teamSize) {
            dropped.push_back(m.row);
            continue;
        }
        Member c = m;
        for (std::size_t k : of)
            c.teamTotal += vys[members[k].row].SumTrb;
        counted.push_back(c);
    }
    progress.advance(2);

    // Deleting from the highest row down keeps the lower indexes valid.
    std::sort(dropped.begin(), dropped.end(), std::greater<int>());
    for (int row : dropped)
        vys.deleteRow(row);
    // The rows after a removed row moved up.
    const auto shifted = [&dropped](int row) {
        // With dropped rows 7 and 3, a kept row 9 becomes row 7.
        return row - int(std::count_if(dropped.begin(), dropped.end(), [row](int d) { return d < row; }));
    };
    std::vector<int> kept;
    for (Member& m : counted) {
        m.row = shifted(m.row);
        vys.setComputed(m.row, cdsVys::Pocet, m.pocet);
        vys.setComputed(m.row, cdsVys::Team, true);
        vys.setComputed(m.row, cdsVys::SumTrbTeam, std::min<qint64>(m.teamTotal, std::numeric_limits<qint32>::max()));
        // Only the team's last counted crew, whose Pocet equals teamSize, gets the print mark.
        vys.setComputed(m.row, cdsVys::TiskSumTrbDr, m.pocet == teamSize);
        kept.push_back(m.row);
    }
    progress.advance(3);

    kept = vys.sortedRows(teamsInPlaceOrder(), kept);
    int place = 0;
    // Only each team's first crew (Pocet 1) takes a place, so places count teams, 1, 2, 3, in the
    // index order SumTrbTeam;AK;Pocet.
    for (int row : kept)
        if (vys[row].Pocet == 1)
            vys.setComputed(row, cdsVys::Umist, ++place);
    progress.finish();
    return kept;
}

} // namespace rd
