#pragma once

#include "reports/document.h"
#include "reports/layout.h"
#include "reports/row_source.h"
#include "reports/variables.h"

namespace rd::reports {

// The text an object prints for a row: its computed text, its field or its
// template.
QString objectText(const ReportObject& object, const RowContext& context);

// A layout with its variables and rows, ready to be filled into a document.
class Report {
public:
    explicit Report(Layout layout = Layout());

    Layout& layout() { return layout_; }
    const Layout& layout() const { return layout_; }
    ReportVariables& variables() { return variables_; }
    const ReportVariables& variables() const { return variables_; }
    void setVariable(const QString& name, const QString& text) { variables_.set(name, text); }

    // The rows of the master band; detail bands take each master row's
    // detail rows. The source must outlive prepare().
    void setRows(const RowSource* rows) { rows_ = rows; }
    const RowSource* rows() const { return rows_; }

    // Fills the layout in two passes: pages first, then the page footers and
    // every page count once the number of pages is known.
    Document prepare() const;

private:
    Layout layout_;
    ReportVariables variables_;
    const RowSource* rows_ = nullptr;
};

} // namespace rd::reports
