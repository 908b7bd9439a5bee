#pragma once

#include "data/records.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace rd {

// Shows the rows a GPX or KML file gives, one per point, for the organiser
// to complete before anything is stored. The rules live in the course logic;
// the dialog only shows the rows, their legs and the route check.
class RoutePreviewDialog : public QDialog {
    Q_OBJECT
public:
    RoutePreviewDialog(const QString& fileName, std::vector<CourseRecord> rows, const QStringList& notes,
                       QWidget* parent = nullptr);

    // The rows as the organiser left them, legs numbered.
    const std::vector<CourseRecord>& rows() const { return m_rows; }

    QTableWidget* grid() const { return m_grid; }
    QComboBox* kindBox(int row) const;
    QComboBox* legTypeBox(int row) const;
    QLabel* checkLabel() const { return m_check; }
    QPushButton* okButton() const { return m_ok; }
    QDoubleSpinBox* runwayHeading() const { return m_runway; }
    QPushButton* secondTakeOffButton() const { return m_addTakeOff; }

    enum Column { Name, Kind, TimeCheck, Valid, MinAltitude, MaxAltitude, GateAzimuth, LegType, CentreLatitude,
                  CentreLongitude, LegNm, TrackDeg, ColumnCount };

private:
    void fill();
    void readBack();
    void refresh();
    void addSecondTakeOff();

    std::vector<CourseRecord> m_rows;
    QTableWidget* m_grid = nullptr;
    QLabel* m_check = nullptr;
    QPushButton* m_ok = nullptr;
    QDoubleSpinBox* m_runway = nullptr;
    QPushButton* m_addTakeOff = nullptr;
    bool m_filling = false;
};

} // namespace rd

#include "workflows/course_workflows.h"

namespace rd {

// Reads a GPX or KML file, shows its rows in the preview and, once the
// organiser confirms, replaces `route` with them. False when the file was
// refused, the preview cancelled or the rows not stored.
bool importRouteFileWithPreview(CourseContext& context, const QString& path, int route, QWidget* parent,
                                CourseImportSummary* summary = nullptr);

} // namespace rd
