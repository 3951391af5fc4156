// Draws every interface picture of the tree with QPainter shapes only: the pictures the forms
// name, the sample avatar and the day pictures here, the result pages' shapes in ResultPictures.
// Usage: lexorin-drawpictures <source folder>   (writes under resources/ and data/)
#include "PictureOutput.h"
#include "ResultPictures.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {
// The three looks of a button: normal, hover and pressed (and a disabled one for some).
struct Look {
    // The suffix becomes the last part of the file name, so its spelling is fixed by whoever loads
    // the picture: the groups below use "down", "press" and "pressed" for the same state. Changing
    // one writes a new file beside the old.
    const char* suffix;
    QColor colour;
};

// Shared by several groups: kBlue, for instance, colours the pressed search arrows, the tips disc,
// the program icon and the hovered speaker, so a change here recolours them all.
const QColor kGrey(0x8a, 0x8a, 0x8a);
const QColor kDark(0x44, 0x44, 0x44);
const QColor kBlue(0x09, 0x88, 0xe9);
const QColor kDisabled(0xc8, 0xc8, 0xc8);

// Draws an open angle whose two arms start at x0 and meet at x1, half-way down. All points are
// fractions of the picture, so one shape serves several sizes: in a 20 by 20 picture the left one
// has its arms at x 12.4 and its tip at 7.2. The right one mirrors this, with 7.6 and 12.8.
void drawChevron(QPainter& p, const QRectF& r, bool left, const QColor& c) {
    p.setPen(pen(c, 2.2));
    const qreal x0 = r.width() * (left ? 0.62 : 0.38), x1 = r.width() * (left ? 0.36 : 0.64);
    QPainterPath path;
    path.moveTo(x0, r.height() * 0.22);
    path.lineTo(x1, r.height() * 0.5);
    path.lineTo(x0, r.height() * 0.78);
    p.drawPath(path);
}

// The same inset is kept from all four edges, so a larger inset gives a smaller cross: 10 in a 30
// by 30 picture draws from (10, 10) to (20, 20).
void drawCross(QPainter& p, const QRectF& r, qreal inset, const QColor& c, qreal width) {
    p.setPen(pen(c, width));
    p.drawLine(QPointF(inset, inset), QPointF(r.width() - inset, r.height() - inset));
    p.drawLine(QPointF(r.width() - inset, inset), QPointF(inset, r.height() - inset));
}

// The three points are absolute picture coordinates, so they must be chosen for the size the
// caller saves. One path joins the strokes at the corner instead of drawing two separate lines.
void drawTick(QPainter& p, const QPointF& start, const QPointF& corner, const QPointF& end,
              const QPen& line) {
    p.setPen(line);
    QPainterPath tick;
    tick.moveTo(start);
    tick.lineTo(corner);
    tick.lineTo(end);
    p.drawPath(tick);
}

// Writes the minimise and close buttons in three states. The minimise button only changes its line
// colour, while the close button also gets a red background when hovered or pressed.
void drawTitleButtons() {
    const Look looks[] = {{"normal", QColor(0x99, 0x99, 0x99)}, {"hover", kDark}, {"down", Qt::black}};
    for (const Look& look : looks) {
        const QString reduce = QStringLiteral("resources/picture/lexorin/reduce_%1.png").arg(look.suffix);
        save(reduce, {30, 30}, [&](QPainter& p, const QRectF&) {
            p.setPen(pen(look.colour, 1.6));
            p.drawLine(QPointF(10, 15.5), QPointF(20, 15.5));
        });
        const QString close = QStringLiteral("resources/picture/lexorin/main_close_%1.png").arg(look.suffix);
        save(close, {30, 30}, [&](QPainter& p, const QRectF& r) {
            // The red is translucent and gets stronger with the state: alpha 140 for hover, 200
            // for down. The normal picture has no background at all.
            if (QLatin1String(look.suffix) != QLatin1String("normal"))
                p.fillRect(r, QColor(0xe8, 0x11, 0x23,
                                     QLatin1String(look.suffix) == QLatin1String("down") ? 200 : 140));
            // On red the cross is white, so the colour stored in the look reaches the close button
            // in the normal state only.
            drawCross(p, r, 10,
                      QLatin1String(look.suffix) == QLatin1String("normal") ? look.colour : Qt::white, 1.6);
        });
    }
}

