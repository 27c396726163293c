// Draws the corpora packaged with the application and writes one zip archive per corpus:
// "Cluster.xml" listing every picture with its credits (and a speech bubble's text areas),
// "Highres" pictures and "Thumbnails" of at most 160 px. Everything is drawn here from fixed
// tables and a fixed seed, and entries are written sorted with a fixed date, so two runs give
// the same archives.
//
//   make_corpora <output folder> <fonts folder> [<preview folder>]
//
// With a preview folder, a contact sheet of each corpus is written there too.

#include "core/records/ClusterSourceData.h"
#include "core/serialization/XmlSerializer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QUuid>

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

using VEXO::Serialization::BubbleSourceData;
using VEXO::Serialization::ClusterAssetData;
using VEXO::Serialization::ClusterSourceData;
using VEXO::Serialization::TextArea;

namespace {

// Limit for the longer side in pixels. Thumbnail leaves a picture that already fits at its own
// size.
constexpr int ThumbnailSide = 160;
// Base of the random generators below. Each user adds its own offset or hash to it, so changing
// this value alters puffs, bursts, hills and skylines together.
constexpr quint32 Seed = 20261226;
const QColor Ink(28, 28, 36);
// Family used for the sound words and the classroom's blackboard. main replaces it with the loaded
// face before any picture is drawn; drawing earlier would use this default.
QString titleFont = QStringLiteral("Sans");

// One finished drawing on its way to the archive. The stem becomes both the file name and part of
// the asset's id, and an empty textAreas means that no bubble data is written.
struct Picture {
    QString stem;
    QString title;
    QImage image;
    // The rectangle only carries four numbers: x() is the width and width() is the centre's x.
    // Geometry methods such as center() or contains() have no meaning on it.
    std::vector<QRectF> textAreas; // in percent of the picture: (width, height, centre x, centre y)
};

// QImage does not initialise its pixels, so the fill is what makes the untouched parts of a
// picture defined and the same in every run.
QImage Canvas(QSize size, bool transparent)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

QPen Outline(double width) { return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// ---- Characters -------------------------------------------------------------------------

enum class Hair { Short, Spiky, Long, Bun, Cap };
enum class Pose { Down, Up, Wave, Hips, Point };
enum class Mood { Smile, Grin, Surprise, Sad, Angry };

// The cast table fills this by position, and the four colours share a type, so swapping two of
// them would compile and silently dress a character wrongly.
struct Character {
    const char* stem;
    const char* title;
    QColor skin, hair, shirt, trousers;
    Hair hairStyle;
    Pose pose;
    Mood mood;
};

// Draws one arm from shoulder to hand and finishes it with a round hand. The elbow is the control
// point of a quadratic curve: the arm bends towards it without passing through it. The painter is
// left with a 4 px outline pen and the skin brush.
void Arm(QPainter& p, QPointF shoulder, QPointF elbow, QPointF hand, const QColor& sleeve, const QColor& skin)
{
    QPainterPath path(shoulder);
    path.quadTo(elbow, hand);
    // The same curve is stroked twice, 30 px wide in ink and then 22 px wide in the sleeve colour,
    // which leaves a 4 px dark border on each side.
    p.setPen(QPen(Ink, 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(sleeve, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Outline(4));
    p.setBrush(skin);
    p.drawEllipse(hand, 16, 16);
}

// Paints back to front on a transparent 400 x 600 canvas, so the order of the blocks decides what
// covers what. Most parts are placed symmetrically around cx, with side as -1 for the left and 1
// for the right.
QImage DrawCharacter(const Character& c)
{
    QImage image = Canvas({400, 600}, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = 200;
    // Legs and shoes.
    for (int side : {-1, 1}) {
        // Ink at 38 px under trousers at 30 px gives the leg the same 4 px border as the arms.
        p.setPen(QPen(Ink, 38, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + side * 32, 400), QPointF(cx + side * 40, 540));
        p.setPen(QPen(c.trousers, 30, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + side * 32, 400), QPointF(cx + side * 40, 540));
        p.setPen(Outline(4));
        p.setBrush(QColor(60, 50, 45));
        // The extra side * 10 pushes the shoe outwards from the ankle. For the right leg the ankle
        // is at x = 240 and the shoe spans 220 to 280, so its centre is at 250.
        p.drawRoundedRect(QRectF(cx + side * 40 - 30 + side * 10, 535, 60, 28), 14, 14);
    }
    // Arms behind the body for hands on hips, in front otherwise.
    const QPointF left(cx - 62, 270), right(cx + 62, 270);
    // Kept as a lambda because the arms go either under or over the body. Exactly one of the two
    // calls below runs for a given pose.
    auto arms = [&] {
        switch (c.pose) {
        case Pose::Down:
            Arm(p, left, {cx - 90, 340}, {cx - 88, 410}, c.shirt, c.skin);
            Arm(p, right, {cx + 90, 340}, {cx + 88, 410}, c.shirt, c.skin);
            break;
        case Pose::Up:
            Arm(p, left, {cx - 120, 220}, {cx - 130, 120}, c.shirt, c.skin);
            Arm(p, right, {cx + 120, 220}, {cx + 130, 120}, c.shirt, c.skin);
            break;
        case Pose::Wave:
            Arm(p, left, {cx - 90, 340}, {cx - 88, 410}, c.shirt, c.skin);
            Arm(p, right, {cx + 140, 280}, {cx + 140, 160}, c.shirt, c.skin);
            break;
        case Pose::Hips:
            Arm(p, left, {cx - 130, 320}, {cx - 60, 370}, c.shirt, c.skin);
            Arm(p, right, {cx + 130, 320}, {cx + 60, 370}, c.shirt, c.skin);
            break;
        case Pose::Point:
            Arm(p, left, {cx - 90, 340}, {cx - 88, 410}, c.shirt, c.skin);
            Arm(p, right, {cx + 130, 270}, {cx + 185, 250}, c.shirt, c.skin);
            break;
        }
    };
    // With Pose::Hips the hands sit at cx ± 60 with a radius of 16, just inside the body's edge of
    // about cx ± 77 at that height. Painting the body afterwards therefore tucks them behind it.
    if (c.pose == Pose::Hips)
        arms();
    // Body.
    QPainterPath body;
    body.moveTo(cx - 70, 265);
    body.quadTo(cx, 240, cx + 70, 265);
    body.lineTo(cx + 80, 415);
    body.quadTo(cx, 430, cx - 80, 415);
    body.closeSubpath();
    // The gradient spans cx - 80 to cx + 80, the body's full width at the hem, so the shirt goes
    // from light on the left to dark on the right.
    QLinearGradient shirt(cx - 80, 0, cx + 80, 0);
    shirt.setColorAt(0, c.shirt.lighter(115));
    shirt.setColorAt(1, c.shirt.darker(115));
    p.setPen(Outline(5));
    p.setBrush(shirt);
    p.drawPath(body);
    if (c.pose != Pose::Hips)
        arms();
    // Neck and head.
    p.setBrush(c.skin);
    // The neck overlaps the collar below and is partly covered by the head above. From here to the
    // eyes the pen is the one left by the previous step: 5 px after the body for Pose::Hips, 4 px
    // after Arm for the other poses.
    p.drawRect(QRectF(cx - 16, 220, 32, 34));
    const QRectF head(cx - 85, 60, 170, 180);
    // Long hair and the bun are painted before the face, so the face covers their middle and they
    // show only around it.
    if (c.hairStyle == Hair::Long) {
        p.setBrush(c.hair);
        QPainterPath back;
        back.addRoundedRect(QRectF(cx - 100, 70, 200, 210), 80, 80);
        p.drawPath(back);
    }
    if (c.hairStyle == Hair::Bun) {
        p.setBrush(c.hair);
        p.drawEllipse(QPointF(cx, 58), 42, 38);
    }
    // The bright centre is moved 25 left and 30 up from the middle of the head, which makes the
    // light seem to come from the upper left.
    QRadialGradient face(head.center() - QPointF(25, 30), 140);
    face.setColorAt(0, c.skin.lighter(110));
    face.setColorAt(1, c.skin.darker(108));
    p.setBrush(face);
    p.drawEllipse(head);
    // Ears.
    p.setBrush(c.skin);
    p.drawEllipse(QPointF(cx - 86, 155), 14, 20);
    p.drawEllipse(QPointF(cx + 86, 155), 14, 20);
    // Hair on top.
    p.setBrush(c.hair);
    QPainterPath top;
    // Short, Long and Bun share one fringe; what tells them apart was already painted behind the
    // face.
    switch (c.hairStyle) {
    case Hair::Short:
    case Hair::Long:
    case Hair::Bun:
        // The first curve goes over the skull and the second comes back along the forehead, which
        // leaves a crescent rather than a full cap over the face.
        top.moveTo(cx - 88, 140);
        top.cubicTo(cx - 95, 40, cx + 95, 40, cx + 88, 140);
        top.cubicTo(cx + 60, 100, cx - 20, 95, cx - 88, 140);
        break;
    case Hair::Spiky: {
        top.moveTo(cx - 88, 140);
        const int spikes = 7;
        // Angles run from pi to 2 pi, which is the upper half because y grows downwards. Odd
        // points reach out 120 and even ones 92: i = 0 lands at about (113, 150), and i = 1 is the
        // first tip at about (97, 98).
        for (int i = 0; i <= spikes; ++i) {
            const double a = M_PI + M_PI * i / spikes;
            const double r = (i % 2) ? 120 : 92;
            top.lineTo(cx + std::cos(a) * r * 0.95, 150 + std::sin(a) * r);
        }
        top.lineTo(cx + 88, 140);
        top.quadTo(cx, 95, cx - 88, 140);
        break;
    }
    case Hair::Cap:
        top.moveTo(cx - 90, 130);
        top.cubicTo(cx - 90, 40, cx + 90, 40, cx + 90, 130);
        // The peak sticks out to cx + 150 on the right only, so the cap looks turned to that side.
        top.lineTo(cx + 150, 130);
        top.quadTo(cx + 150, 145, cx + 90, 145);
        top.lineTo(cx - 90, 145);
        top.closeSubpath();
        break;
    }
    p.drawPath(top);
    // Eyes.
    const double eyeY = 160;
    for (int side : {-1, 1}) {
        const QPointF eye(cx + side * 36, eyeY);
        p.setPen(Outline(4));
        p.setBrush(Qt::white);
        // Surprise opens the eyes by height alone: the vertical radius grows from 21 to 26 while
        // the horizontal one stays at 17.
        const double h = c.mood == Mood::Surprise ? 26 : 21;
        p.drawEllipse(eye, 17, h);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(eye + QPointF(side * 2, 3), 8, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(eye + QPointF(side * 2 - 3, -1), 3, 3);
        // Brows.
        p.setPen(Outline(6));
        // A positive tilt lowers the inner end of the brow and raises the outer one. Angry gives
        // 140 inside and 116 outside, a frown; Sad gives 122 inside and 134 outside, so the brow
        // droops outwards.
        const double tilt = c.mood == Mood::Angry ? 10 : (c.mood == Mood::Sad ? -8 : 0);
        const double lift = c.mood == Mood::Surprise ? -12 : 0;
        p.drawLine(QPointF(cx + side * 20, eyeY - 30 + lift + tilt), QPointF(cx + side * 52, eyeY - 34 + lift - tilt));
    }
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 120, 120, 90));
    p.drawEllipse(QPointF(cx - 58, 192), 16, 10);
    p.drawEllipse(QPointF(cx + 58, 192), 16, 10);
    // Mouth.
    p.setPen(Outline(5));
    p.setBrush(Qt::NoBrush);
    // Bounding box of the smile's ellipse. The other moods place their mouths by their own
    // coordinates.
    const QRectF mouth(cx - 34, 175, 68, 40);
    switch (c.mood) {
    case Mood::Smile:
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 200 and sweeping 140 ends at 340, which is the lower part of the ellipse.
        p.drawArc(mouth, 200 * 16, 140 * 16);
        break;
    case Mood::Grin: {
        QPainterPath grin;
        grin.moveTo(cx - 36, 195);
        grin.quadTo(cx, 240, cx + 36, 195);
        grin.closeSubpath();
        p.setBrush(QColor(150, 40, 50));
        p.drawPath(grin);
        break;
    }
    case Mood::Surprise:
        p.setBrush(QColor(150, 40, 50));
        p.drawEllipse(QPointF(cx, 208), 14, 17);
        break;
    case Mood::Sad:
        // From 20 to 160 degrees, the upper part of the ellipse, so the corners of the mouth point
        // down.
        p.drawArc(QRectF(cx - 30, 200, 60, 30), 20 * 16, 140 * 16);
        break;
    case Mood::Angry:
        p.drawLine(QPointF(cx - 24, 210), QPointF(cx + 24, 206));
        break;
    }
    return image;
}

std::vector<Picture> Characters()
{
    const QColor light(250, 215, 180), tan(224, 172, 120), brown(160, 105, 70), deep(105, 65, 45);
    // Colours are listed as skin, hair, shirt, trousers. Stems are plain ASCII and read as
    // Latin-1, while titles carry accents and must go through fromUtf8.
    const Character cast[] = {
        {"mila_waving", "Mila waving", light, QColor(240, 190, 60), QColor(230, 70, 80), QColor(60, 80, 150), Hair::Long, Pose::Wave, Mood::Smile},
        {"theo_cheering", "Théo cheering", tan, QColor(70, 45, 30), QColor(60, 160, 220), QColor(50, 50, 60), Hair::Spiky, Pose::Up, Mood::Grin},
        {"ines_surprised", "Inès surprised", brown, QColor(30, 25, 25), QColor(250, 200, 60), QColor(120, 70, 150), Hair::Bun, Pose::Down, Mood::Surprise},
        {"sam_grumpy", "Sam grumpy", deep, QColor(20, 20, 20), QColor(110, 180, 90), QColor(80, 70, 60), Hair::Cap, Pose::Hips, Mood::Angry},
        {"lea_pointing", "Léa pointing", light, QColor(200, 80, 40), QColor(150, 100, 220), QColor(40, 60, 110), Hair::Short, Pose::Point, Mood::Smile},
        {"noah_sad", "Noah sad", tan, QColor(120, 80, 40), QColor(90, 110, 140), QColor(60, 60, 70), Hair::Short, Pose::Down, Mood::Sad},
        {"zoe_proud", "Zoé proud", brown, QColor(60, 30, 20), QColor(240, 120, 160), QColor(60, 90, 170), Hair::Long, Pose::Hips, Mood::Grin},
        {"hugo_hello", "Hugo saying hello", light, QColor(160, 110, 60), QColor(250, 140, 40), QColor(50, 70, 90), Hair::Cap, Pose::Wave, Mood::Grin},
        {"ana_thinking", "Ana thinking", deep, QColor(25, 20, 20), QColor(50, 170, 160), QColor(90, 60, 120), Hair::Bun, Pose::Point, Mood::Surprise},
        {"leo_victory", "Léo's victory", brown, QColor(230, 200, 100), QColor(220, 50, 50), QColor(40, 40, 50), Hair::Spiky, Pose::Up, Mood::Smile},
        {"jade_upset", "Jade upset", tan, QColor(90, 40, 90), QColor(120, 200, 240), QColor(70, 70, 80), Hair::Long, Pose::Down, Mood::Angry},
        {"tom_calm", "Tom calm", light, QColor(90, 60, 40), QColor(100, 150, 70), QColor(110, 80, 50), Hair::Short, Pose::Hips, Mood::Smile},
    };
    std::vector<Picture> pictures;
    for (const Character& c : cast)
        pictures.push_back({QString::fromLatin1(c.stem), QString::fromUtf8(c.title), DrawCharacter(c), {}});
    return pictures;
}

// ---- Speech bubbles ---------------------------------------------------------------------

enum class BubbleKind { Speech, Thought, Shout, Caption, Whisper, Double };

struct BubbleSpec {
    const char* stem;
    const char* title;
    BubbleKind kind;
    QSize size;
    QColor fill;
    // Multiplies the horizontal offsets, so values between these also work. Only Speech, Whisper
    // and Thought use it; Shout, Caption and Double ignore it.
    double tail; // direction of the tail: -1 left, 0 down, 1 right
};

// Builds a closed, slightly bent spike from two quadratic curves that meet at the tip. The control
// points lie at 0.5 and 0.4 of the way, shifted by different shares of the width, so the two sides
// are not mirror images. The base should lie inside the bubble, so that uniting the two hides it.
QPainterPath Tail(QPointF base, double width, QPointF tip)
{
    QPainterPath tail;
    tail.moveTo(base - QPointF(width / 2, 0));
    tail.quadTo(base + (tip - base) * 0.5 - QPointF(width * 0.1, 0), tip);
    tail.quadTo(base + (tip - base) * 0.4 + QPointF(width * 0.3, 0), base + QPointF(width / 2, 0));
    tail.closeSubpath();
    return tail;
}

// Each kind builds an outline and a text rectangle in pixels, and the shared end paints the
// outline and turns the rectangle into percentages. Double does both itself and returns from
// inside the switch, because it has two text areas.
Picture DrawBubble(const BubbleSpec& b)
{
    QImage image = Canvas(b.size, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = b.size.width(), h = b.size.height();
    // Takes 72 % of the height and leaves the rest for the tail. At 384 px high the box ends at
    // about y = 290, which leaves some 94 px below it.
    QRectF box(14, 14, w - 28, h * 0.72);
    QRectF text; // in pixels
    QPainterPath shape;
    QPen pen = Outline(7);
    switch (b.kind) {
    case BubbleKind::Speech:
    case BubbleKind::Whisper: {
        shape.addEllipse(box);
        // The base starts 16 px above the bottom of the box, because the ellipse curves upwards
        // away from its middle. For speech_left, 512 wide with tail -1, the base is at x = 164 and
        // the tip at x = 72.
        const QPointF base(w / 2 + b.tail * w * 0.18, box.bottom() - 16);
        const QPointF tip(w / 2 + b.tail * w * 0.36, h - 14);
        // Uniting ellipse and tail gives one outline. Drawn as two shapes, the ellipse's line
        // would cut across the root of the tail.
        shape = shape.united(Tail(base, w * 0.14, tip));
        // The text box is 68 % by 60 % of the ellipse's box. Its corners give (0.34 / 0.5)² + (0.3
        // / 0.5)² = 0.82, below 1, so they stay inside the ellipse.
        text = QRectF(box.center().x() - box.width() * 0.34, box.center().y() - box.height() * 0.3, box.width() * 0.68, box.height() * 0.6);
        if (b.kind == BubbleKind::Whisper)
            pen.setStyle(Qt::DashLine);
        break;
    }
    case BubbleKind::Thought: {
        // Seeded by the width, so the two thought bubbles, both 512 wide, get the same puffs and
        // differ only in tail and colour.
        QRandomGenerator random(Seed + quint32(w));
        const QPointF c = box.center();
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * M_PI * i / 12;
            // bounded(3) yields 0, 1 or 2, so a puff's vertical radius is 15, 18 or 21 % of the
            // box's height.
            const double r = box.height() * (0.15 + 0.03 * random.bounded(3));
            shape.addEllipse(QPointF(c.x() + std::cos(a) * box.width() * 0.3, c.y() + std::sin(a) * box.height() * 0.26), r * 1.2, r);
        }
        // The ring of puffs leaves a hole in the middle, and this ellipse fills it. It also
        // contains the text box below: (0.25 / 0.38)² + (0.22 / 0.34)² is about 0.85.
        shape.addEllipse(c, box.width() * 0.38, box.height() * 0.34);
        // Winding, so the overlaps of the puffs are filled, not cut out, when merged into one outline.
        shape.setFillRule(Qt::WindingFill);
        shape = shape.simplified();
        // The three trailing puffs are added after simplified(), so they take no part in that
        // merge. They shrink from 16 x 12 to 12 x 9 and 8 x 6 while moving down and towards the
        // tail's side.
        for (int i = 0; i < 3; ++i)
            shape.addEllipse(QPointF(w / 2 + b.tail * (w * 0.16 + i * w * 0.07), box.bottom() + 10 + i * (h * 0.08)), 16 - i * 4.0, 12 - i * 3.0);
        text = QRectF(c.x() - box.width() * 0.25, c.y() - box.height() * 0.22, box.width() * 0.5, box.height() * 0.44);
        break;
    }
    case BubbleKind::Shout: {
        const QPointF c(w / 2, h * 0.46);
        const int points = 18;
        QPolygonF star;
        QRandomGenerator random(Seed + quint32(h));
        for (int i = 0; i < points * 2; ++i) {
            const double a = M_PI * i / points;
            // The 36 corners are 10 degrees apart. Odd ones are held at 0.74 of the radius, and
            // even ones vary between 0.9, 0.95 and 1.0, which makes the spikes uneven.
            const double k = (i % 2) ? 0.74 : 0.9 + 0.05 * random.bounded(3);
            star << QPointF(c.x() + std::cos(a) * (w / 2 - 16) * k, c.y() + std::sin(a) * (h * 0.44) * k);
        }
        shape.addPolygon(star);
        // addPolygon leaves the path open; without closing it the outline would miss the edge from
        // the last corner to the first.
        shape.closeSubpath();
        text = QRectF(c.x() - w * 0.26, c.y() - h * 0.2, w * 0.52, h * 0.4);
        break;
    }
    case BubbleKind::Caption:
        shape.addRoundedRect(QRectF(12, 12, w - 24, h - 24), 10, 10);
        text = QRectF(36, 30, w - 72, h - 60);
        break;
    case BubbleKind::Double: {
        QRectF upper(14, 14, w * 0.62, h * 0.42);
        QRectF lower(w * 0.34, h * 0.4, w * 0.62, h * 0.4);
        shape.addEllipse(upper);
        shape.addEllipse(lower);
        shape.setFillRule(Qt::WindingFill);
        shape = shape.simplified();
        shape = shape.united(Tail(QPointF(w * 0.62, lower.bottom() - 12), w * 0.1, QPointF(w * 0.7, h - 12)));
        text = QRectF(upper.center().x() - upper.width() * 0.32, upper.center().y() - upper.height() * 0.26, upper.width() * 0.64, upper.height() * 0.52);
        // This kind is painted here without the soft shadow that the other kinds get below.
        p.setPen(pen);
        p.setBrush(b.fill);
        p.drawPath(shape);
        Picture picture{QString::fromLatin1(b.stem), QString::fromUtf8(b.title), image, {}};
        // Produces the order that Picture::textAreas expects: width, height, centre x, centre y.
        auto percent = [&](const QRectF& r) {
            return QRectF(r.width() / w * 100, r.height() / h * 100, r.center().x() / w * 100, r.center().y() / h * 100);
        };
        const QRectF second(lower.center().x() - lower.width() * 0.3, lower.center().y() - lower.height() * 0.24, lower.width() * 0.6, lower.height() * 0.48);
        // The upper balloon comes first, and WriteArchive keeps this order when it writes the
        // fields.
        picture.textAreas = {percent(text), percent(second)};
        p.end();
        // The image is taken again once the painter has ended, so the picture holds the finished
        // drawing.
        picture.image = image;
        return picture;
    }
    }
    // A soft shadow under the shape, then the shape.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The outlines keep at least 12 px from the right and bottom edges, which leaves room for this
    // shift.
    p.drawPath(shape.translated(6, 7));
    p.setPen(pen);
    p.setBrush(b.fill);
    p.drawPath(shape);
    p.end();
    Picture picture{QString::fromLatin1(b.stem), QString::fromUtf8(b.title), image, {}};
    // Width, height and centre, in percent of the picture.
    picture.textAreas = {QRectF(text.width() / w * 100, text.height() / h * 100, text.center().x() / w * 100, text.center().y() / h * 100)};
    return picture;
}

std::vector<Picture> Bubbles()
{
    const QColor white(255, 255, 255), cream(255, 250, 225), yellow(255, 236, 140), pale(235, 245, 255);
    const BubbleSpec specs[] = {
        {"speech_left", "Speech bubble, tail to the left", BubbleKind::Speech, {512, 384}, white, -1},
        {"speech_right", "Speech bubble, tail to the right", BubbleKind::Speech, {512, 384}, white, 1},
        {"speech_down", "Speech bubble, tail down", BubbleKind::Speech, {448, 384}, white, 0},
        {"speech_wide", "Wide speech bubble", BubbleKind::Speech, {640, 320}, cream, -1},
        {"thought_left", "Thought bubble, to the left", BubbleKind::Thought, {512, 400}, white, -1},
        {"thought_right", "Thought bubble, to the right", BubbleKind::Thought, {512, 400}, pale, 1},
        {"shout", "Shout bubble", BubbleKind::Shout, {512, 420}, yellow, 0},
        {"shout_white", "White shout bubble", BubbleKind::Shout, {480, 400}, white, 0},
        {"caption", "Caption box", BubbleKind::Caption, {560, 200}, yellow, 0},
        {"caption_white", "White caption box", BubbleKind::Caption, {480, 240}, white, 0},
        {"whisper", "Whisper bubble", BubbleKind::Whisper, {512, 384}, white, 1},
        {"double", "Two-part speech bubble", BubbleKind::Double, {520, 440}, white, 0},
    };
    std::vector<Picture> pictures;
    for (const BubbleSpec& b : specs)
        pictures.push_back(DrawBubble(b));
    return pictures;
}

// ---- Onomatopoeia -----------------------------------------------------------------------

struct Sound {
    const char* stem;
    // Serves three purposes: the letters drawn, the picture's title and the source of the burst's
    // random seed.
    const char* word;
    QColor top, bottom;
    // Degrees; positive values turn the word clockwise, since y grows downwards.
    double angle;
    bool burst;
};

// Moves the origin to the centre of the canvas and turns it, so burst and letters are laid out
// around (0, 0) and tilt together. The word is handled as a path, which allows it to be measured,
// shrunk, centred and outlined.
QImage DrawSound(const Sound& s)
{
    QImage image = Canvas({560, 320}, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving first and rotating second makes the picture turn around its own centre; the other
    // order would swing it around the top-left corner.
    p.translate(280, 160);
    p.rotate(s.angle);
    if (s.burst) {
        QPolygonF star;
        // Seeding by the word gives differently lettered bursts their own spikes.
        QRandomGenerator random(Seed + quint32(qHash(QByteArray(s.word))));
        for (int i = 0; i < 28; ++i) {
            const double a = M_PI * i / 14;
            // Inner corners stay at 0.62, outer ones vary from 0.9 up to 1.0. The longest spikes
            // thus reach 250 x 140 from the centre, within the canvas's half size of 280 x 160.
            const double k = (i % 2) ? 0.62 : 0.9 + 0.1 * random.generateDouble();
            star << QPointF(std::cos(a) * 250 * k, std::sin(a) * 140 * k);
        }
        p.setPen(Outline(6));
        p.setBrush(QColor(255, 245, 200));
        p.drawPolygon(star);
    }
    QFont font(titleFont);
    font.setPixelSize(150);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QPainterPath word;
    word.addText(0, 0, font, QString::fromUtf8(s.word));
    QRectF bounds = word.boundingRect();
    // Words are only ever shrunk. One measuring 880 px would be halved to 440, while one of 300 px
    // keeps its size.
    const double fit = std::min(1.0, 440.0 / bounds.width());
    QTransform scale;
    scale.scale(fit, fit);
    // Scaling the path rather than the painter keeps the pens at their full 22 and 4 px, so short
    // and long words get equally thick outlines.
    word = scale.map(word);
    // Measured again because both the centring and the gradient need the scaled size. After the
    // move below only its height is used, which the move does not change.
    bounds = word.boundingRect();
    word.translate(-bounds.center());
    // A thick dark outline, an offset shadow, then the letters in a vertical gradient.
    p.setPen(QPen(Ink, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Ink);
    p.drawPath(word.translated(7, 8));
    p.drawPath(word);
    QLinearGradient fill(0, bounds.height() * -0.5, 0, bounds.height() * 0.5);
    fill.setColorAt(0, s.top);
    fill.setColorAt(1, s.bottom);
    // The ink pen reaches 11 px beyond the letters and this white one 2 px, so a 9 px dark rim
    // remains around a thin white edge.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(word);
    return image;
}

std::vector<Picture> Sounds()
{
    const Sound sounds[] = {
        {"bam", "BAM!", QColor(255, 230, 60), QColor(240, 90, 30), -8, true},
        {"pow", "POW!", QColor(255, 120, 120), QColor(200, 20, 40), 6, true},
        {"boom", "BOOM", QColor(255, 200, 80), QColor(230, 60, 20), -4, true},
        {"crash", "CRASH!", QColor(140, 220, 255), QColor(30, 90, 200), 5, false},
        {"wham", "WHAM!", QColor(255, 240, 100), QColor(250, 150, 0), -10, false},
        {"splash", "SPLASH", QColor(170, 240, 255), QColor(20, 140, 220), 3, false},
        {"vroom", "VROOM", QColor(230, 230, 240), QColor(120, 120, 150), -6, false},
        {"knock", "KNOCK KNOCK", QColor(230, 190, 140), QColor(150, 90, 40), 0, false},
        {"haha", "HA HA!", QColor(255, 240, 120), QColor(120, 200, 60), 7, false},
        {"ouch", "OUCH!", QColor(255, 180, 200), QColor(220, 40, 100), -5, true},
        {"zzz", "ZZZ...", QColor(200, 200, 255), QColor(90, 80, 200), 10, false},
        {"zip", "ZIP!", QColor(200, 255, 170), QColor(40, 170, 70), -12, false},
        {"ring", "RING!", QColor(255, 250, 180), QColor(220, 170, 20), 9, true},
        {"wow", "WOW!", QColor(255, 200, 255), QColor(170, 50, 200), -3, true},
    };
    std::vector<Picture> pictures;
    for (const Sound& s : sounds)
        pictures.push_back({QString::fromLatin1(s.stem), QString::fromUtf8(s.word), DrawSound(s), {}});
    return pictures;
}

// ---- Backgrounds ------------------------------------------------------------------------

QLinearGradient Sky(double height, QColor top, QColor bottom)
{
    // The gradient runs in the painter's coordinates from y = 0 to height, not within the shape
    // being filled, and keeps the bottom colour below that. With 0.7 of 560, the countryside sky
    // stops changing at y = 392.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    return sky;
}

// Fills everything from a wavy line down to the bottom edge. Each call covers what lies below its
// line, so distant hills have to be drawn before nearer ones.
void Hills(QPainter& p, QSize size, double base, double amplitude, QColor colour, quint32 seed)
{
    QRandomGenerator random(seed);
    QPainterPath hill(QPointF(0, size.height()));
    // A single random phase shifts both waves, so the seed moves the hills sideways without
    // changing their height, which stays within 1.3 times the amplitude of base.
    const double phase = random.generateDouble() * 6;
    // Steps of 8 px land exactly on the right edge for a width of 800. With a width that is not a
    // multiple of 8, the last stretch would slope down to the corner.
    for (int x = 0; x <= size.width(); x += 8)
        hill.lineTo(x, base + std::sin(x / 140.0 + phase) * amplitude + std::sin(x / 53.0 + phase * 2) * amplitude * 0.3);
    hill.lineTo(size.width(), size.height());
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(hill);
}

// foot is the bottom of the trunk, and every measure scales with height. For a height of 100 the
// trunk is 40 tall and the crown spans 30 to 94 above the foot, so the two overlap without a gap.
void Tree(QPainter& p, QPointF foot, double height, QColor leaves)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 75, 45));
    p.drawRect(QRectF(foot.x() - height * 0.05, foot.y() - height * 0.4, height * 0.1, height * 0.4));
    p.setBrush(leaves);
    p.drawEllipse(QPointF(foot.x(), foot.y() - height * 0.62), height * 0.28, height * 0.32);
    p.setBrush(leaves.lighter(115));
    p.drawEllipse(QPointF(foot.x() - height * 0.08, foot.y() - height * 0.7), height * 0.14, height * 0.14);
}

// Lays buildings from left to right until the picture is full. With lit set, windows are dropped
// or dimmed at random; without it, every window is drawn in one colour.
void Skyline(QPainter& p, QSize size, double base, QColor colour, QColor windows, quint32 seed, bool lit)
{
    QRandomGenerator random(seed);
    for (double x = -10; x < size.width();) {
        const double width = 50 + random.bounded(70);
        // Heights start at 80 and grow with base. For base = 0.62 * 560 the bound is 208, so
        // buildings are 80 to 287 tall. The bound must stay positive.
        const double height = 80 + random.bounded(int(base * 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The rectangle runs a full picture height below base, so no sky shows under the
        // buildings; a later layer covers the surplus.
        p.drawRect(QRectF(x, base - height, width, height + size.height()));
        // When lit, about one window in three stays dark. These choices draw from the same
        // generator as the building sizes, so changing the window grid by night also reshapes the
        // buildings further right.
        for (double wy = base - height + 14; wy < base - 10; wy += 22)
            for (double wx = x + 8; wx < x + width - 14; wx += 18)
                if (!lit || random.bounded(3) != 0) {
                    p.setBrush(lit && random.bounded(4) == 0 ? windows.darker(160) : windows);
                    p.drawRect(QRectF(wx, wy, 9, 12));
                }
        x += width + 4;
    }
}

// Each case paints back to front over the full 800 x 560 canvas. The number must match the row of
// names in Backgrounds; the default case is the classroom, number 9.
QImage DrawBackground(int which)
{
    const QSize size(800, 560);
    QImage image = Canvas(size, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // One stream per scene, so editing one scene does not disturb another. Within a scene, an
    // added or removed draw changes everything random after it, except hills and skylines, which
    // have seeds of their own.
    QRandomGenerator random(Seed + quint32(which));
    switch (which) {
    case 0: // countryside
        p.fillRect(image.rect(), Sky(h * 0.7, QColor(110, 180, 240), QColor(210, 235, 255)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 235, 120));
        p.drawEllipse(QPointF(w * 0.8, h * 0.18), 46, 46);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(255, 255, 255, 230));
            const QPointF c(120 + i * 250 + random.bounded(60), 70 + random.bounded(60));
            p.drawEllipse(c, 60, 24);
            p.drawEllipse(c + QPointF(-30, -14), 34, 24);
            p.drawEllipse(c + QPointF(26, -18), 38, 28);
        }
        // The paler hills stand at y = 347 and the darker ones at y = 426, painted second so that
        // they look nearer.
        Hills(p, size, h * 0.62, 30, QColor(120, 190, 100), Seed + 1);
        Hills(p, size, h * 0.76, 22, QColor(80, 160, 70), Seed + 2);
        for (int i = 0; i < 5; ++i)
            Tree(p, QPointF(80 + i * 160 + random.bounded(40), h * 0.8 + random.bounded(30)), 120 + random.bounded(40), QColor(50, 130, 60));
        break;
    case 1: // city by day
        p.fillRect(image.rect(), Sky(h, QColor(140, 200, 250), QColor(230, 240, 250)));
        Skyline(p, size, h * 0.62, QColor(170, 185, 205), QColor(215, 225, 240), Seed + 3, false);
        Skyline(p, size, h * 0.85, QColor(110, 120, 145), QColor(190, 215, 240), Seed + 4, false);
        // The road is painted after both skylines and hides the lower ends of their buildings.
        p.fillRect(QRectF(0, h * 0.85, w, h * 0.15), QColor(80, 80, 90));
        p.setPen(QPen(QColor(240, 240, 200), 6, Qt::DashLine));
        p.drawLine(QPointF(0, h * 0.93), QPointF(w, h * 0.93));
        break;
    case 2: // city at night
        p.fillRect(image.rect(), Sky(h, QColor(15, 20, 60), QColor(70, 50, 110)));
        p.setPen(Qt::NoPen);
        // Stars are scattered over the whole upper half; those behind buildings vanish when the
        // skylines are painted.
        for (int i = 0; i < 90; ++i) {
            p.setBrush(QColor(255, 255, 255, 120 + random.bounded(135)));
            p.drawEllipse(QPointF(random.bounded(int(w)), random.bounded(int(h * 0.5))), 1.5, 1.5);
        }
        p.setBrush(QColor(250, 245, 210));
        p.drawEllipse(QPointF(w * 0.2, h * 0.18), 38, 38);
        // A disc in the sky's top colour, shifted right and up, covers part of the moon and leaves
        // a crescent.
        p.setBrush(QColor(15, 20, 60));
        p.drawEllipse(QPointF(w * 0.2 + 16, h * 0.18 - 10), 34, 34);
        Skyline(p, size, h * 0.7, QColor(35, 35, 70), QColor(250, 220, 120), Seed + 5, true);
        Skyline(p, size, h * 0.9, QColor(20, 20, 40), QColor(255, 200, 90), Seed + 6, true);
        break;
    case 3: // beach
        p.fillRect(image.rect(), Sky(h * 0.5, QColor(90, 170, 240), QColor(200, 230, 250)));
        p.fillRect(QRectF(0, h * 0.5, w, h * 0.25), Sky(h * 0.25, QColor(40, 140, 200), QColor(90, 200, 220)));
        p.setPen(QPen(QColor(255, 255, 255, 160), 3));
        for (int i = 0; i < 12; ++i) {
            // Wave lines fall between y = 291 and about 402, while the sand's highest point is
            // about 415, so none of them is cut by the beach.
            const double y = h * 0.52 + random.bounded(int(h * 0.2));
            const double x = random.bounded(int(w));
            p.drawLine(QPointF(x, y), QPointF(x + 40, y));
        }
        Hills(p, size, h * 0.76, 8, QColor(240, 215, 150), Seed + 7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 235, 120));
        p.drawEllipse(QPointF(w * 0.15, h * 0.16), 44, 44);
        // A parasol.
        p.setPen(Outline(4));
        p.drawLine(QPointF(w * 0.7, h * 0.95), QPointF(w * 0.66, h * 0.62));
        p.setBrush(QColor(230, 70, 70));
        // Half a turn from three o'clock is the upper half of the ellipse. Its flat edge lies at y
        // = 353 and the pole ends at 347, so the canopy covers the pole's tip.
        p.drawChord(QRectF(w * 0.56, h * 0.55, 180, 90), 0, 180 * 16);
        break;
    case 4: // forest
        p.fillRect(image.rect(), Sky(h, QColor(170, 220, 200), QColor(230, 245, 220)));
        // Rows go from far to near: feet at 0.6, 0.76 and 0.92 of the height, with taller and
        // brighter trees each time, so the front row overlaps those behind.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 9; ++i) {
                // Trees are 100 px apart with a shift of -20 to 39, so the first and last can be
                // cut by the picture's edges and the forest seems to continue.
                const double x = i * 100 + random.bounded(60) - 20;
                const double foot = h * (0.6 + row * 0.16);
                const double height = 180 + row * 60 + random.bounded(40);
                p.setPen(Qt::NoPen);
                // darker(100) leaves a colour as it is. The factor is 140 for the back row, 120
                // for the middle and 100 for the front.
                p.setBrush(QColor(100, 70, 50).darker(100 + (2 - row) * 20));
                p.drawRect(QRectF(x - 8, foot - height * 0.3, 16, height * 0.3));
                QPolygonF fir;
                // The branches start at 0.25 of the height and the trunk ends at 0.3, so the
                // trunk's top is hidden under them.
                fir << QPointF(x, foot - height) << QPointF(x + height * 0.25, foot - height * 0.25) << QPointF(x - height * 0.25, foot - height * 0.25);
                p.setBrush(QColor(40 + row * 20, 110 + row * 25, 70 + row * 10));
                p.drawPolygon(fir);
            }
        break;
    case 5: { // bedroom
        p.fillRect(image.rect(), QColor(245, 225, 200));
        p.fillRect(QRectF(0, h * 0.72, w, h * 0.28), QColor(170, 120, 80));
        p.setPen(QPen(QColor(140, 95, 60), 2));
        for (double x = 0; x < w; x += 80)
            p.drawLine(QPointF(x, h * 0.72), QPointF(x - 40, h));
        // Window with sky.
        p.setPen(Outline(6));
        p.setBrush(Sky(h * 0.4, QColor(120, 190, 245), QColor(210, 235, 255)));
        p.drawRect(QRectF(w * 0.1, h * 0.12, 220, 170));
        p.drawLine(QPointF(w * 0.1 + 110, h * 0.12), QPointF(w * 0.1 + 110, h * 0.12 + 170));
        p.drawLine(QPointF(w * 0.1, h * 0.12 + 85), QPointF(w * 0.1 + 220, h * 0.12 + 85));
        // Bed.
        p.setBrush(QColor(90, 140, 200));
        p.drawRoundedRect(QRectF(w * 0.5, h * 0.55, 330, 130), 18, 18);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(w * 0.5 + 20, h * 0.5, 110, 60), 20, 20);
        p.setBrush(QColor(150, 100, 60));
        // Painted after the mattress, so it covers its left end; the pillow starts further right
        // and stays clear.
        p.drawRect(QRectF(w * 0.5 - 14, h * 0.4, 24, 260));
        // Shelf and books.
        p.drawRect(QRectF(w * 0.55, h * 0.2, 240, 14));
        for (int i = 0; i < 8; ++i) {
            p.setBrush(QColor::fromHsv(random.bounded(360), 140, 210));
            p.drawRect(QRectF(w * 0.56 + i * 26, h * 0.2 - 60 + random.bounded(16), 22, 60 - random.bounded(16) + 0.0));
        }
        break;
    }
    case 6: // desert
        p.fillRect(image.rect(), Sky(h * 0.6, QColor(250, 190, 110), QColor(255, 235, 180)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(QPointF(w * 0.72, h * 0.25), 60, 60);
        Hills(p, size, h * 0.6, 34, QColor(230, 180, 110), Seed + 8);
        Hills(p, size, h * 0.75, 26, QColor(215, 155, 85), Seed + 9);
        for (int i = 0; i < 3; ++i) {
            const QPointF foot(150 + i * 260, h * 0.88);
            p.setPen(QPen(QColor(60, 130, 70), 30, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(foot, foot - QPointF(0, 140));
            p.setPen(QPen(QColor(60, 130, 70), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Each arm goes sideways from the stem and then up. The left one leaves at 60 above
            // the foot; the right one leaves at 80, where subtracting -36 moves it to the right.
            p.drawPolyline(QPolygonF({foot - QPointF(0, 60), foot - QPointF(40, 60), foot - QPointF(40, 110)}));
            p.drawPolyline(QPolygonF({foot - QPointF(0, 80), foot - QPointF(-36, 80), foot - QPointF(-36, 120)}));
        }
        break;
    case 7: // snowy mountains
        p.fillRect(image.rect(), Sky(h, QColor(120, 170, 230), QColor(235, 245, 255)));
        for (int i = 0; i < 4; ++i) {
            const double peak = 120 + i * 220 + random.bounded(60);
            const double top = h * 0.2 + random.bounded(int(h * 0.15));
            // Each mountain is 520 px wide at its base but only about 220 px from the next, so
            // they overlap into one range. The snow field painted below starts at the same 0.8 of
            // the height.
            QPolygonF mountain({QPointF(peak - 260, h * 0.8), QPointF(peak, top), QPointF(peak + 260, h * 0.8)});
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(110, 120, 150));
            p.drawPolygon(mountain);
            QPolygonF snow({QPointF(peak - 70, top + 70), QPointF(peak, top), QPointF(peak + 70, top + 70), QPointF(peak + 30, top + 56), QPointF(peak, top + 76), QPointF(peak - 30, top + 56)});
            p.setBrush(Qt::white);
            p.drawPolygon(snow);
        }
        p.fillRect(QRectF(0, h * 0.8, w, h * 0.2), QColor(245, 248, 255));
        for (int i = 0; i < 60; ++i) {
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(random.bounded(int(w)), random.bounded(int(h * 0.8))), 3, 3);
        }
        break;
    case 8: // sunset sea
        p.fillRect(image.rect(), Sky(h * 0.6, QColor(90, 60, 140), QColor(250, 150, 90)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 110));
        // The sun is centred on the horizon at 0.6 of the height. The sea painted next covers its
        // lower half, so this order makes it look half set.
        p.drawEllipse(QPointF(w / 2, h * 0.6), 80, 80);
        p.fillRect(QRectF(0, h * 0.6, w, h * 0.4), Sky(h * 0.4, QColor(60, 50, 110), QColor(30, 30, 70)));
        p.setPen(QPen(QColor(255, 200, 120, 200), 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 9; ++i) {
            const double y = h * 0.64 + i * 20;
            // The streaks of reflected light narrow as they come nearer, from 70 px on each side
            // of the middle down to 22 on the ninth.
            const double half = 70 - i * 6;
            p.drawLine(QPointF(w / 2 - half, y), QPointF(w / 2 + half, y));
        }
        break;
    default: { // classroom
        p.fillRect(image.rect(), QColor(230, 235, 215));
        p.fillRect(QRectF(0, h * 0.75, w, h * 0.25), QColor(180, 150, 110));
        p.setPen(QPen(QColor(140, 100, 60), 12));
        p.setBrush(QColor(40, 90, 70));
        p.drawRect(QRectF(w * 0.15, h * 0.12, w * 0.7, h * 0.4));
        p.setPen(QPen(QColor(240, 240, 230), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.22, h * 0.22), QPointF(w * 0.45, h * 0.22));
        p.drawLine(QPointF(w * 0.22, h * 0.3), QPointF(w * 0.55, h * 0.3));
        QFont chalk(titleFont);
        chalk.setPixelSize(44);
        p.setFont(chalk);
        // Uses titleFont, so this scene too depends on main having loaded the face first.
        p.drawText(QRectF(w * 0.58, h * 0.16, 220, 80), Qt::AlignCenter, QStringLiteral("2 + 2 = 4"));
        p.setPen(Outline(4));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(200, 160, 100));
            p.drawRect(QRectF(80 + i * 240, h * 0.7, 170, 24));
            // The legs stand 15 px in from both ends of a 170 px desk top: x = 95 and 235 for the
            // desk that spans 80 to 250.
            p.drawLine(QPointF(95 + i * 240, h * 0.7 + 24), QPointF(95 + i * 240, h * 0.92));
            p.drawLine(QPointF(235 + i * 240, h * 0.7 + 24), QPointF(235 + i * 240, h * 0.92));
        }
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(w * 0.92, h * 0.12), 28, 28);
        // The longer hand points up and the shorter one to the right, so the clock shows three.
        p.drawLine(QPointF(w * 0.92, h * 0.12), QPointF(w * 0.92, h * 0.12 - 18));
        p.drawLine(QPointF(w * 0.92, h * 0.12), QPointF(w * 0.92 + 12, h * 0.12));
        break;
    }
    }
    return image;
}

std::vector<Picture> Backgrounds()
{
    // The row number is the argument to DrawBackground, so the order here must follow its cases. A
    // new scene needs a row, a case and a higher loop limit.
    const char* names[][2] = {{"countryside", "Countryside"}, {"city_day", "City by day"},   {"city_night", "City at night"},
                              {"beach", "Beach"},             {"forest", "Forest"},          {"bedroom", "Bedroom"},
                              {"desert", "Desert"},           {"mountains", "Snowy mountains"}, {"sunset", "Sunset over the sea"},
                              {"classroom", "Classroom"}};
    std::vector<Picture> pictures;
    for (int i = 0; i < 10; ++i)
        pictures.push_back({QString::fromLatin1(names[i][0]), QString::fromLatin1(names[i][1]), DrawBackground(i), {}});
    return pictures;
}

// ---- Archives ---------------------------------------------------------------------------

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Scales by the longer side. A background of 800 x 560 gets k = 0.2 and becomes 160 x 112; a
// character of 400 x 600 becomes 107 x 160.
QImage Thumbnail(const QImage& image)
{
    const int side = std::max(image.width(), image.height());
    if (side <= ThumbnailSide)
        return image;
    const double k = double(ThumbnailSide) / side;
    // Both sides are worked out already, hence IgnoreAspectRatio. The minimum of 1 keeps a very
    // thin picture from rounding to an empty one.
    return image.scaled(std::max(1, int(std::lround(image.width() * k))), std::max(1, int(std::lround(image.height() * k))),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Collects the listing and all encoded entries in memory first and only then opens the zip.
// Returns false when the archive cannot be opened, an entry cannot be added or the final write
// fails.
bool WriteArchive(const QString& path, const QString& corpusName, const std::vector<Picture>& pictures, bool opaque)
{
    ClusterSourceData cluster;
    cluster.name = corpusName;
    cluster.assets.emplace();
    std::map<QString, QByteArray> files; // sorted by entry name
    // Namespace for the version 5 ids, which depend only on this value, the corpus name and the
    // stem. Redrawing a picture keeps its id; renaming the corpus or the stem gives it a new one.
    const QUuid space = QUuid::fromString(QStringLiteral("{6f1c2b4e-9a43-4d2f-8e1b-2c7d5a9e0f31}"));
    for (const Picture& picture : pictures) {
        auto asset = std::make_shared<ClusterAssetData>();
        asset->id = QUuid::createUuidV5(space, corpusName + QLatin1Char('/') + picture.stem);
        asset->filename = picture.stem + QStringLiteral(".png");
        asset->title = picture.title;
        asset->author = QStringLiteral("VEXO");
        asset->arkLink = QStringLiteral("");
        // Pictures without text areas keep a null bubbleData, which tells them apart from speech
        // bubbles.
        if (!picture.textAreas.empty()) {
            asset->bubbleData = std::make_shared<BubbleSourceData>();
            asset->bubbleData->fields.emplace();
            for (const QRectF& r : picture.textAreas) {
                auto area = std::make_shared<TextArea>();
                // Values are kept to one decimal. The 560 x 200 caption has a text box 488 px
                // wide, 87.14 %, stored as 87.1; its centre is at 50 %, so posX is 50 - 43.57 =
                // 6.4, which matches its left edge at 36 px.
                area->width = float(std::round(r.x() * 10) / 10);
                area->height = float(std::round(r.y() * 10) / 10);
                // Stored by the box's top-left corner, from the left and from the top.
                area->posX = float(std::round((r.width() - r.x() / 2) * 10) / 10);
                area->posY = float(std::round((r.height() - r.y() / 2) * 10) / 10);
                asset->bubbleData->fields->push_back(area);
            }
        }
        cluster.assets->push_back(asset);
        // Backgrounds lose their alpha channel before encoding. The thumbnail is made from the
        // same converted image, so both entries agree.
        const QImage stored = opaque ? picture.image.convertToFormat(QImage::Format_RGB32) : picture.image;
        files[QStringLiteral("Highres/") + asset->filename] = Png(stored);
        files[QStringLiteral("Thumbnails/") + asset->filename] = Png(Thumbnail(stored));
    }
    // Added last because it needs the complete listing, yet the map places it first: "Cluster.xml"
    // sorts before "Highres/" and "Thumbnails/".
    files[QStringLiteral("Cluster.xml")] = VEXO::Serialization::XmlSerializer::Write(cluster);

    // ZIP_EXCL refuses an existing file, so an earlier archive has to go first. If it cannot be
    // removed, zip_open fails and the function returns false.
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        return false;
    constexpr time_t fixedDate = 1262304000; // 2010-01-01, so the bytes never depend on the day
    for (const auto& [name, bytes] : files) {
        // The last argument, 0, means that libzip neither copies nor frees the bytes. They belong
        // to files, which must stay unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds, so after a failure it is
            // still ours to free. zip_discard then drops the archive without writing it.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // Pictures are compressed already; storing them makes the import a plain copy.
        zip_set_file_compression(archive, zip_uint64_t(index), name.endsWith(QLatin1String(".png")) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(archive, zip_uint64_t(index), fixedDate, 0);
        // Marks each entry as an ordinary Unix file, readable by all and writable by its owner.
        // The mode belongs in the upper 16 bits of the attributes.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    // libzip compresses and writes here, not in the calls above, so a full disk or similar error
    // shows up only in this result.
    return zip_close(archive) == 0;
}

// Draws the pictures in a grid of five columns and frames their text areas in pink, which lets a
// person check both the drawing and the percentages.
void WriteSheet(const QString& path, const std::vector<Picture>& pictures)
{
    const int cell = 220, columns = 5;
    // Division rounded up: 12 or 14 pictures take 3 rows, 10 take 2.
    const int rows = int((pictures.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
    sheet.fill(QColor(200, 200, 205));
    QPainter p(&sheet);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A 6 px margin on each side turns a 220 px cell into a 208 px box. Picture 7 is in column
        // 2 of row 1, so its box starts at (446, 226).
        const QRect box(int(i % columns) * cell + 6, int(i / columns) * cell + 6, cell - 12, cell - 12);
        // A checker board shows what is transparent.
        for (int y = 0; y < box.height(); y += 12)
            for (int x = 0; x < box.width(); x += 12)
                p.fillRect(QRect(box.x() + x, box.y() + y, 12, 12), ((x + y) / 12) % 2 ? QColor(235, 235, 235) : Qt::white);
        const QImage thumb = pictures[i].image.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(box.x() + (box.width() - thumb.width()) / 2, box.y() + (box.height() - thumb.height()) / 2, thumb);
        p.setPen(QColor(220, 0, 120));
        for (const QRectF& r : pictures[i].textAreas) {
            // Ratio from picture pixels to sheet pixels. One factor serves both directions because
            // the scaling above keeps the proportions.
            const double k = double(thumb.width()) / pictures[i].image.width();
            const double ox = box.x() + (box.width() - thumb.width()) / 2.0, oy = box.y() + (box.height() - thumb.height()) / 2.0;
            const double w = r.x() / 100 * pictures[i].image.width() * k, h = r.y() / 100 * pictures[i].image.height() * k;
            // The area stores its centre, so half the size is subtracted to reach the corner,
            // starting from the thumbnail's own origin inside the box.
            p.drawRect(QRectF(ox + r.width() / 100 * thumb.width() - w / 2, oy + r.height() / 100 * thumb.height() - h / 2, w, h));
        }
    }
    // The painter has to let go of the sheet before it is saved.
    p.end();
    sheet.save(path);
}

} // namespace

// Prepares Qt and the lettering face, draws all the corpora, then writes them one by one. Returns
// 2 for missing arguments, 1 when the face or an archive fails, and 0 otherwise.
int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. The
    // offscreen one needs no display and replaces any choice made in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application exists, because Qt removes the options it recognises from argc
    // and argv; what remains are the tool's own arguments.
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_corpora <output folder> <fonts folder> [<preview folder>]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString fonts = QString::fromLocal8Bit(argv[2]);
    // Needs the application object above, and returns -1 when the file is absent or not a usable
    // font.
    const int font = QFontDatabase::addApplicationFont(fonts + QStringLiteral("/bangers/Bangers-Regular.ttf"));
    // Stops here rather than going on with a substitute face, which would change the shape and
    // width of every sound word.
    if (font < 0) {
        std::fprintf(stderr, "make_corpora: the Bangers face cannot be loaded from %s\n", argv[2]);
        return 1;
    }
    // Has to happen before Sounds and Backgrounds run below, since both read titleFont while
    // drawing.
    titleFont = QFontDatabase::applicationFontFamilies(font).value(0);
    QDir().mkpath(output);
    struct Corpus {
        const char* file;
        const char* name;
        std::vector<Picture> pictures;
        // Set for the backgrounds alone; the other corpora need their transparency to be laid over
        // a scene.
        bool opaque;
    };
    // Every picture is drawn and held in memory before the first archive is written.
    std::vector<Corpus> corpora;
    // The second string goes into the listing and into each asset's id, so changing it gives all
    // the pictures of that corpus new ids. The first only names the files.
    corpora.push_back({"characters", "Corpus TESK", Characters(), false});
    corpora.push_back({"bubbles", "CP_corpus_bubbles", Bubbles(), false});
    corpora.push_back({"onomatopoeia", "CP_corpus_onomatopoeia", Sounds(), false});
    corpora.push_back({"backgrounds", "CP_corpus_backgrounds", Backgrounds(), true});
    for (const Corpus& corpus : corpora) {
        const QString path = output + QLatin1Char('/') + QLatin1String(corpus.file) + QStringLiteral(".zip");
        // The first failure ends the run; archives already written stay in the output folder.
        if (!WriteArchive(path, QString::fromUtf8(corpus.name), corpus.pictures, corpus.opaque)) {
            std::fprintf(stderr, "make_corpora: %s cannot be written\n", qPrintable(path));
            return 1;
        }
        if (argc > 3)
            WriteSheet(QString::fromLocal8Bit(argv[3]) + QLatin1Char('/') + QLatin1String(corpus.file) + QStringLiteral(".png"), corpus.pictures);
    }
    return 0;
}
