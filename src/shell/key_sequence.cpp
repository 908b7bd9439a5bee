/*
 * Matches typed keys against the word one key at a time, ignoring case.
 */
#include "shell/key_sequence.h"

namespace rd {

bool KeySequence::feed(QChar key)
{
    if (m_word.isEmpty())
        return false;
    const QChar lower = key.toLower();
    if (lower == m_word.front()) {
        m_buffer = lower;
        return false;
    }
    // A key that is not among the word's other letters is ignored and leaves the buffer unchanged.
    if (!m_word.mid(1).contains(lower))
        return false;
    m_buffer += lower;
    if (lower != m_word.back())
        return false;
    const bool matched = m_buffer == m_word;
    m_buffer.clear();
    return matched;
}

} // namespace rd
