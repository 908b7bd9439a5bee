#include "conversion.h"
#include "atomic_output.h"
#include "fix_sequence.h"
#include "gac_records.h"
#include "gpx_reader.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace gpx2gac {

namespace {

const QString kSuffix = QStringLiteral(" conv.gac");

// Writes the fixes of the track points; a file without track points gives
// those of its route points, for devices that store a flown track as a
// route. Route faults therefore count only when no track follows.
class Conversion {
public:
    explicit Conversion(AtomicOutput& output) : output_(output) {}

    QString onPoint(const GpxPoint& point)
    {
        if (point.kind == PointKind::Route) {
            if (trackPoints_ == 0 && routeError_.isEmpty()) {
                ++routePoints_;
                routeError_ = add(point);
            }
            return {};
        }
        if (trackPoints_++ == 0 && routePoints_ > 0)
            restart();
        return add(point);
    }

    QString finish() const
    {
        if (trackPoints_ > 0)
            return {};
        if (!routeError_.isEmpty())
            return routeError_;
        if (routePoints_ > 0)
            return {};
        return QStringLiteral("holds no track points");
    }

    qint64 fixes() const { return fixes_; }
    // The output, not the GPX file, stopped the conversion.
    bool writeFailed() const { return writeFailed_; }

private:
    QString add(const GpxPoint& point)
    {
        const FixSequence::Step step = sequence_.next(point);
        if (step.outcome == FixSequence::Outcome::Refused)
            return step.error;
        if (step.outcome == FixSequence::Outcome::Dropped)
            return {};
        const bool first = fixes_++ == 0;
        if (first && !output_.write(headerRecords(QDateTime::fromSecsSinceEpoch(step.fix.utcSeconds, Qt::UTC).date())))
            return outputFailed();
        if (!output_.write(fixRecord(step.fix)))
            return outputFailed();
        return {};
    }

    QString outputFailed()
    {
        writeFailed_ = true;
        return output_.error();
    }

    void restart()
    {
        sequence_.restart();
        fixes_ = 0;
        output_.discardAll();
    }

    AtomicOutput& output_;
    FixSequence sequence_;
    qint64 trackPoints_ = 0;
    qint64 routePoints_ = 0;
    qint64 fixes_ = 0;
    QString routeError_;
    bool writeFailed_ = false;
};

// A FIFO or device would block or never end; only a regular file is read.
QString unreadableReason(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {}; // opening says why
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("is a directory");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("is not a regular file");
    return {};
}

ConversionResult failed(const QString& path, const QString& why)
{
    ConversionResult r;
    r.error = path + QStringLiteral(": ") + why;
    return r;
}

} // namespace

std::optional<QString> convertedFilePath(const QString& gpxPath)
{
    if (!gpxPath.endsWith(QStringLiteral(".gpx"), Qt::CaseInsensitive))
        return std::nullopt;
    return gpxPath.chopped(4) + kSuffix;
}

ConversionResult convertGpxFile(const QString& gpxPath)
{
    const std::optional<QString> outputPath = convertedFilePath(gpxPath);
    if (!outputPath)
        return failed(gpxPath, QStringLiteral("the name does not end in .gpx"));
    if (const QString why = unreadableReason(gpxPath); !why.isEmpty())
        return failed(gpxPath, why);
    QFile input(gpxPath);
    if (!input.open(QIODevice::ReadOnly))
        return failed(gpxPath, input.errorString());

    AtomicOutput output(*outputPath);
    if (!output.open()) {
        ConversionResult r;
        r.error = output.error();
        return r;
    }
    Conversion conversion(output);
    QString error = readGpx(input, [&](const GpxPoint& p) { return conversion.onPoint(p); });
    if (error.isEmpty() && input.error() != QFileDevice::NoError)
        error = input.errorString();
    if (error.isEmpty())
        error = conversion.finish();
    if (conversion.writeFailed()) {
        ConversionResult r;
        r.error = error;
        return r;
    }
    if (!error.isEmpty())
        return failed(gpxPath, error);
    if (!output.commit()) {
        ConversionResult r;
        r.error = output.error();
        return r;
    }
    ConversionResult r;
    r.ok = true;
    r.outputPath = *outputPath;
    r.fixes = conversion.fixes();
    return r;
}

} // namespace gpx2gac
