// Compiles: the way code outside the data layer changes a field.
#include "data/competition.h"

void edit(rd::Competition& c)
{
    c.jm.set(0, rd::cdsJm::PVR, 120);
    c.jm.set(0, rd::cdsJm::CasStN(2), 0.5);
}
