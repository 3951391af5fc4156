/*
 * Draws the icons, buttons and tabs of the result pages from coordinates in code and saves them as
 * PNG or GIF. Small helpers fill shapes and draw strokes; above them, one function per kind of
 * picture returns an image, with the colour as a parameter so that normal, hover and pressed
 * states share one shape. The last function lists the pictures and their paths. Each image starts
 * from a fresh painter, so pen, brush and scale do not carry over from one picture to the next.
 */
#include "ResultPictures.h"

#include "PictureOutput.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace {
const QColor kWhite(Qt::white);
const QColor kSwitchGrey(0x99, 0x99, 0x99);
// Rest colour of the speakers and the enter button but hover colour of the round buttons, so a
// change here shows in both roles.
const QColor kResultBlue(0x30, 0x7b, 0xb2);
const QColor kOrange(0xf0, 0x8a, 0x24);
const QColor kTabBorder(0xdd, 0xdd, 0xdd);
const QColor kGlyphHover(0xbf, 0xe0, 0xff);
const QColor kGlyphPressed(0x8f, 0xc3, 0xf2);

using Symbol = void (*)(QPainter&, const QColor&);

void fillPolygon(QPainter& p, const QPolygonF& points, const QColor& colour) {
    // Without this the current pen would outline the shape too and make it larger: a fresh painter
    // has a black pen, and drawSegment leaves its own behind.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(points);
}

