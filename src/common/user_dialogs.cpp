/*
 * Two UserDialogs: ScriptedDialogs records each call as a Message and takes answers from the front
 * of its queues, for tests; StderrDialogs prints every text to standard error and answers with a
 * fixed reply or a cancel.
 */
#include "common/user_dialogs.h"

#include "common/text_helpers.h"

#include <cstdio>

namespace rd {

bool ScriptedDialogs::question(const QString& text)
{
    // Recorded before the queue is checked, so texts() holds the question even when no answer was
    // queued.
    messages.push_back({Kind::Question, text});
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::textInput(const QString& title, const QString& prompt, const QString&)
{
    messages.push_back({Kind::TextInput, title + QLatin1Char('\n') + prompt});
    if (inputs.empty())
        return std::nullopt;
    std::optional<QString> answer;
    // Moving the queued optional out lets a script queue nullopt to cancel one chosen input and
    // still answer later ones.
    answer.swap(inputs.front());
    inputs.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::chooseFile(const QString& title, const QString& directory,
                                                   const QString& filter)
{
    // One queued list serves either call and is recorded once as a FileChoice; an empty list, like
    // an empty queue, cancels.
    const QStringList chosen = chooseFiles(title, directory, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

QStringList ScriptedDialogs::chooseFiles(const QString& title, const QString& directory, const QString&)
{
    messages.push_back({Kind::FileChoice, title + QLatin1Char('\n') + directory});
    if (files.empty())
        return {};
    QStringList answer = files.front();
    files.pop_front();
    return answer;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Message& m : messages)
        result << m.text;
    return result;
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList result;
    for (const Message& m : messages)
        if (m.kind == kind)
            result << m.text;
    return result;
}

namespace {
// The text goes in as an argument to "%s", never as the format, so a "%" in a name prints as
// itself.
void printLine(const QString& text)
{
    // Names from files reach the terminal as text, never as its commands.
    std::fprintf(stderr, "%s\n", terminalText(text).toLocal8Bit().constData());
}
} // namespace

void StderrDialogs::information(const QString& text)
{
    printLine(text);
}
void StderrDialogs::warning(const QString& text)
{
    printLine(text);
}
void StderrDialogs::error(const QString& text)
{
    printLine(text);
}

bool StderrDialogs::question(const QString& text)
{
    printLine(text);
    return m_answerYes;
}

std::optional<QString> StderrDialogs::textInput(const QString&, const QString& prompt, const QString&)
{
    // Only the prompt is printed; the title and initial text are dropped.
    printLine(prompt);
    return std::nullopt;
}

std::optional<QString> StderrDialogs::chooseFile(const QString& title, const QString&, const QString&)
{
    printLine(title);
    return std::nullopt;
}

QStringList StderrDialogs::chooseFiles(const QString& title, const QString&, const QString&)
{
    printLine(title);
    return {};
}

} // namespace rd
