/*
 * Shows the user dialogs with Qt's standard message boxes, input and file dialogs, each modal and
 * run to completion before returning. Every dialog is parented by parent(), which prefers the
 * modal widget now active over the stored window, so a message raised during a modal dialog opens
 * above it. A cancelled input or file choice comes back as nullopt or an empty list.
 */
#include "windows/common/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>

namespace rd {

QWidget* QtDialogs::parent() const
{
    // A dialog under another modal window would sit behind it and could not be reached.
    if (QWidget* active = QApplication::activeModalWidget())
        return active;
    return m_parent;
}

void QtDialogs::information(const QString& text)
{
    QMessageBox::information(parent(), QStringLiteral("Information"), text);
}

void QtDialogs::informationList(const QString& text, const QStringList& items)
{
    // However many items, the window fits the screen: the list scrolls.
    QDialog dialog(parent());
    dialog.setWindowTitle(QStringLiteral("Information"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("informationList"));
    list->addItems(items);
    // Wide enough for the widest item plus 40, but never wider than 900.
    list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + 40, 900));
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // Height grows 22 per item over a base of 140 and stops at 480: 5 items give 250, 20 items
    // would give 580 and get 480.
    dialog.resize(dialog.sizeHint().width(), std::min(140 + 22 * int(items.size()), 480));
    dialog.exec();
}

void QtDialogs::warning(const QString& text)
{
    QMessageBox::warning(parent(), QStringLiteral("Warning"), text);
}

void QtDialogs::error(const QString& text)
{
    QMessageBox::critical(parent(), QStringLiteral("Error"), text);
}

bool QtDialogs::question(const QString& text)
{
    // Any answer other than Yes, including closing the box, gives false.
    return QMessageBox::question(parent(), QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::textInput(const QString& title, const QString& prompt, const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent(), title, prompt, QLineEdit::Normal, initial, &ok);
    // ok is false when the user cancelled; an accepted empty text is still returned.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::chooseFile(const QString& title, const QString& directory, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent(), title, directory, filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList QtDialogs::chooseFiles(const QString& title, const QString& directory, const QString& filter)
{
    // Empty when cancelled.
    return QFileDialog::getOpenFileNames(parent(), title, directory, filter);
}

} // namespace rd
