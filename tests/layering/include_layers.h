#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace rd::layering {

// One folder of src/ and what its files may include besides themselves.
struct Layer {
    QString folder;         // "crews", "windows/crews"
    bool widgets = false;   // may include Qt Widgets headers
    QStringList mayInclude; // folders below it
};

struct LayerTable {
    std::vector<Layer> layers;
    // The layer a path under src/ belongs to: the longest folder that is a
    // prefix of it; null when none is.
    const Layer* layerOf(const QString& relativePath) const;
};

// Reads the table: "folder  widgets|-  below..." a line, "@name = a b"
// aliases, '#' comments. Throws std::runtime_error on a bad line.
LayerTable readLayerTable(const QString& text);

struct Violation {
    QString file; // relative to src/
    int line = 0;
    QString include;
    QString why;
};

// Headers only the Qt Widgets module installs: every file in its include
// folder that Qt Core and Qt Gui do not install too (those are forwarding
// headers of classes that moved).
QSet<QString> widgetsOnlyHeaders(const QString& widgetsDir, const QStringList& otherModuleDirs);

// Every include under srcRoot that points up or sideways, sits in no layer,
// or brings a Qt Widgets header below the windows.
std::vector<Violation> findViolations(const QString& srcRoot, const LayerTable& table,
                                      const QSet<QString>& widgetsHeaders);

} // namespace rd::layering
