#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace rd {

// Every message box, question and text input of the logic goes through this,
// so commands run headless and tests can assert the exact texts.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual void information(const QString& text) = 0;
    // Information followed by a list that may be long: a window shows it in
    // a box that scrolls; elsewhere it follows the text, one item a line.
    virtual void informationList(const QString& text, const QStringList& items)
    {
        information(items.isEmpty() ? text : text + QLatin1Char('\n') + items.join(QLatin1Char('\n')));
    }
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    virtual bool question(const QString& text) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> textInput(const QString& title, const QString& prompt,
                                             const QString& initial = {}) = 0;
    // A file to open, starting in `directory`; `filter` as "Text files (*.txt)".
    // nullopt when cancelled.
    virtual std::optional<QString> chooseFile(const QString& title, const QString& directory,
                                              const QString& filter) = 0;
    // Several files to open; empty when cancelled.
    virtual QStringList chooseFiles(const QString& title, const QString& directory, const QString& filter) = 0;
};

// Records every message and answers from queues; an unanswered question is
// "no" and an unanswered input is cancelled.
class ScriptedDialogs : public UserDialogs {
public:
    enum class Kind { Information, Warning, Error, Question, TextInput, FileChoice };
    struct Message {
        Kind kind;
        QString text;
    };

    void information(const QString& text) override { messages.push_back({Kind::Information, text}); }
    void warning(const QString& text) override { messages.push_back({Kind::Warning, text}); }
    void error(const QString& text) override { messages.push_back({Kind::Error, text}); }
    bool question(const QString& text) override;
    std::optional<QString> textInput(const QString& title, const QString& prompt, const QString& initial = {}) override;
    std::optional<QString> chooseFile(const QString& title, const QString& directory, const QString& filter) override;
    QStringList chooseFiles(const QString& title, const QString& directory, const QString& filter) override;

    QStringList texts() const;
    QStringList texts(Kind kind) const;

    std::vector<Message> messages;
    std::deque<bool> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QStringList> files; // answers of the file choices; none = cancelled
};

// For the command-line front end: every message goes to standard error;
// questions take the answer fixed by the caller.
class StderrDialogs : public UserDialogs {
public:
    explicit StderrDialogs(bool answerYes = false) : m_answerYes(answerYes) {}
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    std::optional<QString> textInput(const QString& title, const QString& prompt, const QString& initial = {}) override;
    // The command line gives its files as arguments: a choice is cancelled.
    std::optional<QString> chooseFile(const QString& title, const QString& directory, const QString& filter) override;
    QStringList chooseFiles(const QString& title, const QString& directory, const QString& filter) override;

private:
    bool m_answerYes;
};

} // namespace rd
