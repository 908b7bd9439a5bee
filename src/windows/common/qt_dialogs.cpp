#include "windows/common/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace rd {

QWidget* QtDialogs::parent() const
{
    if (QWidget* active = QApplication::activeModalWidget())
        return active;
    return m_parent;
}

void QtDialogs::information(const QString& text)
{
    QMessageBox::information(parent(), QStringLiteral("Information"), text);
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
    return QMessageBox::question(parent(), QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::textInput(const QString& title, const QString& prompt, const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::chooseFile(const QString& title, const QString& directory, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent(), title, directory, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList QtDialogs::chooseFiles(const QString& title, const QString& directory, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent(), title, directory, filter);
}

} // namespace rd