// Draws six boxes, checked and unchecked, each in three states. The states differ in opacity only,
// from 150 to 255, so the page behind shows through less as the box becomes more active.
void drawCheckBoxes() {
    const struct {
        const char* name;
        bool checked;
        int alpha;
    } boxes[] = {{"normal", false, 150}, {"hover", false, 230},        {"pressed", false, 255},
                 {"checked", true, 200}, {"checked_hover", true, 235}, {"checked_pressed", true, 255}};
    for (const auto& box : boxes) {
        const QString path = QStringLiteral("resources/picture/lexorin/main_checkbox_%1.png").arg(box.name);
        save(path, {21, 21}, [&](QPainter& p, const QRectF&) {
            const QRectF frame(3.5, 3.5, 14, 14);
            p.setPen(pen(QColor(255, 255, 255, box.alpha), 1.2));
            // A checked box is filled with yellow at the state's own alpha. An unchecked one keeps
            // a faint fixed fill of 30, so only its outline shows the state.
            p.setBrush(box.checked ? QColor(0xff, 0xea, 0x38, box.alpha) : QColor(255, 255, 255, 30));
            p.drawRoundedRect(frame, 2, 2);
            if (!box.checked)
                return;
            // The tick is placed by hand inside the frame, which spans 3.5 to 17.5 on both axes.
            // Moving or resizing the frame means moving these points too.
            drawTick(p, {6.5, 10.5}, {9.5, 13.5}, {14.5, 7.5}, pen(QColor(0x17, 0x5c, 0x9e), 1.8));
        });
    }
}

// Writes the search box's pictures: back and next arrows, the clear button, the history clock and
// the magnifier. Only the arrows have a disabled look, and the magnifier has a single one.
void drawSearchBox() {
    const Look looks[] = {{"normal", kGrey}, {"hover", kDark}, {"press", kBlue}, {"disable", kDisabled}};
    for (const Look& look : looks) {
        save(QStringLiteral("resources/picture/mainpage/search_back_%1.png").arg(look.suffix), {20, 20},
             [&](QPainter& p, const QRectF& r) { drawChevron(p, r, true, look.colour); });
        save(QStringLiteral("resources/picture/mainpage/search_next_%1.png").arg(look.suffix), {20, 20},
             [&](QPainter& p, const QRectF& r) { drawChevron(p, r, false, look.colour); });
    }
    const Look buttons[] = {{"normal", QColor(0xb0, 0xb0, 0xb0)}, {"hover", kGrey}, {"press", kDark}};
    for (const Look& look : buttons) {
        save(QStringLiteral("resources/picture/mainpage/searchbox_delete_%1.png").arg(look.suffix), {20, 20},
             [&](QPainter& p, const QRectF& r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(look.colour);
                 p.drawEllipse(r.adjusted(2, 2, -2, -2));
                 // The disc is 16 wide and the cross spans 7 to 13, which leaves a coloured rim
                 // around the white strokes.
                 drawCross(p, r, 7, Qt::white, 1.6);
             });
    }
    const Look history[] = {{"normal", kGrey}, {"hover", kDark}, {"pressed", kBlue}};
    for (const Look& look : history) {
        save(QStringLiteral("resources/picture/mainpage/searchbox_history_%1.png").arg(look.suffix), {20, 20},
             [&](QPainter& p, const QRectF& r) {
                 p.setPen(pen(look.colour, 1.6));
                 p.setBrush(Qt::NoBrush);
                 p.drawEllipse(r.adjusted(2.5, 2.5, -2.5, -2.5));
                 // Both clock hands start at (10, 10), the centre of the 20 by 20 picture and so
                 // of the circle, which is inset equally on all sides.
                 p.drawLine(QPointF(10, 10), QPointF(10, 5.5));
                 p.drawLine(QPointF(10, 10), QPointF(13.5, 12));
             });
    }
    save(QStringLiteral("resources/picture/mainpage/search_normal.png"), {24, 24},
         [](QPainter& p, const QRectF&) {
             p.setPen(pen(Qt::white, 2.4));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(4, 4, 12, 12));
             // The handle starts about 6.4 from the lens centre (10, 10). The ring has radius 6
             // and a 2.4 wide stroke, so it reaches from 4.8 to 7.2 and the handle joins it
             // without a gap.
             p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
         });
}

