/*
 * Turns the bytes of a crews CSV into a CrewFile before anything is stored. readCrewFile refuses a
 * foreign encoding, records the detected encoding, decodes the text, picks the separator from the
 * first non-empty line and splits the text into records that keep the line they began on. A first
 * record that names at least the name and TAS columns becomes the header and sets columnOf;
 * otherwise columns follow the fixed CrewField order. Each remaining record goes through entryOf,
 * and the first one that does not fit ends the read with a message and nullopt.
 */
#include "crews/crew_file.h"

#include "common/codepage.h"
#include "common/text_helpers.h"

#include <QStringDecoder>

#include <algorithm>

namespace rd {

namespace {

// One row of cells, with the file line where it began, for messages.
struct Record {
    int line = 0;
    QStringList cells;
};

// Splits the text into rows of cells. A quoted cell may hold the separator,
// line breaks and doubled quotes, as spreadsheets write them.
std::vector<Record> recordsOf(const QString& text, QChar separator)
{
    std::vector<Record> records;
    // endRecord gives each next record the line count reached after the break, so a record
    // spanning quoted line breaks keeps the line it started on.
    Record current{1, {}};
    QString cell;
    bool quoted = false;
    bool cellStarted = false; // a quote opens a cell only at its start
    int line = 1;
    // An empty cell is still appended, so "a;;b" gives three cells.
    const auto endCell = [&] {
        current.cells << cell;
        cell.clear();
        cellStarted = false;
    };
    const auto endRecord = [&] {
        endCell();
        // A record whose cells are all blank is dropped (an empty line, or ";;;;" from a
        // spreadsheet), but its line is still counted.
        if (std::any_of(current.cells.cbegin(), current.cells.cend(),
                        [](const QString& c) { return !c.trimmed().isEmpty(); }))
            records.push_back(current);
        current = Record{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Inside quotes only a quote is special: a doubled one gives one quote ("a""b" gives a"b),
        // a single one ends quoting. Separators and line breaks become text, and breaks still
        // advance the line count.
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (ch == QLatin1Char('\n'))
                    ++line;
                cell += ch;
            }
            continue;
        }
        // A quote opens quoting only when just whitespace precedes it in the cell, and that
        // whitespace is dropped; a quote later in an unquoted cell is a plain character. Text
        // after a closing quote joins the same cell.
        if (ch == QLatin1Char('"') && !cellStarted && cell.trimmed().isEmpty()) {
            cell.clear();
            quoted = true;
            cellStarted = true;
        } else if (ch == separator) {
            endCell();
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // "\r\n" is one break; a lone "\r" or "\n" is one each.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else {
            cell += ch;
            if (!ch.isSpace())
                cellStarted = true;
        }
    }
    // Closes the last record when the text does not end in a line break; it is dropped if blank.
    endRecord();
    return records;
}

// Only a label for the CrewFile; decodeUserText does the decoding. Bytes that are not valid UTF-8
// are labelled Windows-1250 without further checks.
QString encodingOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8 with byte-order mark");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes); // the decoder runs on conversion
    return utf8.hasError() ? QStringLiteral("Windows-1250") : QStringLiteral("UTF-8");
}

QChar separatorOf(const QString& text)
{
    // Only the first non-empty line is counted, quoted separators included. ',' wins only when
    // strictly more frequent, so a tie or a line with neither gives ';'; "Name;TAS" gives ';'.
    const QString first = text.section(QLatin1Char('\n'), 0, 0, QString::SectionSkipEmpty);
    return first.count(QLatin1Char(',')) > first.count(QLatin1Char(';')) ? QLatin1Char(',') : QLatin1Char(';');
}

// The field a header caption names; -1 for none.
int fieldOfCaption(const QString& caption)
{
    // Indexed in CrewField order. Captions are compared lowercased with whitespace simplified, so
    // "  TAS  [kt] " matches "tas [kt]".
    static const QStringList names[kCrewFieldCount] = {
        {QStringLiteral("jmeno"), QStringLiteral("jméno"), QStringLiteral("name"), QStringLiteral("crew"),
         QStringLiteral("crew name"), QStringLiteral("pilot / navigator")},
        {QStringLiteral("ak"), QStringLiteral("team"), QStringLiteral("club")},
        {QStringLiteral("typ"), QStringLiteral("type"), QStringLiteral("aircraft type"), QStringLiteral("aircraft")},
        {QStringLiteral("imatr"), QStringLiteral("registration"), QStringLiteral("aircraft registration"),
         QStringLiteral("reg.")},
        {QStringLiteral("pvr"), QStringLiteral("tas"), QStringLiteral("tas [kt]"), QStringLiteral("tas (kt)")},
        {QStringLiteral("dvoji"), QStringLiteral("ltc"), QStringLiteral("low time crew"),
         QStringLiteral("low-time crew"), QStringLiteral("low-time mark")},
    };
    const QString key = caption.simplified().toLower();
    for (int field = 0; field < kCrewFieldCount; ++field)
        if (names[field].contains(key))
            return field;
    return -1;
}

// The columns named by a header row; nullopt when the row is a crew. A crew's
// TAS is a number, so a row naming the name and TAS columns is no crew.
std::optional<std::array<int, kCrewFieldCount>> headerColumns(const QStringList& cells)
{
    std::array<int, kCrewFieldCount> columnOf;
    columnOf.fill(-1);
    for (int column = 0; column < cells.size(); ++column) {
        const int field = fieldOfCaption(cells[column]);
        if (field < 0)
            continue;
        // A caption naming a field twice makes the row no header; it is then read as a crew.
        if (columnOf[field] >= 0)
            return std::nullopt;
        columnOf[field] = column;
    }
    // Without both a Name and a TAS caption the row is a crew row.
    if (columnOf[int(CrewField::Name)] < 0 || columnOf[int(CrewField::Tas)] < 0)
        return std::nullopt;
    return columnOf;
}

// Case-insensitive; an empty cell means no low-time mark, and anything else, such as "2", is
// refused.
std::optional<bool> parseMark(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("yes") || t == QLatin1String("true"))
        return true;
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("no") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<CrewEntry> entryOf(const Record& record, const CrewFile& file, UserDialogs& dialogs)
{
    const QString where = QStringLiteral("Line %1").arg(record.line);
    // Cells past the known columns may only be empty (spreadsheets save
    // trailing empty columns).
    const int used = file.header ? int(file.captions.size()) : kCrewFieldCount;
    int filled = int(record.cells.size());
    // Only blank cells past the used count are cut: with a six-caption header, an eight-cell row
    // whose last two are blank has six filled.
    while (filled > used && record.cells[filled - 1].trimmed().isEmpty())
        --filled;
    // With a header, a shorter row passes and its missing cells read as empty. Without one,
    // exactly six are needed, so "a;b;c;d;100" with five cells is refused, while "a;b;c;d;100;"
    // passes with a blank mark.
    if (file.header ? filled > used : filled != kCrewFieldCount) {
        dialogs.error(
            file.header
                ? QStringLiteral("%1: the header names %2 columns; this line has %3.").arg(where).arg(used).arg(filled)
                : QStringLiteral("%1: a crew takes six columns (name, team, type, registration, TAS, "
                                 "low-time mark); this line has %2.")
                      .arg(where)
                      .arg(filled));
        return std::nullopt;
    }
    // A field the header lacks (-1), or a column past the row's end, reads as empty; every cell is
    // trimmed.
    const auto cell = [&](CrewField field) {
        const int column = file.columnOf[int(field)];
        return column >= 0 && column < record.cells.size() ? record.cells[column].trimmed() : QString();
    };
    CrewEntry e;
    e.name = cell(CrewField::Name);
    e.team = cell(CrewField::Team);
    e.type = cell(CrewField::Type);
    e.registration = cell(CrewField::Registration);
    bool ok = false;
    // Empty text or "120.5" fails the conversion and is refused; 0 passes, negatives are refused.
    e.tas = cell(CrewField::Tas).toInt(&ok);
    if (!ok || e.tas < 0) {
        dialogs.error(QStringLiteral("%1: the TAS \"%2\" is not a whole number of knots from 0 up.")
                          .arg(where, withVisibleControls(cell(CrewField::Tas))));
        return std::nullopt;
    }
    const auto mark = parseMark(cell(CrewField::LowTime));
    if (!mark) {
        dialogs.error(QStringLiteral("%1: the low-time mark \"%2\" is not 0 or 1.")
                          .arg(where, withVisibleControls(cell(CrewField::LowTime))));
        return std::nullopt;
    }
    e.lowTime = *mark;
    return e;
}

} // namespace

