/*
 * Reads the evaluator's log section for one logger file into typed events, then groups those
 * events into finding episodes. parseEvaluationEvents walks the lines in order and tracks the last
 * passed point, which parseLine needs to decode the check lines. findingEpisodes keeps one open
 * episode per finding kind. It closes that episode on a passage, on a long enough run back inside,
 * or when an altitude episode starts counting afresh. Lines that match no marker or break the
 * column layout are dropped, not reported.
 */
#include "evaluation/evaluation_events.h"

#include <algorithm>
#include <array>

namespace rd {

namespace {

// The layout decides how the digits after the marker are read. Passage lines give the point number
// directly. Check lines join the expected point to the last passed one. Turn-fix lines hold only a
// point and a six-digit time.
enum class Layout { Passage, Check, TurnFix };

struct Marker {
    const char* text;
    EventKind kind;
    bool lasting;
    Layout layout;
};

// Two-character markers before their one-character prefixes.
constexpr std::array<Marker, 15> kMarkers{{
    {"QQ ", EventKind::WrongDirection, false, Layout::Passage},
    {"** ", EventKind::OutsideSector, true, Layout::Check},
    {"-- ", EventKind::BelowMinimum, true, Layout::Check},
    {"++ ", EventKind::AboveMaximum, true, Layout::Check},
    {"T ", EventKind::Gap, false, Layout::Passage},
    {"G ", EventKind::Gate, false, Layout::Passage},
    {"L ", EventKind::LineOnly, false, Layout::Passage},
    {"Z ", EventKind::TurnStart, false, Layout::Passage},
    {"K ", EventKind::TurnDone, false, Layout::Passage},
    {"P ", EventKind::TurnFix, false, Layout::TurnFix},
    {"U ", EventKind::TurnPointCircle, false, Layout::Check},
    {"* ", EventKind::OutsideSector, false, Layout::Check},
    {"? ", EventKind::BackInside, false, Layout::Check},
    {"- ", EventKind::BelowMinimum, false, Layout::Check},
    {"+ ", EventKind::AboveMaximum, false, Layout::Check},
}};

// A run of digits from *pos; empty when there is none.
QString digitsAt(const QString& line, int* pos)
{
    const int start = *pos;
    // Only ASCII digits are taken, so any other Unicode digit ends the run.
    while (*pos < line.size() && line[*pos].isDigit() && line[*pos].unicode() < 128)
        ++*pos;
    return line.mid(start, *pos - start);
}

bool twoDigits(const QString& text, int at, int* value)
{
    if (at + 2 > text.size() || !text[at].isDigit() || !text[at + 1].isDigit())
        return false;
    *value = text[at].digitValue() * 10 + text[at + 1].digitValue();
    return true;
}

// "hh.mm.ss" (passages) or "hhmmss" (checks, turns); -1 for the evaluator's
// "no time" "  .  .  "; nullopt when it is neither.
std::optional<int> secondsOfDay(const QString& text)
{
    // The evaluator's "no time" gives -1. Passage and check lines accept it, while turn-fix lines
    // refuse it.
    if (text == QLatin1String("  .  .  "))
        return -1;
    const bool dotted = text.size() == 8 && text[2] == QLatin1Char('.') && text[5] == QLatin1Char('.');
    if (!dotted && text.size() != 6)
        return std::nullopt;
    const int step = dotted ? 3 : 2;
    int h = 0, m = 0, s = 0;
    // Both forms are read at offsets 0, step and twice step. For example, "123456" and "12.34.56"
    // both give 12*3600 + 34*60 + 56 = 45296. The range checks refuse "24.00.00".
    if (!twoDigits(text, 0, &h) || !twoDigits(text, step, &m) || !twoDigits(text, 2 * step, &s) || h > 23 || m > 59
        || s > 59)
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// The blank-separated words after the time of an altitude line:
// "episode time, 5, count, time within limits, counted, min|max".
QStringList detailWords(const QString& line, int afterTime)
{
    return line.mid(afterTime).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Parses one line; `lastPassed` is the evaluator's J before the line.
std::optional<EvaluationEvent> parseLine(const QString& line, int lastPassed)
{
    const Marker* marker = nullptr;
    for (const Marker& m : kMarkers) {
        if (line.startsWith(QLatin1String(m.text))) {
            marker = &m;
            break;
        }
    }
    // No matching marker means the line is not an event, as with the "005*" section header.
    if (!marker)
        return std::nullopt;
    EvaluationEvent e;
    e.kind = marker->kind;
    e.lasting = marker->lasting;
    e.line = line;
    // pos now points just past the marker's trailing blank, at the first digit.
    int pos = int(qstrlen(marker->text));

    const QString index = digitsAt(line, &pos);
    if (index.isEmpty())
        return std::nullopt;
    if (marker->layout == Layout::TurnFix) {
        // "P J hhmmss"
        if (pos >= line.size() || line[pos] != QLatin1Char(' '))
            return std::nullopt;
        // Exactly six characters are taken after the blank, so only the undotted form can be read
        // here.
        const std::optional<int> t = secondsOfDay(line.mid(pos + 1, 6));
        if (!t || *t < 0)
            return std::nullopt;
        e.point = index.toInt();
        e.secondsOfDay = *t;
        return e;
    }
    if (marker->layout == Layout::Passage) {
        e.point = index.toInt();
    } else {
        // The expected point runs into the last passed one: "54" is E 5, J 4.
        const QString j = QString::number(lastPassed);
        // With lastPassed 4, "54" is accepted and gives point 4. "4" (no expected point in front)
        // and "53" (wrong ending) are refused. The expected point's own digits are not kept.
        if (index.size() <= j.size() || !index.endsWith(j))
            return std::nullopt;
        e.point = lastPassed;
    }
    if (pos >= line.size() || line[pos] != QLatin1Char(' '))
        return std::nullopt;
    ++pos;
    const QString leg = digitsAt(line, &pos);
    if (leg.isEmpty() || pos >= line.size() || line[pos] != QLatin1Char(' '))
        return std::nullopt;
    e.leg = leg.toInt();
    ++pos;
    // The name is five characters, blanks included.
    if (pos + 5 >= line.size() || line[pos + 5] != QLatin1Char(' '))
        return std::nullopt;
    e.pointName = line.mid(pos, 5).trimmed();
    pos += 6;
    // end is the blank after the time, or the end of the line when nothing follows the time.
    int end = line.indexOf(QLatin1Char(' '), pos);
    // The evaluator's "no time" holds blanks itself.
    if (line.mid(pos, 8) == QLatin1String("  .  .  "))
        end = pos + 8;
    if (end < 0)
        end = int(line.size());
    const std::optional<int> t = secondsOfDay(line.mid(pos, end - pos));
    if (!t)
        return std::nullopt;
    e.secondsOfDay = *t;

    // Sector and turn-point-circle lines carry no limit word, so only the altitude lines and the
    // back lines read the last detail word.
    if (marker->layout == Layout::Check && e.kind != EventKind::OutsideSector && e.kind != EventKind::TurnPointCircle) {
        const QStringList words = detailWords(line, end);
        const QString limit = words.isEmpty() ? QString() : words.last();
        if (e.kind == EventKind::BackInside) {
            // A back line with neither "min" nor "max" stays BackInside and so belongs to the
            // sector slot in findingEpisodes.
            if (limit == QLatin1String("min") || limit == QLatin1String("max")) {
                e.kind = EventKind::BackWithinLimits;
                e.aboutMinimum = limit == QLatin1String("min");
                e.aboutMaximum = !e.aboutMinimum;
            }
        } else {
            e.aboutMinimum = e.kind == EventKind::BelowMinimum;
            e.aboutMaximum = e.kind == EventKind::AboveMaximum;
        }
    }
    return e;
}

// The "counted" word of an altitude line: whether the evaluator had
// already counted the episode before this line.
bool countedBefore(const EvaluationEvent& e)
{
    const QStringList words = e.line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The counted word is the second-to-last word. A line with fewer than two words counts as not
    // counted.
    return words.size() >= 2 && words[words.size() - 2] == QLatin1String("True");
}

} // namespace

std::vector<EvaluationEvent> parseEvaluationEvents(const QStringList& sectionLines)
{
    std::vector<EvaluationEvent> events;
    int lastPassed = 0;
    for (const QString& raw : sectionLines) {
        QString line = raw;
        // Trailing CR and LF are cut so that the last field, whether a time or a detail word,
        // compares exactly.
        while (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        std::optional<EvaluationEvent> e = parseLine(line, lastPassed);
        if (!e)
            continue;
        // Only Gate and LineOnly lines change J. A check line after a QQ or T line still decodes
        // against the point passed before it.
        if (e->kind == EventKind::Gate || e->kind == EventKind::LineOnly)
            lastPassed = e->point;
        events.push_back(std::move(*e));
    }
    return events;
}

std::vector<FindingEpisode> findingEpisodes(const std::vector<EvaluationEvent>& events)
{
    // One open episode per kind, as the evaluator keeps one state for the
    // sector and one for each altitude limit.
    struct Open {
        EventKind kind;
        std::optional<FindingEpisode> episode;
        int backSince = -1; // time of the last finding line before a back run
        bool backDone = false;
    };
    // Slots 0, 1 and 2 hold sector, below-minimum and above-maximum. slotOf maps each line kind to
    // one of them, or to none for turn and gap lines.
    std::array<Open, 3> open{{{EventKind::OutsideSector, {}, -1, false},
                              {EventKind::BelowMinimum, {}, -1, false},
                              {EventKind::AboveMaximum, {}, -1, false}}};
    std::vector<FindingEpisode> result;
    auto close = [&](Open& o) {
        if (o.episode)
            result.push_back(*o.episode);
        o.episode.reset();
        o.backSince = -1;
        o.backDone = false;
    };
    auto slotOf = [&](const EvaluationEvent& e) -> Open* {
        switch (e.kind) {
        case EventKind::OutsideSector:
        case EventKind::BackInside: return &open[0];
        case EventKind::BelowMinimum: return &open[1];
        case EventKind::AboveMaximum: return &open[2];
        case EventKind::BackWithinLimits: return e.aboutMinimum ? &open[1] : &open[2];
        default: return nullptr;
        }
    };

    for (const EvaluationEvent& e : events) {
        if (e.kind == EventKind::Gate || e.kind == EventKind::LineOnly) {
            // A passage ends every open episode, so no episode spans two passed points.
            for (Open& o : open)
                close(o);
            continue;
        }
        Open* o = slotOf(e);
        if (!o)
            continue;
        const bool back = e.kind == EventKind::BackInside || e.kind == EventKind::BackWithinLimits;
        if (back) {
            // A back line only marks the run back once it has lasted 5 s. With a finding at 100 s,
            // a back line at 103 s does nothing, but one at 105 s sets backDone, and the next
            // finding line then starts a new episode. Back lines are ignored when no episode is
            // open.
            if (o->episode && o->backSince >= 0 && e.secondsOfDay - o->backSince >= 5)
                o->backDone = true;
            continue;
        }
        // A finding line: it continues the open episode unless the run back
        // inside lasted 5 s, or the evaluator says it counts afresh.
        if (o->episode) {
            // The restart applies only to the altitude slots. Once the episode counts, a line
            // whose counted word is not "True" begins a new one.
            const bool altitudeRestart =
                o->kind != EventKind::OutsideSector && o->episode->counted && !countedBefore(e);
            if (o->backDone || altitudeRestart)
                close(*o);
        }
        if (!o->episode) {
            FindingEpisode f;
            f.kind = o->kind;
            f.point = e.point;
            f.pointName = e.pointName;
            f.firstSecond = e.secondsOfDay;
            o->episode = f;
        }
        o->episode->lastSecond = e.secondsOfDay;
        // counted stays true once any lasting line has joined the episode.
        o->episode->counted = o->episode->counted || e.lasting;
        // Each finding line restarts the 5 s measure for the back run that may follow it.
        o->backSince = e.secondsOfDay;
        o->backDone = false;
    }
    for (Open& o : open)
        close(o);
    // Episodes are closed in the order their ends are reached. Sorting by first second, stable for
    // equal starts, lists them in the order they began.
    std::stable_sort(result.begin(), result.end(),
                     [](const FindingEpisode& a, const FindingEpisode& b) { return a.firstSecond < b.firstSecond; });
    return result;
}

} // namespace rd
