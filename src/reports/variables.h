#pragma once

#include <QHash>
#include <QString>

namespace rd::reports {

// Report variables are plain text. Callers that still hold a title in the
// quoted form ("'Competitor''s list'") convert it with fromQuoted().
class ReportVariables {
public:
    void set(const QString& name, const QString& text) { values_.insert(name, text); }
    void setQuoted(const QString& name, const QString& quoted) { set(name, fromQuoted(quoted)); }
    bool contains(const QString& name) const { return values_.contains(name); }
    QString value(const QString& name) const { return values_.value(name); }

    // 'text' -> text, with '' standing for one quote; anything else unchanged.
    static QString fromQuoted(const QString& quoted);

private:
    QHash<QString, QString> values_;
};

} // namespace rd::reports
