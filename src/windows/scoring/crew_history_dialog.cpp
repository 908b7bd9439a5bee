/*
 * Reads the history log lines of one crew, found by route and start number in the competition's
 * folder, and shows them in a modal, read-only dialog with a fixed-width font. A read failure
 * shows the error, and then no dialog opens.
 */
#include "windows/scoring/crew_history_dialog.h"

#include "data/history_log.h"
#include "data/routes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rd {

void showCrewHistory(const Competition& competition, int route, int porSt, UserDialogs& dialogs, QWidget* parent)
{
    QStringList lines;
    QString error;
    if (!readHistory(competition.dir, route, porSt, &lines, &error)) {
        dialogs.error(error);
        return;
    }
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("crewHistory"));
    dialog.setWindowTitle(QStringLiteral("History of crew %1, %2 route").arg(porSt).arg(routeWord(route)));
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // An empty log shows a fixed note instead. Each tab becomes two spaces and lines do not wrap,
    // so with the fixed font the columns stay aligned.
    text->setPlainText(lines.isEmpty()
                           ? QStringLiteral("Nothing was entered for this crew yet.")
                           : lines.join(QLatin1Char('\n')).replace(QLatin1Char('\t'), QStringLiteral("  ")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(900, 400);
    // The cursor goes to the end so that the last, newest lines are in view when the dialog opens.
    text->moveCursor(QTextCursor::End);
    // exec blocks until Close; the dialog lives on the stack, so it and its child widgets go when
    // the function returns.
    dialog.exec();
}

} // namespace rd
