/*
 * Shows each logger match of the caller's vector in a table, lets the user tick files in or out,
 * and keeps OK disabled while problems remain. The constructor fills one row per match and runs
 * refresh. A tick in the Use column goes through useChanged, which writes leftOut straight into
 * the caller's vector, so the change stays even if Cancel follows. refresh recomputes notes, row
 * styling and the problem list. m_filling guards both filling passes from the itemChanged handler.
 */
#include "windows/evaluation/logger_match_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rd {

namespace {

QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cell can be selected but not edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

LoggerMatchWindow::LoggerMatchWindow(std::vector<LoggerMatch>& matches, QWidget* parent)
    : QDialog(parent), m_matches(matches)
{
    setObjectName(QStringLiteral("frmLoggerMatch"));
    setWindowTitle(QStringLiteral("Logger files and crews"));

    auto* intro = new QLabel(
        QStringLiteral("Each file goes to the crew whose starting number its name begins with. The header is what "
                       "the logger says; loggers are often reused, so it may name an earlier pilot or nobody. "
                       "Clear \"Use\" to leave a file out of this run."),
        this);
    intro->setWordWrap(true);

    m_table = new QTableWidget(int(matches.size()), ColumnCount, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Use"), QStringLiteral("File"), QStringLiteral("Crew"),
                                        QStringLiteral("Header"), QStringLiteral("Note")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Setting items fires itemChanged; m_filling keeps those calls from reaching useChanged.
    m_filling = true;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const LoggerMatch& m = matches[std::size_t(row)];
        auto* use = new QTableWidgetItem;
        use->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        use->setCheckState(m.leftOut ? Qt::Unchecked : Qt::Checked);
        m_table->setItem(row, Use, use);
        m_table->setItem(row, File, readOnly(m.shown));
        m_table->setItem(row, Crew, readOnly(crewText(m)));
        m_table->setItem(row, Header, readOnly(headerText(m)));
        // Notes start empty; refresh writes them from matchNote.
        m_table->setItem(row, Note, readOnly(QString()));
    }
    m_filling = false;
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == Use)
            useChanged(item->row());
    });

    m_problems = new QLabel(this);
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet(QStringLiteral("color: #b00000"));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_problems);
    layout->addWidget(m_buttons);
    // 900 wide, and 30 pixels per row up to 15 rows: 4 rows give 280, 20 rows give 610.
    resize(900, 160 + 30 * std::min(m_table->rowCount(), 15));
    // refresh runs before the columns are sized, so the Note column is measured with its text.
    refresh();
    m_table->resizeColumnsToContents();
}

void LoggerMatchWindow::useChanged(int row)
{
    m_matches[std::size_t(row)].leftOut = m_table->item(row, Use)->checkState() != Qt::Checked;
    // updateSharing is given the whole vector, not the one row, before refresh redraws every row.
    updateSharing(m_matches);
    refresh();
}

void LoggerMatchWindow::refresh()
{
    // Setting text and fonts fires itemChanged too.
    m_filling = true;
    bool anyUsed = false;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const LoggerMatch& m = m_matches[std::size_t(row)];
        anyUsed = anyUsed || !m.leftOut;
        m_table->item(row, Note)->setText(matchNote(m));
        // Marked or conflicting rows are bold dark red and left-out rows are struck out; the Use
        // column is skipped because the loop starts at File.
        const bool wrong = m.marked() || m.conflicting();
        for (int column = File; column < ColumnCount; ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            QFont font = item->font();
            font.setBold(wrong);
            font.setStrikeOut(m.leftOut);
            item->setFont(font);
            item->setForeground(wrong ? QColor(0xb0, 0, 0) : m_table->palette().color(QPalette::Text));
        }
    }
    m_filling = false;
    QStringList problems = matchConflicts(m_matches);
    // With every Use box cleared, OK stays disabled even when there are no conflicts.
    if (!anyUsed)
        problems << QStringLiteral("Every file is left out.");
    m_problems->setText(problems.join(u'\n'));
    m_problems->setVisible(!problems.isEmpty());
    // OK is enabled only with an empty problem list.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(problems.isEmpty());
}

} // namespace rd
