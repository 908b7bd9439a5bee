/*
 * Declares the schema accessor of every table and the named sort orders. Each returns a reference
 * to one object built on first use. The per-route accessors take route 1..4 and throw
 * std::out_of_range for any other route.
 */
#pragma once

#include "data/field.h"

namespace rd {

const TableSchema& crewSchema();                 // cdsJm
const TableSchema& courseSchema();               // cdsTrat
const TableSchema& windSchema();                 // cdsVitr
const TableSchema& routeCrewSchema(int route);   // cdsE1..cdsE4, route 1..4
const TableSchema& routeDetailSchema(int route); // cdsE1D..cdsE4D
const TableSchema& resultSchema();               // cdsVys
const TableSchema& startOrderSchema();           // cdsPorSt
const TableSchema& reviewMarkSchema();           // cdsRev

// Named sort orders of the tables.
namespace indexes {
const IndexDef& cdsJmPVR();
// One order per route: that route's SkupN ascending, then PVR descending.
const IndexDef& cdsJmFP(int route);
const IndexDef& cdsJmPVRJm();
const IndexDef& courseDefault();
const IndexDef& windDefault();
const IndexDef& routeCrewDefault();
const IndexDef& routeCrewResults(int route); // cdsE1IndexVys..
const IndexDef& routeDetailDefault();
const IndexDef& cdsVysIndex();
const IndexDef& cdsVysIndexLnd();
const IndexDef& cdsVysIndexLndWorst();
const IndexDef& porStPVR();
const IndexDef& porStImatrJmPVR();
const IndexDef& porStStridImatrPVR();
const IndexDef& porStSkupPVRImatr();
} // namespace indexes

} // namespace rd
