// Must not compile: a field of the course table set in the crew table.
#include "data/competition.h"

void edit(rd::Competition& c)
{
    c.jm.set(0, rd::cdsTrat::CisUs, 3);
}
