/*
 * Presents the user dialogs through Qt widgets over a parent window that can be replaced at any
 * time. The parent is held weakly, and a modal widget that is active takes its place.
 */
#pragma once

#include "common/user_dialogs.h"

#include <QPointer>
#include <QWidget>

namespace rd {

// The user dialogs as message boxes and an input dialog over a parent window.
class QtDialogs : public UserDialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    // Later dialogs open over this window; null leaves them without a parent.
    void setParent(QWidget* parent) { m_parent = parent; }

    void information(const QString& text) override;
    void informationList(const QString& text, const QStringList& items) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    std::optional<QString> textInput(const QString& title, const QString& prompt, const QString& initial = {}) override;
    std::optional<QString> chooseFile(const QString& title, const QString& directory, const QString& filter) override;
    QStringList chooseFiles(const QString& title, const QString& directory, const QString& filter) override;

private:
    QWidget* parent() const;
    // A QPointer reads as null once the window is destroyed.
    QPointer<QWidget> m_parent;
};

} // namespace rd
