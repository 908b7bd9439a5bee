#pragma once

#include <QString>

namespace rd {

// What a logger file's header records ("H" lines) say about who flew it.
// Loggers are reused from day to day, so this is a hint beside the file
// name, never the crew the file goes to.
struct LoggerHeader {
    enum class State {
        Read,       // header records were found (their fields may be empty)
        Missing,    // the file holds no header record
        Unreadable, // the file cannot be opened or is no text
    };
    State state = State::Missing;
    QString pilot, copilot, competitionId, gliderId;
    QString problem; // Unreadable: why

    // True when the header names no one: no pilot, crew member or glider id.
    bool namesNobody() const { return pilot.isEmpty() && copilot.isEmpty() && gliderId.isEmpty(); }
};

// The header of a GAC or IGC file: the H records before its first fix.
// Both the long IGC form ("HFPLTPILOTINCHARGE: Jan Novak") and the short
// one ("HFPLTJan Novak", "HPCID:07") are read, from any source letter
// (HF, HO, HP); placeholders such as "NKN" count as empty.
LoggerHeader readLoggerHeader(const QString& path);

} // namespace rd
