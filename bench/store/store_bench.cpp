// Saving and loading a competition at its largest: 99 crews, four routes of
// 37 course rows and 4 x 99 x 37 detail rows, every field filled.
//
//   store_bench prepare DIR   writes the competition into DIR
//   store_bench save DIR      builds it in memory and saves the eleven tables
//   store_bench load DIR      loads the eleven tables
//   store_bench locks DIR     what a command's locks cost: the writer lock
//                             with its record, the save lock, released
//
// Each mode prints its own elapsed time; "load" also prints how much the
// loaded competition adds to the resident size. Time whole runs from outside
// (for example with /usr/bin/time or hyperfine) for the process figures.
#include "data/competition_locks.h"
#include "data/competition_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace rd;

namespace {

constexpr int kCrews = 99;
constexpr int kCoursePoints = 37;

// Every field filled through the edit interface, texts to their full size.
void fill(TableBase& table, int rows)
{
    const auto& fields = table.schema().fields;
    for (int i = 0; i < rows; ++i) {
        const int row = table.insertRow().row;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const FieldDef& field = fields[f];
            const int n = int(f) + row;
            QVariant value;
            switch (field.type) {
            case FieldType::Int32:
            case FieldType::Int16: value = n % 30; break;
            case FieldType::Double: value = (n % 80) + 0.123456; break;
            case FieldType::Time: value = (n % 1440) / 1440.0; break;
            case FieldType::Boolean: value = n % 2 == 0; break;
            case FieldType::Text:
                value = QStringLiteral("Řehoř Žák %1 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
                            .arg(n)
                            .left(field.size);
                break;
            }
            table.setComputedValue(row, field, value);
        }
    }
}

void buildLargest(Competition& c)
{
    fill(c.jm, kCrews);
    fill(c.trat, kRouteCount * kCoursePoints);
    fill(c.vitr, kRouteCount * 10);
    for (int route = 1; route <= kRouteCount; ++route) {
        fill(c.routeCrews(route), kCrews);
        fill(c.routeDetails(route), kCrews * kCoursePoints);
    }
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: store_bench prepare|save|load|locks DIR\n");
        return 2;
    }
    const QString mode = args.at(1);
    const QString dir = withTrailingSlash(QDir(args.at(2)).absolutePath());
    QDir().mkpath(dir);
    StderrDialogs dialogs;
    QElapsedTimer timer;

    if (mode == QLatin1String("prepare") || mode == QLatin1String("save")) {
        Competition c;
        buildLargest(c);
        c.dir = dir;
        c.tablesOpen = true;
        timer.start();
        const bool ok = saveCompetition(c, dialogs);
        std::printf("save: %lld ms\n", timer.elapsed());
        return ok ? 0 : 1;
    }
    if (mode == QLatin1String("load")) {
        const long before = residentKb();
        Competition c;
        timer.start();
        const bool ok = loadTables(c, dir, dialogs);
        const qint64 ms = timer.elapsed();
        std::printf("load: %lld ms, %d detail rows, adds %.1f MB resident\n", ms,
                    c.routeDetails(1).rowCount() * kRouteCount, (residentKb() - before) / 1024.0);
        return ok ? 0 : 1;
    }
    if (mode == QLatin1String("locks")) {
        constexpr int rounds = 2000;
        QString error;
        timer.start();
        for (int i = 0; i < rounds; ++i) {
            DirectoryLock writer;
            DirectoryLock save;
            if (writer.take(dir + kWriterLockName, DirectoryLock::Mode::Exclusive, 0, &error) != LockStatus::Taken
                || save.take(dir + kSaveLockName, DirectoryLock::Mode::Exclusive, 0, &error) != LockStatus::Taken) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            writer.writeHolder(thisProcess());
        }
        std::printf("locks: %.3f ms per command (writer lock with its record and the save lock, taken and "
                    "released; %d rounds)\n",
                    double(timer.nsecsElapsed()) / 1e6 / rounds, rounds);
        return 0;
    }
    return 2;
}
