#pragma once

#include "geometry.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

/** A location's marker: a 26 x 26 icon whose top-left corner lies at (x - 13, y - 13) of the
 *  picture. The map widget paints every visible marker; a marker whose icon failed to load has
 *  a null picture and paints nothing. */
struct Marker
{
    std::int64_t left = 0; // picture coordinates, 64-bit: coordinates come from a file
    std::int64_t top = 0;
    bool visible = false;
    QImage picture;
    QString tooltip; // shown while the cursor rests on the marker; empty: none

    static constexpr int side = geometry::markerSide;
};

/** Markers indexed by numer; empty entries for locations of other maps. */
using Markers = std::vector<std::unique_ptr<Marker>>;
