#pragma once

#include "common/user_dialogs.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace rd {

// A crew as the command line and import files give it.
struct CrewEntry {
    QString name, team, type, registration;
    int tas = 0;
    bool lowTime = false;
};

// The fields of a crew in the fixed column order of a file without a header.
enum class CrewField { Name, Team, Type, Registration, Tas, LowTime };
constexpr int kCrewFieldCount = 6;
QString crewFieldCaption(CrewField field);

struct CrewFileRow {
    int line = 0; // where the row begins in the file, from 1
    CrewEntry crew;
};

// A crews spreadsheet as LibreOffice or Excel saves it, understood before
// anything is stored.
struct CrewFile {
    QString encoding;                            // "UTF-8", "UTF-8 with byte-order mark", "Windows-1250"
    QChar separator;                             // ';' or ','
    bool header = false;                         // the first row named the columns
    QStringList captions;                        // the header's cells as written
    std::array<int, kCrewFieldCount> columnOf{}; // file column (from 0) of each field; -1 when none
    std::vector<CrewFileRow> rows;
};

// Reads a crews CSV: UTF-8 (with or without a byte-order mark) or
// Windows-1250, ';' or ',' separated, cells quoted or not. A first row whose
// captions name at least the name and TAS columns is a header and the columns
// go by it (in any order, unknown ones ignored); else each row holds name,
// team, type, registration, TAS and low-time mark (0/1) in this order.
// nullopt after a message naming the line that does not fit.
std::optional<CrewFile> readCrewFile(const QByteArray& bytes, UserDialogs& dialogs);

} // namespace rd
