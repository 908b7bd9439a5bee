#pragma once

#include <QByteArray>
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;

namespace rd {

// "From time zone…" of the constants window: a zone of the system's list
// and the date of the competition.
class TimeZoneDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimeZoneDialog(QWidget* parent = nullptr);

    QByteArray zoneId() const;
    QDate date() const;
    QComboBox* zoneBox() const { return m_zone; }
    QDateEdit* dateBox() const { return m_date; }

private:
    QComboBox* m_zone;
    QDateEdit* m_date;
};

} // namespace rd
