#pragma once
// Drawing a landscape model as an atlas sheet: relief and colour, coast and sea lines, rivers,
// hand-drawn mountains, hills, woods and fens, roads, lettering, frame and compass; and the
// minimap of the same model.

#include "terrain.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace atlas {

/** The palette and symbol style of one map. */
struct Look
{
    QColor paperBase;
    std::uint64_t paperSeed = 1;
    /** Multiplying tint (0..1 per channel) of land at elevation, moisture, mood, forest, marsh. */
    std::function<void(float, float, float, float, float, float *)> landTint;
    float seaShallow[3] = {0.80f, 0.88f, 0.90f};
    float seaDeep[3] = {0.66f, 0.78f, 0.84f};
    float lakeTint[3] = {0.74f, 0.86f, 0.90f};
    QColor coastInk{70, 62, 58};
    QColor contourInk{60, 90, 110};
    QColor riverInk{58, 96, 132};
    QColor roadInk{120, 50, 36};
    QColor ink{64, 48, 36};           // mountain and hill outlines
    QColor mountainShade{96, 74, 56}; // east flanks
    QColor labelInk{52, 38, 28};
    QColor seaLabelInk{40, 70, 96};
    /** How far hill shading may darken and lighten the land: kept gentle, since slopes are
     *  shown by hatching and a heavy shade reads as smudges. */
    float shadeFloor = 0.90f, shadeCeiling = 1.03f;
    float hillLevel = 0.30f;
    float mountainLevel = 0.48f;
    float snowLevel = 0.80f;
    bool mushrooms = false; // the island's woods
    /** The island's own relief: rock spires for mountains and crystal outcrops for hills, and no
     *  hachures on the slopes (its spires carry their own shading). */
    bool spires = false;
    QColor crystalLight{210, 200, 236}, crystalDark{126, 104, 170};
    /** Tree colours: crown light, crown shade; for mood 0 and mood 1. */
    QColor treeLight[2] = {QColor(120, 142, 88), QColor(120, 142, 88)};
    QColor treeDark[2] = {QColor(74, 98, 60), QColor(74, 98, 60)};
    QColor marshInk{70, 100, 92};
    QColor grassInk{120, 124, 72}; // tufts on the open plains
};

/** Rectangles already taken on the sheet, for keeping symbols and letters apart. */
class Board
{
public:
    bool free(const QRectF &r) const;
    void take(const QRectF &r) { rects_.push_back(r); }
    const std::vector<QRectF> &rects() const { return rects_; }

private:
    std::vector<QRectF> rects_;
};

/** The sea's multiplying tint at a depth (wetness) and a distance in picture pixels from land:
 *  lighter in the shallows along a coast, the deep sea's colour elsewhere. */
void seaTint(const Look &look, float depth, float coastDistance, float *out);

/** Paper, land colour, hill shading, coast line and sea contour lines. waterMask receives 1 for
 *  every picture pixel of sea or lake. */
QImage renderRelief(const Terrain &t, const Look &look, std::vector<std::uint8_t> &waterMask);

/** Width in pixels of a river where it carries the given flow. */
double riverWidth(float flow);

void drawRivers(QImage &img, const Terrain &t, const Look &look);

/** A town's or village's fields: ploughed land within reach pixels of its centre. */
struct Farmland
{
    QPointF centre;
    double reach;
};

/** Mountains on the crests, hills on the rises, woods, copses, fields round the towns, fens and
 *  wet meadows. clear: rectangles no symbol may touch; blocked: picture mask (rivers, roads) where
 *  no symbol may stand. */
void drawSymbols(QImage &img, const Terrain &t, const Look &look, const std::vector<QRectF> &clear,
                 const std::vector<std::uint8_t> &blocked,
                 const std::vector<std::uint8_t> &waterMask, const std::vector<Farmland> &farms);

void drawRoads(QImage &img, const std::vector<Road> &roads, const Look &look);

/** The rectangle (with a little room) the text takes when centred on centre. */
QRectF textRect(const QString &text, const QFont &font, QPointF centre);
/** Letters with a halo (of paper, as a rule) at the given opacity, none at 0; centred on
 *  centre. */
void drawLabel(QPainter &p, const QString &text, const QFont &font, QPointF centre, QColor ink,
               QColor halo, int haloAlpha = 215);

void drawFrame(QPainter &p, int width, int height, const Look &look);
/** A title cartouche filling box: paper panel, double rule, the title in spaced capitals. */
void drawTitle(QPainter &p, const QRectF &box, const QString &title, const QString &subtitle,
               const Look &look);
void drawCompass(QPainter &p, QPointF centre, double radius, const Look &look);
/** A bar of alternate ink and paper, left end at origin, with its reading in leagues. */
void drawScaleBar(QPainter &p, QPointF origin, double pixelsPerLeague, int leagues,
                  const Look &look);

/** The whole map drawn from the model at 800 x 648, four times the minimap's width and height,
 *  for reducing to the minimap and to its copy for screens of twice the pixels. */
QImage renderMinimapSheet(const Terrain &t, const std::vector<Road> &roads, const Look &look,
                          float minFlow);

/** A picture mask with 1 along the given rivers and roads (widened by pad pixels). */
std::vector<std::uint8_t> lineMask(const Terrain &t, const std::vector<Road> &roads, double pad);

} // namespace atlas
