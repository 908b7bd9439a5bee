/*
 * Copies the competition names, the three officials, and the web address from the settings into a
 * common heading. It adds fixed English captions for the officials, the program name, and the
 * given title and folder.
 */
#include "reports/tables/settings_heading.h"

namespace rd::reports {

CommonHeading headingFromSettings(const Settings& s, const QString& title, const QString& competitionDir)
{
    CommonHeading h;
    h.name1 = s.GNazev;
    h.name2 = s.GNazev1;
    h.title = title;
    h.judge = s.GJudge;
    h.judgeCaption = QStringLiteral("chief judge");
    h.director = s.GDirector;
    h.directorCaption = QStringLiteral("competition director");
    h.jury = s.GJury;
    h.juryCaption = QStringLiteral("jury president");
    h.program = kProgramName;
    h.web = s.GWww; // empty prints nothing
    h.competitionDir = competitionDir;
    return h;
}

} // namespace rd::reports
