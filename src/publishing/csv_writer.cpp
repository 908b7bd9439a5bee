#include "publishing/csv_writer.h"

#include <QRegularExpression>

namespace rd::publishing {

namespace {

bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    return number.match(text).hasMatch();
}

bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty() || isPlainNumber(text))
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

QString csvLine(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    return out.join(u',') + QStringLiteral("\r\n");
}

} // namespace

QString csvField(const QString& text)
{
    QString value = startsLikeAFormula(text) ? QLatin1Char('\'') + text : text;
    if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r')) {
        value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value;
}

QByteArray csvOf(const ResultSheet& sheet)
{
    QString text = csvLine(sheet.headings);
    for (const QStringList& row : sheet.rows)
        text += csvLine(row);
    return text.toUtf8();
}

} // namespace rd::publishing