void fillCircle(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

void drawSegment(QPainter& p, const QPointF& from, const QPointF& to, qreal width, const QColor& colour) {
    // The round caps reach half the width beyond both ends, so a line from 11 to 25 that is 2.2
    // wide covers 9.9 to 26.1.
    p.setPen(pen(colour, width));
    p.drawLine(from, to);
}

// A band between two circles cut off by two radii; degrees, anticlockwise from 3 o'clock.
void fillRing(QPainter& p, const QPointF& centre, qreal inner, qreal outer, qreal from, qreal to,
              const QColor& colour) {
    const QRectF outside(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF inside(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    QPainterPath band;
    // Moving to the start of the arc first keeps the path from beginning with a line from the
    // origin.
    band.arcMoveTo(outside, from);
    band.arcTo(outside, from, to - from);
    // The inner arc runs backwards, and arcTo joins it to the outer one with a straight line, the
    // first radius; closing the path draws the second. From -50 to 50 the outer sweep is +100 and
    // the inner one -100.
    band.arcTo(inside, to, from - to);
    band.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(band);
}

// Drawn for 20 pixels; `scale` fits it to other sizes.
QImage speaker(const QColor& colour, int waves = 2, int size = 20, qreal scale = 1.0) {
    // The lambda can capture by reference because paint runs it before returning. The size sets
    // only the canvas and the scale only the drawing, so callers have to match them: 20 times 1.3
    // fills 26 pixels.
    return paint({size, size}, [&](QPainter& p, const QRectF&) {
        p.scale(scale, scale);
        fillPolygon(p, QPolygonF({{3, 7.5}, {6.5, 7.5}, {11, 3.5}, {11, 16.5}, {6.5, 12.5}, {3, 12.5}}),
                    colour);
        for (int i = 0; i < waves; ++i) {
            // The waves cover radii 4.2 to 5.8 and 7.4 to 9, leaving a gap as wide as a wave. The
            // outer one ends at x = 11 + 9 = 20, the very edge of the unscaled canvas.
            const qreal radius = 4.2 + 3.2 * i;
            fillRing(p, {11, 10}, radius, radius + 1.6, -50, 50, colour);
        }
    });
}

// The speaker gaining its waves one by one, a quarter second each.
void saveSpeakerAnimation(const QString& relative, const QColor& colour, int size, qreal scale) {
    // The frames differ only in their number of waves; they must keep one size or the GIF encoder
    // refuses them.
    QVector<QImage> frames;
    for (int waves = 0; waves <= 2; ++waves)
        frames.append(speaker(colour, waves, size, scale));
    saveAnimation(relative, frames, 25);
}

QImage star(const QColor& colour) {
    const int size = 14;
    const qreal outer = size / 2.0 - 0.5, inner = size / 5.0;
    // The shift of 0.6 centres the star by its height: the top tip lies at 7.6 - 6.5 = 1.1 and the
    // two lowest at about 12.9, which leaves 1.1 on either side of the 14 pixels.
    const QPointF centre(size / 2.0, size / 2.0 + 0.6);
    QPolygonF points;
    for (int k = 0; k < 10; ++k) {
        // Even steps are tips and odd ones notches, 36 degrees apart from the top. The sine is
        // subtracted below because y grows downwards.
        const qreal radius = k % 2 == 0 ? outer : inner, angle = qDegreesToRadians(90.0 + 36 * k);
        points.append(centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle)));
    }
    return paint({size, size}, [&](QPainter& p, const QRectF&) { fillPolygon(p, points, colour); });
}

void drawVee(QPainter& p, const QPointF& from, const QPointF& corner, const QPointF& to) {
    drawSegment(p, from, corner, 1.8, kSwitchGrey);
    drawSegment(p, corner, to, 1.8, kSwitchGrey);
}

QImage foldChevron(bool down) {
    // The middle point lies at y1, so "down" puts it at 8, below the ends at 4, and the other
    // state mirrors that.
    const qreal y0 = down ? 4 : 8, y1 = down ? 8 : 4;
    return paint({12, 12}, [&](QPainter& p, const QRectF&) { drawVee(p, {2.5, y0}, {6, y1}, {9.5, y0}); });
}

// Two states of a fold switch, far enough apart that a tall line shows only one:
// open (pointing down) on top, shut (pointing right) below.
QImage switchSprite() {
    // With the stroke width counted in, the marks leave about 24 rows empty between them, from 8.9
    // to 33.6. Moving either mark changes what a given offset into the picture shows.
    return paint({12, 44}, [](QPainter& p, const QRectF&) {
        drawVee(p, {2.5, 4}, {6, 8}, {9.5, 4});
        drawVee(p, {4, 34.5}, {8, 38}, {4, 41.5});
    });
}

void navSymbol(QPainter& p, const QColor& colour) {
    // The three bars lie evenly around 18, the centre of the 36 pixel button; the other symbols
    // are balanced around x = 18 as well.
    for (const qreal y : {12, 18, 24})
        drawSegment(p, {11, y}, {25, y}, 2.2, colour);
}

void topSymbol(QPainter& p, const QColor& colour) {
    drawSegment(p, {11, 10.5}, {25, 10.5}, 2.2, colour);
    // The tip at 13 stays clear of the bar above, whose stroke ends at 11.6.
    fillPolygon(p, QPolygonF({{18, 13}, {25, 21}, {21, 21}, {21, 27}, {15, 27}, {15, 21}, {11, 21}}), colour);
}

void homeSymbol(QPainter& p, const QColor& colour) {
    // The door, from 15.5 to 20.5, is a notch in the outline and not a shape on top, so the
    // background shows through it in any colour.
    fillPolygon(p,
                QPolygonF({{18, 9},
                           {27, 17.5},
                           {24.5, 17.5},
                           {24.5, 27},
                           {20.5, 27},
                           {20.5, 21},
                           {15.5, 21},
                           {15.5, 27},
                           {11.5, 27},
                           {11.5, 17.5},
                           {9, 17.5}}),
                colour);
}

// The symbols are drawn for round buttons of 36 pixels.
QImage roundButton(Symbol symbol, const QColor& colour) {
    return paint({36, 36}, [&](QPainter& p, const QRectF&) {
        // A radius of 17 in 36 pixels leaves one pixel around the disc for its smoothed edge. The
        // disc goes first, since the symbol is painted over it.
        fillCircle(p, {18, 18}, 17, colour);
        symbol(p, kWhite);
    });
}

// A symbol of the round buttons alone, for a button that has its own background.
QImage glyph(Symbol symbol, const QColor& colour) {
    return paint({30, 30}, [&](QPainter& p, const QRectF&) {
        // Scaling the whole 36 pixel drawing keeps it centred: 18 becomes 15, the middle of the 30
        // pixels.
        p.scale(30.0 / 36, 30.0 / 36);
        symbol(p, colour);
    });
}

QImage tab(const QColor& fill, const QColor& top = QColor()) {
    return paint({136, 27}, [&](QPainter& p, const QRectF& r) {
        p.fillRect(r, fill);
        p.fillRect(QRectF(0, 0, 1, 27), kTabBorder);
        p.fillRect(QRectF(135, 0, 1, 27), kTabBorder);
        p.fillRect(QRectF(0, 0, 136, 1), kTabBorder);
        // An invalid colour, the default, means no strip. The strip comes last to cover the grey
        // top line, and at 2.5 pixels high it only half covers its third row.
        if (top.isValid())
            p.fillRect(QRectF(0, 0, 136, 2.5), top);
    });
}

QImage helpIcon(const QColor& colour) {
    return paint({16, 16}, [&](QPainter& p, const QRectF&) {
        fillCircle(p, {8, 8}, 7.5, colour);
        // The hook of the question mark: from the left over the top to the lower right. Its band
        // ends around (9.5, 8.8), where the next stroke takes over, so these coordinates have to
        // move together.
        fillRing(p, {8, 6.2}, 2.2, 3.8, -60, 180, kWhite);
        drawSegment(p, {9.4, 8.6}, {8, 9.8}, 1.6, kWhite);
        drawSegment(p, {8, 9.8}, {8, 10.4}, 1.6, kWhite);
        // The dot's top at 11.6 leaves a narrow gap below the stem, whose round cap ends at 11.2.
        fillCircle(p, {8, 12.7}, 1.1, kWhite);
    });
}

QImage enterButton(const QColor& colour) {
    return paint({62, 26}, [&](QPainter& p, const QRectF&) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The half pixel inset keeps the smoothed edges inside the 62 by 26 canvas.
        p.drawRoundedRect(QRectF(0.5, 0.5, 61, 25), 5, 5);
        // The shaft ends at 38, inside the head that begins at 35, so no seam shows between them.
        drawSegment(p, {22, 13}, {38, 13}, 2.4, kWhite);
        fillPolygon(p, QPolygonF({{42, 13}, {35, 7.5}, {35, 18.5}}), kWhite);
        drawSegment(p, {41, 7}, {41, 13}, 2.4, kWhite);
    });
}
} // namespace

