/*
 * Asks for a time zone and a date: an editable combo box of every zone id Qt knows, matched by
 * substring and ignoring case, starting on the system zone, and a date box starting today. zoneId
 * returns the text as typed or chosen, trimmed, so it need not be a listed id.
 */
#include "windows/constants/time_zone_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QTimeZone>

namespace rd {

TimeZoneDialog::TimeZoneDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Time difference from a time zone"));
    m_zone = new QComboBox(this);
    m_zone->setObjectName(QStringLiteral("cbZone"));
    m_zone->setEditable(true);
    // Typed text is never added to the list of zones.
    m_zone->setInsertPolicy(QComboBox::NoInsert);
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        m_zone->addItem(QString::fromUtf8(id));
    m_zone->completer()->setFilterMode(Qt::MatchContains);
    m_zone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_zone->setCurrentText(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("deDate"));
    m_date->setCalendarPopup(true);
    // Years, months and days in a fixed order, whatever the locale.
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Time zone:"), m_zone);
    form->addRow(QStringLiteral("Date of the competition:"), m_date);
    form->addRow(buttons);
}

QByteArray TimeZoneDialog::zoneId() const
{
    // Trimmed so surrounding spaces typed into the box do not spoil the zone id.
    return m_zone->currentText().trimmed().toUtf8();
}

QDate TimeZoneDialog::date() const
{
    return m_date->date();
}

} // namespace rd