QString crewFieldCaption(CrewField field)
{
    // Must stay in CrewField order.
    static const QString captions[kCrewFieldCount] = {QStringLiteral("Name"), QStringLiteral("Team"),
                                                      QStringLiteral("Type"), QStringLiteral("Registration"),
                                                      QStringLiteral("TAS"),  QStringLiteral("Low Time Crew")};
    return captions[int(field)];
}

std::optional<CrewFile> readCrewFile(const QByteArray& bytes, UserDialogs& dialogs)
{
    // A non-empty result refuses the file before parsing; "binary data" is shown as it is, other
    // names get " text" appended.
    const QString foreign = foreignEncoding(bytes);
    if (!foreign.isEmpty()) {
        dialogs.error(QStringLiteral("The crews file is %1, not text in UTF-8 or Windows-1250; save it as UTF-8 "
                                     "(or Windows-1250) text and import it again. No crew was added.")
                          .arg(foreign == QLatin1String("binary data") ? foreign : foreign + QStringLiteral(" text")));
        return std::nullopt;
    }
    CrewFile file;
    file.encoding = encodingOf(bytes);
    const QString text = decodeUserText(bytes);
    file.separator = separatorOf(text);
    const std::vector<Record> records = recordsOf(text, file.separator);
    // Field k in column k, the order of a file without a header, unless the first record is a
    // header.
    for (int k = 0; k < kCrewFieldCount; ++k)
        file.columnOf[k] = k;
    auto first = records.begin();
    if (first != records.end()) {
        if (const auto columns = headerColumns(first->cells)) {
            file.header = true;
            file.columnOf = *columns;
            // Every header cell is kept, unknown ones too, since their count bounds the columns a
            // row may fill.
            for (const QString& caption : first->cells)
                file.captions << caption.trimmed();
            ++first;
        }
    }
    for (auto record = first; record != records.end(); ++record) {
        const auto entry = entryOf(*record, file, dialogs);
        if (!entry)
            return std::nullopt;
        file.rows.push_back({record->line, *entry});
    }
    return file;
}

} // namespace rd
