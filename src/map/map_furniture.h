#pragma once

#include "map/web_mercator.h"

class QPainter;

namespace rd::map {

class BaseMap;

// The tiles of `baseMap` under the viewport (the nearest zoom it holds:
// coarser tiles scaled up beyond its last zoom, finer ones scaled down
// below its first), or without a base map a clean background with a
// latitude/longitude grid labelled in degrees and minutes.
void paintBaseLayer(QPainter& painter, const BaseMap* baseMap, const Viewport& view);
// Scale bar (metres / km, and NM) and north arrow in the corners.
void paintMapFurniture(QPainter& painter, const Viewport& view);

// Grid spacing in arc minutes for a picture showing `spanDegrees` across
// about `spanPixels` (a few lines, on round values).
double gridStepMinutes(double spanDegrees, double spanPixels);
// The longest round length (1, 2, 5 x 10^n metres) not over `maxMetres`.
double roundScaleLength(double maxMetres);

} // namespace rd::map
