#pragma once

#include <QSpinBox>

namespace rd {

// A spin box that refuses a typed number outside its limits visibly. A plain
// QSpinBox drops the keystroke that leaves the limits, so "1500" typed into a
// box of 0 .. 1000 silently becomes 150. Here the number may be typed whole;
// leaving the box (or Enter, or a step) then puts back the value the box had
// and `refused` carries a message that names the limits.
class LimitedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit LimitedSpinBox(QWidget* parent = nullptr);

    // Takes what is typed, as leaving the box does. False when it was refused.
    bool commitTyped();

signals:
    void refused(const QString& message);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;

private:
    // Puts the previous value back when the typed number is outside the
    // limits, and returns the message for it (empty when nothing was refused).
    QString refuseOutOfLimits();
};

QString outOfLimitsMessage(const QString& typed, int minimum, int maximum, int kept);

} // namespace rd
