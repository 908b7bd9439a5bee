// Must not compile: a text for a whole-number field.
#include "data/competition.h"

void edit(rd::Competition& c)
{
    c.jm.set(0, rd::cdsJm::PVR, QStringLiteral("120"));
}
