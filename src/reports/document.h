#pragma once

#include "reports/layout.h"

#include <QStringList>

#include <vector>

namespace rd::reports {

// One thing placed on a page, in page units from the paper's top left.
struct DocItem {
    ObjectKind kind = ObjectKind::Text;
    QString name; // the layout object it came from
    QRectF rect;  // for a line: from topLeft to bottomRight
    QString text;
    TextStyle style;   // the size the text was fitted to
    QStringList lines; // the text as it prints, line by line; empty when it was not fitted
    double lineWidth = 1;
    bool dashed = false;
    QColor fill = Qt::transparent;
    QImage image;
    PagePainter paint;        // a painted object: its row's drawing
    double fillMinHeight = 0; // a painted object that takes the rest of the page
};

struct DocPage {
    std::vector<DocItem> items;

    // Texts in the order they were placed (top to bottom, band by band).
    QStringList texts() const;
    // Texts of the objects with this name, in order.
    QStringList textsOf(const QString& name) const;
    std::vector<const DocItem*> itemsOf(const QString& name) const;
    bool has(const QString& name) const { return !itemsOf(name).empty(); }
};

// A filled report: what every output paints.
struct Document {
    QSizeF pageSize;
    std::vector<DocPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Every text of the object with this name over all pages, in order.
    QStringList textsOf(const QString& name) const;
};

} // namespace rd::reports
