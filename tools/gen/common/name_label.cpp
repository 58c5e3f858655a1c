#include "atlas.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace atlas {

QRectF nameLabelBox(int x, int y, const std::array<QString, 5> &names)
{
    // The program's label font: DejaVu Sans bold at 12 points, 16 px on its 96 dpi.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    const QFontMetricsF m(f);
    double w = 0;
    for (const auto &n : names)
        w = std::max(w, m.horizontalAdvance(n));
    constexpr double inside = 2, frame = 2, air = 1, slack = 4;
    return QRectF(x - 10 - frame - air, y + 15 - frame - air,
                  w + 2 * (inside + frame + air) + slack, m.height() + 2 * (inside + frame + air));
}

} // namespace atlas
