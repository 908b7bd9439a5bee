// Compiles: the way code outside the data layer changes a field; a refusal
// is looked at, a computed value goes through the setter that says so.
#include "data/competition.h"

QString edit(rd::Competition& c)
{
    if (QString refusal = c.jm.set(0, rd::cdsJm::PVR, 120); !refusal.isEmpty())
        return refusal;
    c.jm.setComputed(0, rd::cdsJm::CasStN(2), 0.5);
    return {};
}
