#pragma once

#include <QWidget>

namespace rd {

// The main window's background: the picture beside the program, tiled and
// read afresh on every repaint. A missing picture is reported once, after the
// paint, never from inside it (a modal box there would come back for ever).
class BackgroundWidget : public QWidget {
    Q_OBJECT
public:
    BackgroundWidget(QString picturePath, QWidget* parent);

signals:
    void clicked();
    void pictureMissing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_picturePath;
    bool m_missingReported = false;
};

inline const QString kPictureMissing = QStringLiteral("File rallydesk.png missing!");

} // namespace rd
