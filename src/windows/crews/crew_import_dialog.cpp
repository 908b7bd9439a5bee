/*
 * Shows what a parsed crews file holds before it is imported and asks whether to add its crews or
 * replace those entered. A summary label gives the file name, the crew count, the encoding, the
 * cell separator and whether a header row named the columns, then which column fills each crew
 * field. A read-only table previews every parsed row under its source line number. Two radio
 * buttons hold the choice, which mode() reads after the dialog closes. The Import button is
 * disabled when the file yielded no rows.
 */
#include "windows/crews/crew_import_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rd {

namespace {

// "Name ← column 3 "Pilot / Navigator"" for each field the file fills.
QString columnsText(const CrewFile& file)
{
    // One part per crew field, in CrewField order, joined by commas.
    QStringList parts;
    for (int field = 0; field < kCrewFieldCount; ++field) {
        const int column = file.columnOf[field];
        const QString caption = crewFieldCaption(CrewField(field));
        // A negative column means the file gives no column for this field. Column numbers are
        // shown 1-based: a columnOf of 2 is reported as "column 3".
        if (column < 0)
            parts << QStringLiteral("%1: none (empty)").arg(caption);
        else if (file.header)
            parts
                << QStringLiteral("%1: column %2 \"%3\"").arg(caption).arg(column + 1).arg(file.captions.value(column));
        else
            parts << QStringLiteral("%1: column %2").arg(caption).arg(column + 1);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

CrewImportDialog::CrewImportDialog(const CrewFile& file, const QString& fileName, int crewsEntered, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import crews"));
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setText(QStringLiteral("%1: %2 crews, %3, cells separated by \"%4\", %5.\n%6")
                           .arg(QFileInfo(fileName).fileName())
                           .arg(file.rows.size())
                           .arg(file.encoding)
                           .arg(file.separator)
                           .arg(file.header ? QStringLiteral("columns named by the first row")
                                            : QStringLiteral("no header row, columns in the fixed order"))
                           .arg(columnsText(file)));

    // The table has one row per parsed crew and one column per crew field, in the same order as
    // the captions set below.
    m_preview = new QTableWidget(int(file.rows.size()), kCrewFieldCount, this);
    QStringList captions;
    for (int field = 0; field < kCrewFieldCount; ++field)
        captions << crewFieldCaption(CrewField(field));
    m_preview->setHorizontalHeaderLabels(captions);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setWordWrap(false);
    QStringList lines;
    for (int row = 0; row < int(file.rows.size()); ++row) {
        const CrewEntry& e = file.rows[row].crew;
        // The cells must follow the CrewField order used for the captions. TAS is always written
        // as a number, so a TAS of 0 shows as "0". Low time shows "yes" or stays blank.
        const QStringList cells = {e.name,
                                   e.team,
                                   e.type,
                                   e.registration,
                                   QString::number(e.tas),
                                   e.lowTime ? QStringLiteral("yes") : QString()};
        for (int column = 0; column < kCrewFieldCount; ++column)
            m_preview->setItem(row, column, new QTableWidgetItem(cells[column]));
        // Row titles carry each crew's own line number from the file, so a row can be matched to
        // its line even when it is not row + 1.
        lines << QStringLiteral("Line %1").arg(file.rows[row].line);
    }
    m_preview->setVerticalHeaderLabels(lines);
    m_preview->resizeColumnsToContents();
    m_preview->horizontalHeader()->setStretchLastSection(true);

    auto* add = new QRadioButton(QStringLiteral("&Add them to the %1 crews entered").arg(crewsEntered), this);
    m_replace = new QRadioButton(
        QStringLiteral("&Replace the crews entered (a crew of the same name and registration keeps its results)"),
        this);
    // Add is the default, so accepting without touching the choice adds the crews.
    add->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Import"));
    // With no rows the dialog can only be cancelled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!file.rows.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_preview, 1);
    layout->addWidget(add);
    layout->addWidget(m_replace);
    layout->addWidget(buttons);
    resize(820, 480);
}

CrewImport CrewImportDialog::mode() const
{
    // Only the replace button is kept. The two radio buttons share a parent and are
    // auto-exclusive, so its state alone decides the mode.
    return m_replace->isChecked() ? CrewImport::Replace : CrewImport::Add;
}

} // namespace rd
