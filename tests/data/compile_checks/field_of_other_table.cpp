// Must not compile: a field of the course table set in the crew table.
#include "data/competition.h"

QString edit(rd::Competition& c)
{
    return c.jm.set(0, rd::cdsTrat::CisUs, 3);
}
