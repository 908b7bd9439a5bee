#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace rd::publishing {

// A result list as it prints: its heading, the column headings and each
// row's texts, ready to be written for a web page or a spreadsheet.
struct ResultSheet {
    struct Official {
        QString caption; // "chief judge"
        QString name;
    };

    QString competition; // first heading line
    QString placeAndDate;
    QString title; // "Official results individuals."
    QString publication; // "Published 2024-06-01 14:30, version 2, official"; may be empty
    QStringList headings;
    std::vector<QStringList> rows; // as many texts as headings
    std::vector<Official> officials;
    QString program; // who made the list
};

} // namespace rd::publishing