void drawMessageIcons() {
    const QString folder = QStringLiteral("resources/picture/msgbox_pticture/");
    // Draws the background of every message icon and leaves a white pen of width 4 behind. The
    // tips line relies on that pen, so the disc has to come first, both for the pen and to lie
    // beneath the glyph.
    auto disc = [](QPainter& p, const QColor& c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(3, 3, 44, 44));
        p.setPen(pen(Qt::white, 4));
    };
    save(folder + QStringLiteral("msgbox_tips.png"), {50, 50}, [&](QPainter& p, const QRectF&) {
        disc(p, kBlue);
        p.drawLine(QPointF(25, 22), QPointF(25, 36));
        // The dot of the "i" is drawn without a pen, as the white stroke of width 4 would add 2 to
        // its radius of 2.6.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(25, 14.5), 2.6, 2.6);
    });
    save(folder + QStringLiteral("msgbox_failed.png"), {50, 50}, [&](QPainter& p, const QRectF& r) {
        disc(p, QColor(0xe5, 0x4d, 0x42));
        drawCross(p, r, 17, Qt::white, 4);
    });
    save(folder + QStringLiteral("msgbox_success.png"), {50, 50}, [&](QPainter& p, const QRectF&) {
        disc(p, QColor(0x2e, 0xb8, 0x6b));
        // The disc's green brush is still set here. drawPath also fills the area between the
        // tick's strokes, but in the disc's own colour, so only the white lines stand out.
        drawTick(p, {15, 26}, {22, 33}, {35, 18}, pen(Qt::white, 4));
    });
}

// Writes the drawer's tall background, two white 16 by 16 glyphs for it and the program icon,
// which is saved in ICO format.
void drawDrawer() {
    save(QStringLiteral("resources/global/skin/drawer_default.png"), {140, 628},
         [](QPainter& p, const QRectF& r) {
             QLinearGradient fill(0, 0, 0, r.height());
             fill.setColorAt(0, QColor(0x1f, 0x8f, 0xe0));
             fill.setColorAt(1, QColor(0x17, 0x5c, 0x9e));
             p.fillRect(r, fill);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 255, 255, 14));
             // Both circles reach past the picture and are cut off by its edges: this one runs to
             // x 220 in a width of 140. They also overlap, and there the two thin white layers add
             // up to a lighter patch.
             p.drawEllipse(QPointF(130, 560), 90, 90);
             p.drawEllipse(QPointF(10, 610), 60, 60);
         });
    save(QStringLiteral("resources/global/skin/readings_normal.png"), {16, 16},
         [](QPainter& p, const QRectF&) {
             p.setPen(pen(Qt::white, 1.3));
             p.setBrush(Qt::NoBrush);
             QPainterPath book;
             // One stroke traces the whole book: from the top of the spine around the left page,
             // along the bottom to the right page and back to the top, then down the spine.
             book.moveTo(8, 4);
             book.cubicTo(6, 2.5, 3, 2.5, 1.5, 3);
             book.lineTo(1.5, 13);
             book.cubicTo(3, 12.5, 6, 12.5, 8, 14);
             book.cubicTo(10, 12.5, 13, 12.5, 14.5, 13);
             book.lineTo(14.5, 3);
             book.cubicTo(13, 2.5, 10, 2.5, 8, 4);
             book.lineTo(8, 14);
             p.drawPath(book);
         });
    save(QStringLiteral("resources/global/skin/translate_normal.png"), {16, 16},
         [](QPainter& p, const QRectF&) {
             p.setPen(pen(Qt::white, 1.3));
             p.setBrush(Qt::NoBrush);
             // The two squares overlap between 6.5 and 9.5. With no brush set, both outlines stay
             // visible there.
             p.drawRoundedRect(QRectF(1.5, 1.5, 8, 8), 1.5, 1.5);
             p.drawRoundedRect(QRectF(6.5, 6.5, 8, 8), 1.5, 1.5);
             p.drawLine(QPointF(8.5, 12.5), QPointF(10.5, 8.5));
             p.drawLine(QPointF(10.5, 8.5), QPointF(12.5, 12.5));
         });
    save(
        QStringLiteral("resources/global/lexorin.ico"), {32, 32},
        [](QPainter& p, const QRectF& r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
            p.setPen(pen(Qt::white, 3.4));
            p.drawLine(QPointF(11, 7), QPointF(11, 24));
            p.drawLine(QPointF(11, 24), QPointF(22, 24));
        },
        "ICO");
}

