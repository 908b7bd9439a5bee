#pragma once

#include "reports/document.h"
#include "reports/layout.h"
#include "reports/text_fit.h"

#include <vector>

namespace rd::reports {

// Fits every text of a band's items (placed relative to the band's top) into
// its rectangle, and where a text needed more lines makes room for it: in a
// band of centred texts the row gets higher and its texts stay centred; in
// other bands what lies below the text moves down. Frames and lines that span
// the band, and rules along its bottom, follow its new height. Returns the
// band's height.
double fitBand(std::vector<DocItem>& items, const Band& band, TextFitter& fitter);

// The band with its rows lowered to `height`: texts no higher than the row,
// keeping their place in it, frames and rules along with it.
Band loweredBand(const Band& band, double height);

} // namespace rd::reports
