/*
 * Makes Google Test print Qt values readably on failure: a QStringList is joined with " | " and a
 * QVariant is turned into its string, and both then go through the quoting QString operator.
 */
#pragma once

// Readable Qt values in test failure messages.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s;
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | "));
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.toString();
}
