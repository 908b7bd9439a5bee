/*
 * Turns a result sheet into CSV text. Each field passes csvField, which first puts an apostrophe
 * before formula-like text and then quotes the field if needed. csvLine joins a row's fields and
 * ends the row with CR LF. csvOf writes the headings row before the data rows and encodes the
 * whole text as UTF-8.
 */
#include "publishing/csv_writer.h"

#include <QRegularExpression>

namespace rd::publishing {

namespace {

bool isPlainNumber(const QString& text)
{
    // An optional minus, then digits, then an optional fraction after a dot: "-3.5" matches, while
    // "3," and "1e5" do not.
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    return number.match(text).hasMatch();
}

bool startsLikeAFormula(const QString& text)
{
    // Plain numbers are exempt, so "-12" stays a number in the spreadsheet while "-x" gets the
    // apostrophe.
    if (text.isEmpty() || isPlainNumber(text))
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

QString csvLine(const QStringList& fields, QChar separator)
{
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f, separator);
    return out.join(separator) + QStringLiteral("\r\n");
}

} // namespace

std::optional<QChar> csvSeparatorNamed(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("comma") || n == QLatin1String(","))
        return u',';
    if (n == QLatin1String("semicolon") || n == QLatin1String(";"))
        return u';';
    return std::nullopt;
}

QString csvSeparatorName(QChar separator)
{
    // Any separator other than ';' is named comma.
    return separator == u';' ? QStringLiteral("semicolon") : QStringLiteral("comma");
}

QString csvField(const QString& text, QChar separator)
{
    // The apostrophe is added before the quoting test, so "=a,b" becomes "'=a,b" and is then
    // wrapped in quotes because of its comma.
    QString value = startsLikeAFormula(text) ? QLatin1Char('\'') + text : text;
    if (value.contains(separator) || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r')) {
        value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value;
}

QByteArray csvOf(const ResultSheet& sheet, const CsvFormat& format)
{
    QString text = csvLine(sheet.headings, format.separator);
    for (const QStringList& row : sheet.rows)
        text += csvLine(row, format.separator);
    const QByteArray bytes = text.toUtf8();
    return format.byteOrderMark ? QByteArray("\xEF\xBB\xBF") + bytes : bytes;
}

} // namespace rd::publishing
