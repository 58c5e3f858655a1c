#pragma once

#include <QColor>

/** The colours of what the program draws over its maps: the name and note labels on the map, and
 *  the city mark on the minimap, in the tones of the maps' paper and ink. */
namespace mapColours {

inline constexpr QColor cream(251, 243, 231); // label and mark ground
inline constexpr QColor brown(106, 60, 15);   // frame of a label, the city mark
inline constexpr QColor ink(105, 31, 4);      // text of a label

} // namespace mapColours
