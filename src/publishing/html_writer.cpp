/*
 * Builds a single HTML page from a result sheet by appending markup to one string in page order:
 * the head with its title and embedded style, the header block, the optional publication line, the
 * table, the optional officials and the optional footer. The result is returned as UTF-8. Every
 * text from the sheet passes htmlEscaped before it is placed. Each cell carries its column heading
 * in a data-label attribute, which the narrow-screen style shows in front of the value.
 */
#include "publishing/html_writer.h"

namespace rd::publishing {

QString htmlEscaped(const QString& text)
{
    QString out;
    // Reserves the input length because most characters are copied unchanged; only an escaped
    // character makes the string grow past it.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        // Escaping both kinds of quote lets the result sit inside an attribute quoted either way.
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {

QString escaped(const QString& text)
{
    return htmlEscaped(text);
}

// Numbers read best aligned to the right.
bool isNumber(const QString& text)
{
    // Only text that parses as a whole integer counts: "12" is right-aligned, while "12.5" and
    // "1:02:03" are not.
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// Under 40rem the table header is hidden and each row becomes a bordered block. Its cells print
// "label: value" from data-label, and empty cells are hidden.
const char* const kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 0 auto; padding: 1rem; max-width: 60rem; color: #111; }
header { text-align: center; }
h1 { font-size: 1.4rem; margin: 0.2rem 0; }
h2 { font-size: 1.15rem; margin: 0.8rem 0; }
p.place { margin: 0.2rem 0; }
p.published { text-align: center; font-size: 0.85rem; color: #333; margin: 0 0 0.8rem 0; }
table { border-collapse: collapse; width: 100%; }
th, td { border-bottom: 1px solid #bbb; padding: 0.3rem 0.4rem; text-align: left; vertical-align: top; }
th { background: #eee; font-size: 0.85rem; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
ul.officials { list-style: none; padding: 0; margin-top: 1.5rem; }
footer { margin-top: 1.5rem; font-size: 0.8rem; color: #555; }
@media (max-width: 40rem) {
  thead { display: none; }
  table, tbody, tr, td { display: block; width: auto; }
  tr { border: 1px solid #bbb; border-radius: 0.3rem; margin-bottom: 0.6rem; padding: 0.2rem 0.4rem; }
  td, td.n { border: none; text-align: left; padding: 0.1rem 0; }
  td::before { content: attr(data-label) ": "; font-weight: bold; }
  td:empty { display: none; }
}
)";

} // namespace

QByteArray htmlOf(const ResultSheet& sheet)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    h += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    h += QStringLiteral("<title>%1 - %2</title>\n").arg(escaped(sheet.title), escaped(sheet.competition));
    h += QStringLiteral("<style>") + QString::fromLatin1(kStyle) + QStringLiteral("</style>\n</head>\n<body>\n");
    h += QStringLiteral("<header>\n<h1>%1</h1>\n<p class=\"place\">%2</p>\n<h2>%3</h2>\n</header>\n")
             .arg(escaped(sheet.competition), escaped(sheet.placeAndDate), escaped(sheet.title));
    // The publication paragraph is left out entirely when the sheet has no publication text.
    if (!sheet.publication.isEmpty())
        h += QStringLiteral("<p class=\"published\">%1</p>\n").arg(escaped(sheet.publication));
    h += QStringLiteral("<table>\n<thead>\n<tr>");
    for (const QString& heading : sheet.headings)
        h += QStringLiteral("<th scope=\"col\">%1</th>").arg(escaped(heading));
    h += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (const QStringList& row : sheet.rows) {
        h += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < row.size(); ++i) {
            // A row longer than the headings gets an empty data-label for its extra cells instead
            // of reading past the heading list.
            const QString label = i < sheet.headings.size() ? sheet.headings.at(i) : QString();
            h += QStringLiteral("<td%1 data-label=\"%2\">%3</td>")
                     .arg(isNumber(row.at(i)) ? QStringLiteral(" class=\"n\"") : QString(), escaped(label),
                          escaped(row.at(i)));
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</tbody>\n</table>\n");
    if (!sheet.officials.empty()) {
        h += QStringLiteral("<ul class=\"officials\">\n");
        for (const ResultSheet::Official& o : sheet.officials)
            h += QStringLiteral("<li>%1: %2</li>\n").arg(escaped(o.caption), escaped(o.name));
        h += QStringLiteral("</ul>\n");
    }
    if (!sheet.program.isEmpty())
        h += QStringLiteral("<footer>%1</footer>\n").arg(escaped(sheet.program));
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

} // namespace rd::publishing
