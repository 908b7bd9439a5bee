/*
 * Turns a single-quoted title into plain text: "'It''s'" gives "It's".
 */
#include "reports/variables.h"

namespace rd::reports {

QString ReportVariables::fromQuoted(const QString& quoted)
{
    // A text shorter than two characters or not quoted at both ends comes back as given.
    if (quoted.size() < 2 || !quoted.startsWith(u'\'') || !quoted.endsWith(u'\''))
        return quoted;
    QString inner = quoted.mid(1, quoted.size() - 2);
    inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner;
}

} // namespace rd::reports
