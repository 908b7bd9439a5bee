// Must not compile: a 16-bit descriptor over a 32-bit member.
#include "data/table_fields.h"

inline constexpr auto wrong = rd::makeField<rd::FieldType::Int16, rd::CrewRecord>(
    "PVR", "true airspeed, knots", [](rd::CrewRecord& r) -> auto& { return r.PVR; });
