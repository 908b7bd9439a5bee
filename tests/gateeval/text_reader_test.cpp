// Lines of the course and logger files: every kind of line end, and UTF-16
// text refused by name instead of read as garbage.

#include "harness.h"

#include "line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace testing_support;

namespace {

std::vector<std::string> linesOf(const std::string& bytes)
{
    // Writes the bytes to an anonymous temporary file, rewinds it, and reads it back line by line.
    // Each view is copied into an owning string.
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    gateeval::LineReader reader(f);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    std::fclose(f);
    return lines;
}

std::string withEnds(const std::string& crlfText, const std::string& end)
{
    // Replaces every CR LF with the given end; the text after the last CR LF is kept unchanged.
    // For example, "a\r\nb" with "\r" gives "a\rb".
    std::string out;
    size_t start = 0;
    for (size_t at; (at = crlfText.find("\r\n", start)) != std::string::npos; start = at + 2)
        out += crlfText.substr(start, at - start) + end;
    return out + crlfText.substr(start);
}

// ASCII text as UTF-16, little or big endian, with or without a mark.
std::string utf16(const std::string& text, bool little, bool mark)
{
    std::string out;
    // These are the byte order marks, FF FE for little endian and FE FF for big.
    if (mark)
        out += little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : text) {
        out += little ? c : '\0';
        out += little ? '\0' : c;
    }
    return out;
}

} // namespace

TEST(TextLines, EveryLineEndEndsALine)
{
    const std::vector<std::string> abc = {"a", "b", "c"};
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR, LF and CR LF each end a line, even when mixed. "a\r\rb" and "a\n\r\nb" therefore each
    // hold one empty line. "\r\n" alone is one empty line, empty input has no lines, and a last
    // line without an end is still returned.
    const Case cases[] = {
        {"a\nb\nc\n", abc},         {"a\r\nb\r\nc\r\n", abc},     {"a\rb\rc\r", abc}, {"a\rb\nc", abc},
        {"a\r\rb", {"a", "", "b"}}, {"a\n\r\nb", {"a", "", "b"}}, {"\r\n", {""}},     {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(TextLines, CrLfSplitByTheBufferIsOneLineEndAndLongLinesAreCut)
{
    // The reader's buffer holds 64 KiB: put the CR of a CR LF on its last byte.
    const std::string first(65535, 'x');
    // Lines longer than 1024 characters are cut to 1024, and the rest is skipped up to the line
    // end.
    EXPECT_EQ(linesOf(first + "\r\nnext\r\n"), (std::vector<std::string>{first.substr(0, 1024), "next"}));
    const std::string longLine(3000, 'y');
    EXPECT_EQ(linesOf(longLine + "\r" + longLine + "\rz"),
              (std::vector<std::string>{longLine.substr(0, 1024), longLine.substr(0, 1024), "z"}));
}

TEST(TextLines, CourseAndLoggerWithCrOnlyLineEndsReadAsWithCrLf)
{
    const Evaluation usual = evaluateInMemory(oneTurnRoute(), oneTurnFlight());
    // The usual run must fill this part of the result, so that equal results below mean something.
    ASSERT_NE(usual.result.substr(20 + 31 * 4, 8), "  .  .  ");
    for (const std::string end : {"\r", "\n"}) {
        const Evaluation e = evaluateInMemory(withEnds(oneTurnRoute(), end), withEnds(oneTurnFlight(), end));
        EXPECT_EQ(e.result, usual.result);
        EXPECT_EQ(e.log, usual.log);
    }
}

TEST(TextLines, Utf16IsRecognisedWithAndWithoutMark)
{
    // Either file, in either byte order, with or without a mark, is refused. A refused logger file
    // adds nothing to the log.
    for (bool little : {true, false}) {
        for (bool mark : {true, false}) {
            EXPECT_TRUE(evaluateInMemory(utf16(oneTurnRoute(), little, mark), oneTurnFlight()).refused);
            const Evaluation e = evaluateInMemory(oneTurnRoute(), utf16(oneTurnFlight(), little, mark));
            EXPECT_TRUE(e.refused);
            EXPECT_TRUE(e.log.empty());
        }
    }
    EXPECT_TRUE(gateeval::looksLikeUtf16(utf16("B", true, false)));
    // 8-bit text, binary noise and a Windows-1250 name are no UTF-16.
    EXPECT_FALSE(gateeval::looksLikeUtf16("B1000004907123N"));
    EXPECT_FALSE(gateeval::looksLikeUtf16(std::string("\x00\x00\x00\x01\x02\x00\xFF\xFF", 8)));
    EXPECT_FALSE(gateeval::looksLikeUtf16("HFPLTPILOT:\x8A\xED\xF8"));
}

// The message names UTF-16 and the file, and nothing is written.
TEST(TextLines, Utf16FilesAreRefusedByNameAndNothingIsWritten)
{
    {
        EvaluatorRun r;
        writeFile(r.path("GPS_OUTB.TXT"), utf16(oneTurnRoute(), true, true));
        r.run(QString("1,R,%1,%2").arg(r.path("GPS_OUTB.TXT"), r.path("GPS_INB.TXT")));
        ASSERT_EQ(r.messenger.messages.size(), 1);
        EXPECT_TRUE(r.messenger.messages[0].contains("UTF-16"));
        EXPECT_TRUE(r.messenger.messages[0].contains(r.path("GPS_OUTB.TXT")));
        EXPECT_EQ(r.files(), QStringList{"GPS_OUTB.TXT"});
    }
    {
        // One readable and one UTF-16 logger file: the one message names the wide file, and no
        // output is left even for the good one.
        EvaluatorRun r;
        writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
        writeFile(r.path("01.igc"), oneTurnFlight());
        writeFile(r.path("02 wide.igc"), utf16(oneTurnFlight(), true, false));
        r.chooser.answer = QStringList{r.path("01.igc"), r.path("02 wide.igc")};
        r.run(QString("2,R,%1,%2").arg(r.path("GPS_OUTB.TXT"), r.path("GPS_INB.TXT")));
        ASSERT_EQ(r.messenger.messages.size(), 1);
        EXPECT_TRUE(r.messenger.messages[0].contains("UTF-16"));
        EXPECT_TRUE(r.messenger.messages[0].contains("02 wide.igc"));
        EXPECT_EQ(r.files(), (QStringList{"01.igc", "02 wide.igc", "GPS_OUTB.TXT"}));
    }
}
