#pragma once

#include "course.h"
#include "far_lines.h"
#include "fix.h"
#include "line_sink.h"

#include <array>
#include <cstdint>
#include <string>

namespace gateeval {

// Findings and passage of one course point for one logger file.
struct PointState {
    std::string time = "  .  .  ";
    int circling = 0;
    int below = 0;
    int above = 0;
    bool circlingFlag = false;
    bool belowFlag = false;
    bool aboveFlag = false;
    bool turnCompleted = false;

    bool passedWithTime() const { return time != "  .  .  "; }
};

// Walks the fixes of one logger file against the course: gate passages,
// recording gaps, circling and altitude episodes, turn monitoring. Log
// lines go to `log` as they happen; resultLine() sums the file up.
class FlightEvaluation {
public:
    // `pruneFarLines` off tests every line at every fix, as a check of the pruning.
    FlightEvaluation(const Course& course, LineSink& log, std::string crew, bool pruneFarLines = true);

    // `before` and `previous` are the two fixes accepted before `fix`.
    void processFix(const Fix& before, const Fix& previous, const Fix& fix);
    bool finished() const { return expected_ > course_.last; }
    std::string resultLine() const;

    const std::string& crew() const { return crew_; }
    int expected() const { return expected_; }
    int lastPassed() const { return lastPassed_; }
    const PointState& point(int i) const { return points_[static_cast<size_t>(i)]; }

private:
    struct TurnTest {
        bool beyond = false, reached = false, notPast = false, inside = false;
        bool complete() const { return beyond || (inside && reached && notPast); }
    };
    struct AltitudeEpisode {
        std::int64_t time = 0;
        std::int64_t okTime = 6;
        bool counted = false;
    };

    PointState& state(int i) { return points_[static_cast<size_t>(i)]; }
    void trackSegment(const Fix& before, const Fix& previous, const Fix& fix);
    void pass(int j, int gateCode, int lineCode, double t, bool allowed, const Fix& previous, const Fix& fix);
    void checkFix(const Fix& previous, const Fix& fix);
    void setSector(double course);
    void setupAfterPassage(int j);
    void startTurn(int j, const Fix& fix);
    void turnStep(const Fix& fix);
    void checkCircling(const Fix& fix, std::int64_t dt);
    void checkAltitude(const Fix& fix, std::int64_t dt, bool below);

    std::string passageLine(const char* marker, int index, const std::string& time) const;
    std::string checkLine(const char* marker, const Fix& fix) const;

    const Course& course_;
    LineSink& log_;
    std::string crew_;
    bool pruneFarLines_;
    FarLines farLines_;
    std::array<PointState, kMaxCourseLines + 1> points_{};

    int expected_ = 0;   // E
    int lastPassed_ = 0; // J
    bool wrongDirection_ = false;
    bool gap_ = false;
    int gapLeg_ = 0;

    double track_ = 0.0;     // final course of the last segment
    double turnAngle_ = 0.0; // change of course over the last two segments
    bool cacheValid_ = false;
    GeoPoint cacheFrom_, cacheTo_;
    double cacheFinal_ = 0.0;

    bool sectorSet_ = false;
    double sectorLow_ = 0.0, sectorHigh_ = 0.0;
    double halfAngle_;
    std::int64_t sincePassage_ = 0;
    std::int64_t outside_ = 0;
    std::int64_t inside_ = 6;
    bool circlingCounted_ = false;
    AltitudeEpisode below_, above_;
    bool tpCircle_ = false;

    bool turnActive_ = false, turnEnded_ = false;
    double turnR_ = 0.0, turnLower_ = 0.0, turnUpper_ = 0.0, turnA_ = 0.0;
    std::int64_t passageSecond_ = 0;
    TurnTest lastTest_;
};

// Sector test on courses mapped into [0, 2 pi): (low, high], or outside
// (high, low] when the sector wraps.
bool insideSector(double course, double low, double high);

} // namespace gateeval
