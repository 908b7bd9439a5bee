#pragma once

#include <QString>

namespace rd {

// A short word typed into a window that opens something hidden. The first
// letter starts the buffer afresh, the word's other letters are appended,
// and the last letter decides: a match fires, anything else clears.
class KeySequence {
public:
    explicit KeySequence(QString word) : m_word(std::move(word)) {}

    // True when this key completed the word.
    bool feed(QChar key);
    const QString& buffer() const { return m_buffer; }

private:
    QString m_word;
    QString m_buffer;
};

// The words of the development views and of the hidden constants; a last
// letter that appears only once keeps the word reachable.
inline const QString kDevSequenceRoutes12 = QStringLiteral("1etp");
inline const QString kDevSequenceRoutes34 = QStringLiteral("2etp");
inline const QString kDevSequenceTables = QStringLiteral("3tab");
inline const QString kDevWordConstants = QStringLiteral("ladim");

} // namespace rd