// The coordinates are made for a 26 by 26 picture: the body and both sound waves are symmetrical
// about y = 13, and the outer wave ends at x 25. A different picture size needs new points.
void drawSpeaker(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({{4, 10}, {8.5, 10}, {14, 5}, {14, 21}, {8.5, 16}, {4, 16}}));
    p.setPen(pen(colour, 1.8));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree from three o'clock, anticlockwise. Starting
    // at -50 and sweeping 100 degrees gives a wave open to the left and centred on the speaker's
    // axis.
    p.drawArc(QRectF(10, 7.5, 11, 11), -50 * 16, 100 * 16);
    p.drawArc(QRectF(8, 4, 17, 18), -50 * 16, 100 * 16);
}

// The triangle points down and sits at the bottom of the picture. For 8 by 12 its corners are
// (0.5, 6.5), (7.5, 6.5) and (4, 11), so the upper half stays free.
void drawTriangle(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF(
        {{0.5, r.height() - 5.5}, {r.width() - 0.5, r.height() - 5.5}, {r.width() / 2, r.height() - 1}}));
}

// The language pairs of the translation page: source, an arrow, target.
void drawLanguagePairs() {
    // The position in this list is the number in the file name, so reordering it gives existing
    // files another language. New languages belong at the end, with the loop bound raised to
    // match.
    const char* const languages[] = {"英", "德", "西", "法", "日", "韩"};
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    for (int i = 0; i < 6; ++i) {
        for (const bool fromChinese : {true, false}) {
            const QString left = fromChinese ? QStringLiteral("中") : QString::fromUtf8(languages[i]);
            const QString right = fromChinese ? QString::fromUtf8(languages[i]) : QStringLiteral("中");
            // "l" means from Chinese and "r" means into Chinese: l1.png shows 中 to 英 and r1.png
            // shows 英 to 中. Six languages in two directions make twelve files.
            const QString path =
                QStringLiteral("data/pic/lang-img/%1%2.png").arg(fromChinese ? "l" : "r").arg(i + 1);
            save(path, {58, 22}, [&](QPainter& p, const QRectF& r) {
                p.setFont(font);
                p.setPen(QColor(0x4f, 0x4f, 0x4f));
                // The two characters get equal 16 wide slots, 4 from either edge of the 58 wide
                // picture, and the arrow from 23 to 35 lies in the middle between them.
                p.drawText(QRectF(4, 0, 16, r.height()), Qt::AlignCenter, left);
                p.drawText(QRectF(38, 0, 16, r.height()), Qt::AlignCenter, right);
                p.setPen(pen(QColor(0x9a, 0x9a, 0x9a), 1.2));
                p.drawLine(QPointF(23, 11), QPointF(35, 11));
                p.drawLine(QPointF(31.5, 8), QPointF(35, 11));
                p.drawLine(QPointF(31.5, 14), QPointF(35, 11));
            });
        }
    }
}

