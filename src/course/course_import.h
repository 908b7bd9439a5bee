#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "data/records.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace rd {

// Shown above every message that rejects a course file.
inline const QString kCourseFileRejected = QStringLiteral("Entered route data are incorrect!");

struct ParsedCourse {
    std::vector<CourseRecord> rows; // in file order; empty when rejected
    QString error;                  // the first failing check, without the heading
    bool ok() const { return error.isEmpty(); }
};

// Checks every record of a course text file (the bytes as read: UTF-8 or
// Windows-1250, an optional byte-order mark) and returns its rows only when
// all of them pass. Both passes run: the item counts of the whole file are
// checked before any field.
ParsedCourse parseCourseFile(const QByteArray& bytes);
inline const QString kUtf16CourseFile =
    QStringLiteral("The file is UTF-16 text; save it as UTF-8 or Windows-1250 text and read it again.");
ParsedCourse parseCourseText(const QString& text);

// Appends the rows to the course table through its edit interface and raises
// the course flag of each row's route. All or nothing: should the table refuse
// a value, the table and flags are put back and the refusal is returned.
QString appendCourseRows(Competition& competition, const std::vector<CourseRecord>& rows, UserDialogs& dialogs);

// Appends the rows, closes every route they belong to with its landing rows
// and checks each such route as its computation would. Only when every route
// passes is anything kept and saved; otherwise the tables are put back and
// the reason is returned, naming the route and the file lines it came from
// (rows[i] is line i + 1).
QString storeCourseRows(Competition& competition, const std::vector<CourseRecord>& rows, UserDialogs& dialogs);

} // namespace rd
