/*
 * Turns a report or a plain table into a ResultSheet of texts. tabulate reads the heading
 * variables: names, title, publication, program, and each official whose name is set. It treats
 * each visible text object of the master data band as a column, ordered by left edge, and builds
 * each column's heading from the page header. Each row of the report's row source yields one text
 * per column, evaluated as printed. tabulateFields instead lists every schema field of a table for
 * the given rows, formatting each value by its field type.
 */
#include "reports/tabulate.h"

#include <algorithm>

namespace rd::reports {

namespace {

QString oneLine(QString text)
{
    // Line breaks become blanks, and simplified() collapses runs of whitespace and trims the ends,
    // so a multi-line cell fits one spreadsheet cell.
    text.replace(u'\n', u' ');
    return text.simplified();
}

// The heading over a column: its own label ("h" + the column's name), behind
// any label of the page header that spans it without being a column's own.
QString headingOf(const Band* header, const ReportObject& column, const std::vector<const ReportObject*>& columns,
                  const RowContext& context)
{
    if (!header)
        return {};
    QString own;
    QStringList spanning;
    // A spanning label belongs to this column when the column's horizontal centre lies within the
    // label's left and right edges.
    const double centre = column.rect.center().x();
    for (const ReportObject& o : header->objects) {
        if (o.kind != ObjectKind::Text || !o.visible)
            continue;
        if (o.name == QLatin1Char('h') + column.name) {
            own = oneLine(objectText(o, context));
            continue;
        }
        // A label that is another column's own heading never spans, even if it covers this
        // column's centre.
        const bool ownOfAnother = std::any_of(columns.begin(), columns.end(), [&](const ReportObject* c) {
            return o.name == QLatin1Char('h') + c->name;
        });
        if (!ownOfAnother && o.rect.left() <= centre && centre <= o.rect.right())
            spanning << oneLine(objectText(o, context));
    }
    // The own label comes last, after the spanning labels, and empty texts are dropped. A label
    // "Route A" spanning columns with own labels "L1" and "L2" gives "Route A L1" and "Route A
    // L2".
    spanning << own;
    spanning.removeAll(QString());
    return spanning.join(u' ');
}

} // namespace

publishing::ResultSheet tabulate(const Report& report)
{
    const Layout& layout = report.layout();
    const ReportVariables& v = report.variables();
    publishing::ResultSheet sheet;
    sheet.competition = v.value(QStringLiteral("pNazev"));
    sheet.placeAndDate = v.value(QStringLiteral("pNazev1"));
    sheet.title = v.value(QStringLiteral("pNazReportu"));
    sheet.publication = v.value(QStringLiteral("pPublished"));
    sheet.program = v.value(QStringLiteral("pVerPrg"));
    // Officials keep the order Judge, Director, Jury, read from pJm<who> and pCaption<who>; one
    // with an empty name is left out.
    for (const char* who : {"Judge", "Director", "Jury"}) {
        const QString name = v.value(QStringLiteral("pJm") + QLatin1String(who));
        if (!name.isEmpty())
            sheet.officials.push_back({v.value(QStringLiteral("pCaption") + QLatin1String(who)), name});
    }

    const Band* data = layout.band(BandKind::MasterData);
    // Without a master data band the sheet holds only the heading data.
    if (!data)
        return sheet;
    std::vector<const ReportObject*> columns;
    for (const ReportObject& o : data->objects)
        if (o.kind == ObjectKind::Text && o.visible)
            columns.push_back(&o);
    // The stable sort keeps band order among objects with equal left edges.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ReportObject* a, const ReportObject* b) { return a->rect.left() < b->rect.left(); });

    RowContext context;
    context.variables = &v;
    context.page = 1;
    const Band* header = layout.band(BandKind::PageHeader);
    for (const ReportObject* c : columns)
        sheet.headings << headingOf(header, *c, columns, context);

    const RowSource* rows = report.rows();
    context.rows = rows;
    // A report with no row source gives headings and no rows.
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        context.row = r;
        QStringList texts;
        for (const ReportObject* c : columns)
            texts << ((!c->printIf || c->printIf(context)) ? oneLine(objectText(*c, context)) : QString());
        sheet.rows.push_back(texts);
    }
    return sheet;
}

publishing::ResultSheet tabulateFields(const TableBase& table, const std::vector<int>& rows)
{
    publishing::ResultSheet sheet;
    sheet.title = table.schema().name;
    for (const FieldDef& field : table.schema().fields)
        sheet.headings << field.name;
    for (int row : rows) {
        QStringList texts;
        for (const FieldDef& field : table.schema().fields) {
            const QVariant value = table.value(row, field);
            switch (field.type) {
            case FieldType::Boolean: texts << (value.toBool() ? QStringLiteral("1") : QStringLiteral("0")); break;
            case FieldType::Double:
            // Seventeen significant digits in 'g' format are enough to round-trip a double, and
            // QString::number always writes "." as the decimal point.
            case FieldType::Time: texts << QString::number(value.toDouble(), 'g', 17); break;
            // Integers, texts and any other type use QVariant's own text conversion.
            default: texts << value.toString();
            }
        }
        sheet.rows.push_back(texts);
    }
    return sheet;
}

} // namespace rd::reports