// Needs the output folder to be set beforehand, as the paths are relative to it. A picture that
// cannot be saved is reported on stderr and the remaining ones are still drawn.
void drawResultPictures() {
    const QString result = QStringLiteral("resources/picture/queryresult_picture/");
    saveImage(result + "speaker.png", speaker(kResultBlue));
    saveImage(result + "speaker_hover.png", speaker(kOrange));
    saveImage(QStringLiteral("resources/picture/lexorin/pronounce_normal.png"), speaker(kResultBlue));
    saveImage(QStringLiteral("resources/picture/lexorin/pronounce_hover.png"), speaker(kOrange));
    saveSpeakerAnimation(QStringLiteral("resources/picture/lexorin/pronounce_play.gif"), kOrange, 20, 1.0);
    saveSpeakerAnimation(QStringLiteral("resources/picture/translation_picture/pronounce_play.gif"),
                         QColor(0x09, 0x88, 0xe9), 26, 1.3);
    saveSpeakerAnimation(QStringLiteral("resources/picture/homepage/pronounce_play.gif"),
                         QColor(0x4c, 0x87, 0xf7), 16, 1.0);

    saveImage(result + "star_used.png", star(QColor(0xf5, 0xa6, 0x23)));
    saveImage(result + "star_unused.png", star(QColor(0xdc, 0xdc, 0xdc)));
    saveImage(result + "unfold.png", foldChevron(true));
    saveImage(result + "fold.png", foldChevron(false));
    saveImage(result + "switch_sprite.png", switchSprite());

    const QColor buttonGrey(0xb8, 0xc4, 0xcf);
    saveImage(result + "nav_icon.png", roundButton(navSymbol, buttonGrey));
    saveImage(result + "nav_icon_hover.png", roundButton(navSymbol, kResultBlue));
    saveImage(result + "back_top.png", roundButton(topSymbol, buttonGrey));
    saveImage(result + "back_top_hover.png", roundButton(topSymbol, kResultBlue));
    saveImage(result + "back_home.png", roundButton(homeSymbol, buttonGrey));
    saveImage(result + "back_home_hover.png", roundButton(homeSymbol, kResultBlue));
    // The same symbols without their disc, so the state shows in the colour of the symbol and not
    // in that of the background.
    saveImage(result + "btn_home_normal.png", glyph(homeSymbol, kWhite));
    saveImage(result + "btn_home_hover.png", glyph(homeSymbol, kGlyphHover));
    saveImage(result + "btn_home_press.png", glyph(homeSymbol, kGlyphPressed));
    saveImage(result + "btn_top_nor.png", glyph(topSymbol, kWhite));
    saveImage(result + "btn_top_hover.png", glyph(topSymbol, kGlyphHover));
    saveImage(result + "btn_top_pressed.png", glyph(topSymbol, kGlyphPressed));

    saveImage(result + "tab_normal.png", tab(QColor(0xfa, 0xfa, 0xfa)));
    saveImage(result + "tab_hover.png", tab(QColor(0xee, 0xf6, 0xfc)));
    // Only the selected tab passes a second colour and so gets the strip along its top.
    saveImage(result + "tab_selected.png", tab(kWhite, QColor(0x09, 0x88, 0xca)));

    const QString oxford = QStringLiteral("resources/picture/oxford_picture/");
    saveImage(oxford + "help_n.png", helpIcon(QColor(0x95, 0x95, 0x95)));
    saveImage(oxford + "help_h.png", helpIcon(QColor(0x09, 0x88, 0xea)));
    saveImage(oxford + "help_p.png", helpIcon(QColor(0x00, 0x79, 0xd7)));

    const QString offline = QStringLiteral("resources/picture/offline_queryresult_picture/");
    saveImage(offline + "offline_enter_normal.png", enterButton(kResultBlue));
    saveImage(offline + "offline_enter_hover.png", enterButton(QColor(0x4a, 0x93, 0xc9)));
    saveImage(offline + "offline_enter_press.png", enterButton(QColor(0x24, 0x5d, 0x87)));
}
