#include "windows/common/limited_spin_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace rd {

namespace {

// A whole number as a user types it; nine digits keep it within an int.
bool looksLikeWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+\\-\\x{2212}]?\\d{1,9}$"));
    return number.match(text).hasMatch();
}

} // namespace

QString outOfLimitsMessage(const QString& typed, int minimum, int maximum, int kept)
{
    return QStringLiteral("%1 is outside the limits %2 .. %3; the box keeps %4.")
        .arg(typed)
        .arg(minimum)
        .arg(maximum)
        .arg(kept);
}

LimitedSpinBox::LimitedSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The value changes only when the typed text is taken, so the value
    // before typing is still there to go back to.
    setKeyboardTracking(false);
}

QValidator::State LimitedSpinBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    QString core = input;
    if (core.startsWith(prefix()))
        core.remove(0, prefix().size());
    if (core.endsWith(suffix()))
        core.chop(suffix().size());
    return looksLikeWholeNumber(core.trimmed()) ? QValidator::Intermediate : QValidator::Invalid;
}

QString LimitedSpinBox::refuseOutOfLimits()
{
    const QString typed = cleanText();
    bool ok = false;
    const int number = locale().toInt(typed, &ok);
    if (!ok || (number >= minimum() && number <= maximum()))
        return {};
    const int kept = value();
    lineEdit()->setText(prefix() + textFromValue(kept) + suffix());
    return outOfLimitsMessage(typed, minimum(), maximum(), kept);
}

bool LimitedSpinBox::commitTyped()
{
    const QString message = refuseOutOfLimits();
    interpretText();
    if (message.isEmpty())
        return true;
    emit refused(message);
    return false;
}

void LimitedSpinBox::focusOutEvent(QFocusEvent* event)
{
    // The message comes after the box has finished leaving.
    const QString message = refuseOutOfLimits();
    QSpinBox::focusOutEvent(event);
    if (!message.isEmpty())
        emit refused(message);
}

void LimitedSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QSpinBox::keyPressEvent(event);
    const QString message = refuseOutOfLimits();
    QSpinBox::keyPressEvent(event);
    if (!message.isEmpty())
        emit refused(message);
}

void LimitedSpinBox::stepBy(int steps)
{
    // A step starts from the value shown, so a refused number is not stepped from.
    if (const QString message = refuseOutOfLimits(); !message.isEmpty()) {
        emit refused(message);
        return;
    }
    QSpinBox::stepBy(steps);
}

} // namespace rd
