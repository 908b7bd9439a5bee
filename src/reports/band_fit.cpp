/*
 * Lays out one band's items once their texts are measured. fitBand asks the fitter for each text's
 * point size, lines and height, and records how much each text overgrows its rectangle. It hands
 * that growth to growCentred or growDownwards, depending on the band. Both of these then call
 * followBand, which stretches frames that span the band and moves rules along its bottom to the
 * new height. loweredBand separately shrinks a band's declared objects to a smaller height.
 */
#include "reports/band_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rd::reports {

namespace {

// Positions within half a unit count as equal, so a frame from 0 to 19.8 in a band 20 high still
// spans it.
constexpr double kNear = 0.5;
constexpr double kPadding = 1; // between a wrapped text and the edges of its row

bool spansBand(const DocItem& item, double height)
{
    return item.kind != ObjectKind::Text && std::abs(item.rect.top()) < kNear
           && std::abs(item.rect.bottom() - height) < kNear;
}

bool alongBottom(const DocItem& item, double height)
{
    return item.kind == ObjectKind::Line && std::abs(item.rect.top() - height) < kNear
           && std::abs(item.rect.bottom() - height) < kNear;
}

void followBand(std::vector<DocItem>& items, double oldHeight, double newHeight)
{
    for (DocItem& item : items) {
        if (alongBottom(item, oldHeight)) {
            item.rect.moveTop(newHeight);
        } else if (spansBand(item, oldHeight))
            item.rect.setBottom(newHeight);
    }
}

double growCentred(std::vector<DocItem>& items, const std::vector<double>& growth, double height)
{
    // Example: a 16-high text growing by 10 in a band 20 high needs 16 + 10 + 2 padding = 28.
    double newHeight = height;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (growth[i] > 0)
            newHeight = std::max(newHeight, items[i].rect.height() + growth[i] + 2 * kPadding);
    for (std::size_t i = 0; i < items.size(); ++i) {
        DocItem& item = items[i];
        if (item.kind != ObjectKind::Text || (growth[i] == 0 && newHeight == height))
            continue;
        const double h = item.rect.height() + growth[i];
        // Each recentred text keeps its left and width, and its top is truncated: in a row of 28,
        // a 26-high text starts at 1 and an unchanged 16-high one at 6.
        item.rect = QRectF(item.rect.left(), std::max(0.0, std::trunc((newHeight - h) / 2)), item.rect.width(), h);
    }
    followBand(items, height, newHeight);
    return newHeight;
}

double growDownwards(std::vector<DocItem>& items, const std::vector<double>& growth, double height)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].rect.top() < items[b].rect.top(); });
    std::vector<QRectF> original(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        original[i] = items[i].rect.normalized();
    std::vector<double> moved(items.size(), 0); // how far each bottom went down
    double newHeight = height;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        // Frames spanning the band and rules along its bottom are left to followBand.
        if (spansBand(items[i], height) || alongBottom(items[i], height))
            continue;
        double shift = 0;
        // An item is pushed down by the largest move of any earlier item that, in the original
        // geometry, ended above its top and overlaps it horizontally.
        for (std::size_t l = 0; l < k; ++l) {
            const std::size_t j = order[l];
            if (moved[j] > 0 && original[j].bottom() <= original[i].top() + kNear
                && original[j].left() <= original[i].right() && original[i].left() <= original[j].right())
                shift = std::max(shift, moved[j]);
        }
        items[i].rect.translate(0, shift);
        if (growth[i] > 0)
            items[i].rect.setHeight(items[i].rect.height() + growth[i]);
        moved[i] = shift + growth[i];
        // The band grows by the furthest move: a text that grows by 6 pushes the text below it
        // down 6, and a band of 20 becomes 26.
        newHeight = std::max(newHeight, height + moved[i]);
    }
    followBand(items, height, newHeight);
    return newHeight;
}

} // namespace

double fitBand(std::vector<DocItem>& items, const Band& band, TextFitter& fitter)
{
    std::vector<double> growth(items.size(), 0);
    bool grown = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        DocItem& item = items[i];
        if (item.kind != ObjectKind::Text)
            continue;
        const auto fitted = fitter.fit(item.text, item.style, item.rect.size());
        // Without a measurement the declared height is returned; texts handled earlier in the loop
        // keep their fitted size and lines.
        if (!fitted)
            return band.height; // nothing to measure with: the texts print as declared
        item.style.pointSize = fitted->pointSize;
        item.lines = fitted->lines;
        if (fitted->height > item.rect.height() + 0.01) {
            growth[i] = fitted->height - item.rect.height();
            grown = true;
        }
    }
    if (!grown)
        return band.height;
    return band.centredTexts ? growCentred(items, growth, band.height) : growDownwards(items, growth, band.height);
}

Band loweredBand(const Band& band, double height)
{
    Band lowered = band;
    lowered.height = height;
    const double scale = band.height > 0 ? height / band.height : 1;
    for (ReportObject& o : lowered.objects) {
        QRectF& r = o.rect;
        const bool spans =
            o.kind != ObjectKind::Text && std::abs(r.top()) < kNear && std::abs(r.bottom() - band.height) < kNear;
        if (spans) {
            r.setBottom(height);
        } else if (o.kind == ObjectKind::Text) {
            const double h = std::min(r.height(), height);
            const double gap = band.height - r.height();
            // A text keeps its share of the free space: a text 10 high at top 10 in a band of 30
            // sits at top 5 when the band is lowered to 20.
            const double top = gap > 0 ? (height - h) * r.top() / gap : 0;
            r = QRectF(r.left(), top, r.width(), h);
        } else {
            r = QRectF(r.left(), r.top() * scale, r.width(), r.height() * scale);
        }
    }
    return lowered;
}

} // namespace rd::reports