// Each speaker and list marker comes in grey and blue from the same shape function, so the hover
// picture differs from the normal one in colour alone.
void drawTranslationPage() {
    const QString folder = QStringLiteral("resources/picture/translation_picture/");
    save(folder + QStringLiteral("pronounce_normal.png"), {26, 26},
         [](QPainter& p, const QRectF&) { drawSpeaker(p, QColor(0x9a, 0x9a, 0x9a)); });
    save(folder + QStringLiteral("pronounce_hover.png"), {26, 26},
         [](QPainter& p, const QRectF&) { drawSpeaker(p, kBlue); });
    save(folder + QStringLiteral("translation_list_normal.png"), {8, 12},
         [](QPainter& p, const QRectF& r) { drawTriangle(p, r, QColor(0x99, 0x99, 0x99)); });
    save(folder + QStringLiteral("translation_list_hover.png"), {8, 12},
         [](QPainter& p, const QRectF& r) { drawTriangle(p, r, kBlue); });
    save(folder + QStringLiteral("arrow.png"), {14, 8}, [](QPainter& p, const QRectF&) {
        p.setPen(pen(QColor(0x9a, 0x9a, 0x9a), 1.2));
        p.drawLine(QPointF(1, 4), QPointF(13, 4));
        p.drawLine(QPointF(9.5, 1), QPointF(13, 4));
        p.drawLine(QPointF(9.5, 7), QPointF(13, 4));
    });
    drawLanguagePairs();
}

void drawMaskAndAvatar() {
    save(QStringLiteral("resources/picture/lexorin/head_mask_image.png"), {100, 100},
         [](QPainter& p, const QRectF& r) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::black);
             p.drawEllipse(r.adjusted(1, 1, -1, -1));
         });
    save(QStringLiteral("data/pic/ovadi.png"), {100, 100}, [](QPainter& p, const QRectF& r) {
        // The glow is centred above the middle with radius 80. The lower corners are about 86
        // away, so they already show the plain outer orange.
        QRadialGradient sky(QPointF(50, 30), 80);
        sky.setColorAt(0, QColor(0xff, 0xe8, 0x9a));
        sky.setColorAt(1, QColor(0xf5, 0x9e, 0x3b));
        p.fillRect(r, sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2b, 0x4a, 0x6f));
        p.drawEllipse(QPointF(50, 40), 17, 17);
        // The shoulders are an ellipse centred on the bottom edge, so only its upper half is seen.
        // It starts at y 70, below the head, which ends at 57.
        p.drawEllipse(QPointF(50, 100), 36, 30);
    });
}

