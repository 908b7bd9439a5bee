// Any bytes as a course file: read in both modes and variants, build the
// geometry and the leg lines.

#include "course.h"
#include "fuzz_input.h"
#include "route_legs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    for (int variant = 0; variant < 2; ++variant) {
        std::FILE* f = openBytes(data, size);
        if (!f)
            return 0;
        const std::optional<gateeval::Course> course = gateeval::readCourse(f, variant == 1, variant == 1);
        std::fclose(f);
        if (course)
            (void)gateeval::routeLegLines(*course);
    }
    return 0;
}
