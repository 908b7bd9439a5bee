// Any bytes as a logger file, evaluated against a fixed course in both
// variants, down to the result line.

#include "course.h"
#include "flight_evaluation.h"
#include "fuzz_input.h"
#include "line_sink.h"
#include "logger_reader.h"

#include <cstring>

namespace {
// A fixed course in the course-file format, parsed once per turn variant by courseFor. Only the
// logger file comes from the fuzzer's bytes.
const char kCourse[] = "0002000.500.200.500.50010A\r\n"
                       "001T/O   49.000000  16.0000000000005000000  0.000000   0.0000000\r\n"
                       "001T/O   49.000000  16.0010000000005000000  0.000000   0.0000000\r\n"
                       "012SP    49.100000  16.0000000050005000000  0.000000   0.0000000\r\n"
                       "024TP1   49.200000  -0.0100000050005000000  0.000000   0.0000000\r\n"
                       "023CP    49.200000  16.1000000050005000000\r\n"
                       "034TP2   49.200000  16.2000000050005000090 49.150000  16.2000001\r\n"
                       "047iSP   49.100000  16.3000000050005000000 49.150000  16.2000000\r\n"
                       "056iFP   49.000000  16.3000000050005000000  0.000000   0.0000000\r\n"
                       "065FP    48.900000  16.2000000050005000000  0.000000   0.0000000\r\n"
                       "078LND   48.900000  16.1000000000000000000  0.000000   0.0000000\r\n"
                       "078LND   48.900000  16.1010000000000000000  0.000000   0.0000000\r\n";

gateeval::Course courseFor(bool turnVariant)
{
    std::FILE* f = openBytes(reinterpret_cast<const std::uint8_t*>(kCourse), std::strlen(kCourse));
    // The fixed text must parse in both turn variants, since the returned optional is dereferenced
    // directly. The first flag is true for both courses.
    gateeval::Course c = *gateeval::readCourse(f, true, turnVariant);
    std::fclose(f);
    return c;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Built once on the first call and reused afterwards, so each input costs only logger reading
    // and evaluation, not course parsing.
    static const gateeval::Course courses[2] = {courseFor(false), courseFor(true)};
    for (const gateeval::Course& course : courses) {
        // Each course gets its own stream over the same bytes, since reading consumes the stream.
        std::FILE* f = openBytes(data, size);
        if (!f)
            return 0;
        // Log lines are discarded, but the evaluation still runs down to its result line, so
        // scoring is exercised on whatever the reader accepted.
        gateeval::DiscardLines log;
        gateeval::FlightEvaluation evaluation(course, log, "001");
        gateeval::readLoggerFile(f, evaluation, course, log);
        std::fclose(f);
        (void)evaluation.resultLine();
    }
    return 0;
}
