// Must not compile: a text for a whole-number field.
#include "data/competition.h"

QString edit(rd::Competition& c)
{
    return c.jm.set(0, rd::cdsJm::PVR, QStringLiteral("120"));
}
