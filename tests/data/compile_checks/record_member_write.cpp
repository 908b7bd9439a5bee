// Must not compile: a record member written directly runs no rule.
#include "data/competition.h"

void edit(rd::Competition& c)
{
    c.jm[0].PVR = 120;
}