// A landscape for a day: its sky, hills and sun take their colours from the day's number.
void drawLandscape(QPainter& p, const QRectF& r, int day) {
    // fmod keeps the hue below 1, as fromHsvF takes hues from 0 to 1 only. Day 1 gives 0.681; day
    // 31 gives 4.611, which becomes 0.611. Nothing is random, so a day gets the same landscape on
    // each run.
    const qreal hue = std::fmod(0.55 + day * 0.131, 1.0);
    QLinearGradient sky(0, 0, 0, r.height());
    sky.setColorAt(0, QColor::fromHsvF(hue, 0.55, 0.95));
    sky.setColorAt(1, QColor::fromHsvF(std::fmod(hue + 0.08, 1.0), 0.25, 1.0));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 230, 210));
    // The sun's place depends on the last digit of day * 7, which moves it between 0.2 and 0.74 of
    // the width. Day 1 gives 7, so 0.62 of the width; days 10, 20 and 30 share the leftmost place.
    p.drawEllipse(QPointF(r.width() * (0.2 + 0.6 * ((day * 7) % 10) / 10.0), r.height() * 0.3), 34, 34);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        // Layers go from back to front: each base line is lower, at 0.58, 0.71 and 0.84 of the
        // height, and each later layer is painted over the one before.
        const qreal base = r.height() * (0.58 + 0.13 * layer);
        hills.moveTo(0, r.height());
        hills.lineTo(0, base);
        // Samples the sine every 20 units. A width of 620 is a multiple of 20, so the last sample
        // lies exactly on the right edge before the outline drops to the corner.
        for (int x = 0; x <= int(r.width()); x += 20)
            hills.lineTo(x, base - 28 * std::sin((x + day * 37 + layer * 90) / (70.0 + 25 * layer)));
        hills.lineTo(r.width(), r.height());
        // The brightness falls from 0.55 to 0.43 to 0.31, so nearer hills are darker and stand out
        // from those behind.
        p.setBrush(QColor::fromHsvF(std::fmod(hue + 0.35, 1.0), 0.45, 0.55 - 0.12 * layer));
        p.drawPath(hills);
    }
}

// Writes the daily sentence's arrows, date strip and speaker, then the landscapes.
void drawDailySentence() {
    for (bool left : {true, false}) {
        save(QStringLiteral("resources/picture/dailysentence/%1.png").arg(left ? "left" : "right"), {40, 64},
             [left](QPainter& p, const QRectF& r) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0, 0, 0, 90));
                 p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
                 drawChevron(p, r, left, Qt::white);
             });
    }
    save(QStringLiteral("resources/picture/homepage/datebackground.png"), {116, 40},
         [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(0x0b, 0x3d, 0x66, 170)); });
    const Look speakers[] = {{"normal", QColor(0xa9, 0xa9, 0xa9)}, {"hover", QColor(0x4c, 0x87, 0xf7)}};
    for (const Look& look : speakers) {
        save(QStringLiteral("resources/picture/homepage/pronounce_%1.png").arg(look.suffix), {45, 16},
             [&](QPainter& p, const QRectF&) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(look.colour);
                 // The speaker uses only the left part of the 45 wide picture: its wave ends near
                 // x 14 and the rest stays empty.
                 p.drawPolygon(QPolygonF({{2, 5.5}, {5, 5.5}, {9, 2}, {9, 14}, {5, 10.5}, {2, 10.5}}));
                 p.setPen(pen(look.colour, 1.3));
                 p.setBrush(Qt::NoBrush);
                 p.drawArc(QRectF(6, 4, 8, 8), -50 * 16, 100 * 16);
             });
    }
    // Day 31 is used because the numbered pictures stop at 30, so this background is a landscape
    // of its own.
    save(
        QStringLiteral("resources/picture/dailysentence/dailySentenceBk.jpg"), {620, 349},
        [](QPainter& p, const QRectF& r) { drawLandscape(p, r, 31); }, "JPG");
    for (int day = 1; day <= 30; ++day)
        save(
            QStringLiteral("data/pic/ds/%1.jpg").arg(day), {620, 349},
            [day](QPainter& p, const QRectF& r) { drawLandscape(p, r, day); }, "JPG");
}
} // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin when the application object is built, so this must come before
    // it. The offscreen plugin lets the tool run without a display, while the application object
    // still provides the fonts for the language pairs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because QGuiApplication removes the options
    // it knows from argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: lexorin-drawpictures <source folder>\n");
        return 2;
    }
    // The paths passed to save are relative to the source folder, so it has to be set before the
    // first drawing call.
    setOutputFolder(QString::fromLocal8Bit(argv[1]));
    drawTitleButtons();
    drawCheckBoxes();
    drawSearchBox();
    drawMessageIcons();
    drawDrawer();
    drawMaskAndAvatar();
    drawTranslationPage();
    drawDailySentence();
    drawResultPictures();
    return 0;
}
