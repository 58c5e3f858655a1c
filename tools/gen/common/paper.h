#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

namespace atlas {

/** A sheet of parchment: the base colour with a slow mottling, a fine grain and a soft vignette
 *  towards the edges. Format_RGB32. */
QImage paper(int width, int height, QColor base, std::uint64_t seed);

/** Mixes a colour into paper: multiplies the paper by the ink, keeping the grain underneath. */
QColor inkOnPaper(QColor paperColour, QColor ink, double strength);

} // namespace atlas
