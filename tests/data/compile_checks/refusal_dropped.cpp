// Must not compile: the refusal of an edit dropped unseen.
#include "data/competition.h"

void edit(rd::Competition& c)
{
    c.jm.set(0, rd::cdsJm::PVR, 120);
}
