/*
 * Writes the index.html of a publishing folder. Its head carries the marker line, and one list
 * item per entry shows the title, a link per file and the publication line. Only when some lists
 * were left out does a second list name each of them with its reason. Every text passes
 * htmlEscaped, and the page is returned as UTF-8.
 */
#include "publishing/index_page.h"

#include "publishing/html_writer.h"

#include <QUrl>

namespace rd::publishing {

namespace {

QString fileLink(const QString& name)
{
    // The name as one relative path segment, never a scheme or a folder.
    const QString href = QString::fromLatin1(QUrl::toPercentEncoding(name));
    // The label is the text after the last dot, in upper case: "route red.pdf" links as
    // "./route%20red.pdf" labelled "PDF". A name with no dot shows in full.
    const QString kind = name.section(u'.', -1).toUpper();
    return QStringLiteral("<a href=\"./%1\">%2</a>").arg(htmlEscaped(href), htmlEscaped(kind));
}

} // namespace

QByteArray indexHtmlOf(const IndexPage& page)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    // The marker follows the charset line so that a later publication can tell this page apart
    // from files it must not replace.
    h += QString::fromLatin1(kIndexMarker) + u'\n';
    h += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    h += QStringLiteral("<title>%1</title>\n").arg(htmlEscaped(page.competition));
    h += QStringLiteral("<style>body { font-family: \"DejaVu Sans\", Arial, sans-serif; margin: 0 auto; "
                        "padding: 1rem; max-width: 60rem; } li { margin: 0.4rem 0; } "
                        "span.when { color: #555; font-size: 0.85rem; }</style>\n</head>\n<body>\n");
    h += QStringLiteral("<header>\n<h1>%1</h1>\n<p>%2</p>\n</header>\n")
             .arg(htmlEscaped(page.competition), htmlEscaped(page.placeAndDate));
    h += QStringLiteral("<ul class=\"lists\">\n");
    for (const IndexPage::Entry& e : page.entries) {
        QStringList links;
        for (const QString& file : e.files)
            links << fileLink(file);
        h += QStringLiteral("<li>%1 %2<br><span class=\"when\">%3</span></li>\n")
                 .arg(htmlEscaped(e.title), links.join(QStringLiteral(" | ")), htmlEscaped(e.publication));
    }
    h += QStringLiteral("</ul>\n");
    if (!page.leftOut.empty()) {
        h += QStringLiteral("<h2>Not published</h2>\n<ul class=\"left-out\">\n");
        for (const IndexPage::LeftOut& l : page.leftOut)
            h += QStringLiteral("<li>%1: %2</li>\n").arg(htmlEscaped(l.list), htmlEscaped(l.reason));
        h += QStringLiteral("</ul>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

} // namespace rd::publishing
