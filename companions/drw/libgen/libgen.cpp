// drw_libgen CATALOGUE.FDB OUTPUT_FOLDER
// Writes the drawing program's block libraries (docs/drawing-libraries.md). Enclosure, gland,
// terminal, busbar, control-element and plate blocks are drawn from the catalogue's dimensions,
// to scale in millimetres; title blocks and labels match the field positions of DRW_BLOCK_FIELDS.
#include "Shapes.h"
#include "core/Dxf.h"
#include "drawing/DrawObject.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QtMath>

#include <cstdlib>

using namespace boxcraft;
using namespace boxcraft::drw;
using shapes::Sketch;

namespace {

const QString kIso = QStringLiteral("BOXCRAFT_ISO");
const QString kLabel = QStringLiteral("BOXCRAFT_LABEL");

// The text styles the blocks and the sheets name: the font family (spaces as underscores in the
// file name field) and the width factor.
QList<TextStyle> textStyles()
{
    return {TextStyle{kIso, QStringLiteral("DejaVu Sans"), 0.85},
            TextStyle{kLabel, QStringLiteral("DejaVu Sans"), 1.0},
            TextStyle{QStringLiteral("_PM__CAL_090"), QStringLiteral("DejaVu Sans Condensed"), 0.9},
            TextStyle{QStringLiteral("STANDARD"), QStringLiteral("DejaVu Sans"), 1.0}};
}

struct Library
{
    QString file;
    QList<Block> blocks;
    QSet<QString> names;
    void add(const Sketch& s, const QString& name)
    {
        if (name.isEmpty() || names.contains(name.toUpper()))
            return;
        names.insert(name.toUpper());
        blocks.append(s.block(name));
    }
};

double num(const QSqlQuery& q, const char* column, double fallback = 0)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? fallback : v.toDouble();
}

QString str(const QSqlQuery& q, const char* column)
{
    return q.value(QString::fromLatin1(column)).toString().trimmed();
}

// ---------------------------------------------------------------- enclosures

struct Enclosure
{
    QString name;
    int material = 1;
    double height = 0, width = 0, depth = 0, depthFull = 0, innerWidth = 0, innerDepth = 0;
    double chamferA = 0, chamferC = 0, holePos = 0;
};

// The view of a side wall, insertion point at the middle of its base edge (y = 0), the lid at
// the far end (y = -depthFull): body, lid joint, base chamfers, the inner wall hidden.
Sketch sideView(double across, const Enclosure& e, double chamfer)
{
    Sketch s;
    const double h = across / 2;
    const double c = std::clamp(chamfer * 0.4, 0.0, std::min(h / 4, e.depth / 4));
    s.polygon({{-h + c, 0}, {h - c, 0}, {h, -c}, {h, -e.depth}, {-h, -e.depth}, {-h, -c}});
    s.rect(-h, -e.depth, h, -e.depthFull);
    const double wall = std::max(2.0, (e.width - e.innerWidth) / 2);
    const double floor = std::max(3.0, e.depth - e.innerDepth);
    s.line(-h + wall, -floor, -h + wall, -e.depth, "HIDDEN");
    s.line(h - wall, -floor, h - wall, -e.depth, "HIDDEN");
    s.line(-h + wall, -floor, h - wall, -floor, "HIDDEN");
    s.line(0, 5, 0, -e.depthFull - 5, "CENTER");
    return s;
}

// The enclosure list names an enclosure with its material's prefix (35 or 36 for stainless steel,
// 06 or 16 for polyester, 05 or 15 for aluminium); the block code folds those into one per library.
QString listedName(const Enclosure& e)
{
    const char* prefix = e.material == 4 ? "06." : e.material == 5 ? "05." : "35.";
    return QLatin1String(prefix) + e.name;
}

void addEnclosure(Library& lib, const Enclosure& e)
{
    const QString code = QStringLiteral("box_") + EnclosureBlockCode(listedName(e));
    const double w = e.width / 2, h = e.height / 2;
    const double corner = std::min(8.0, e.width / 20);
    const double wall = std::max(2.0, (e.width - e.innerWidth) / 2);
    const double screw = std::max(8.0, wall + 5);

    Sketch cover; // the lid seen from the front, centred
    cover.roundRect(-w, -h, w, h, corner);
    cover.roundRect(-w + 3, -h + 3, w - 3, h - 3, std::max(0.0, corner - 3), "THIN");
    cover.rect(-w + wall, -h + wall, w - wall, h - wall, "HIDDEN");
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            cover.circle(sx * (w - screw), sy * (h - screw), 3);
            cover.centreCross(sx * (w - screw), sy * (h - screw), 5);
        }
    cover.line(-w - 5, 0, w + 5, 0, "CENTER");
    cover.line(0, -h - 5, 0, h + 5, "CENTER");
    lib.add(cover, code + QStringLiteral("_cover"));

    Sketch inside; // the open box with its walls, lid-screw bosses and mounting holes
    inside.roundRect(-w, -h, w, h, corner);
    inside.roundRect(-w + wall, -h + wall, w - wall, h - wall, std::max(0.0, corner - wall));
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            inside.arc(sx * (w - screw), sy * (h - screw), 5, 0, 360);
            inside.circle(sx * (w - screw), sy * (h - screw), 2, "THIN");
        }
    if (e.holePos > 0 && e.holePos < h) {
        for (int sy : {-1, 1}) {
            inside.circle(0, sy * e.holePos, 3);
            inside.centreCross(0, sy * e.holePos, 5);
        }
    }
    inside.line(-w - 5, 0, w + 5, 0, "CENTER");
    inside.line(0, -h - 5, 0, h + 5, "CENTER");
    lib.add(inside, code);

    lib.add(sideView(e.width, e, e.chamferA), code + QStringLiteral("_sideA"));
    // Side C stands to the right of its insertion point: side A's drawing turned a quarter.
    lib.add(sideView(e.height, e, e.chamferC).rotated(90), code + QStringLiteral("_sideC"));

    if (e.material == 2) {
        Sketch flange; // the mounting flange on the base, seen from the side
        const double lug = 15;
        flange.rect(-w - lug, 0, w + lug, -8);
        flange.rect(-w, -8, w, -e.depthFull, "HIDDEN");
        for (int sx : {-1, 1}) {
            flange.line(sx * (w + lug / 2) - 3.5, 0, sx * (w + lug / 2) - 3.5, -8, "HIDDEN");
            flange.line(sx * (w + lug / 2) + 3.5, 0, sx * (w + lug / 2) + 3.5, -8, "HIDDEN");
            flange.line(sx * (w + lug / 2), 3, sx * (w + lug / 2), -11, "CENTER");
        }
        flange.line(0, 5, 0, -e.depthFull - 5, "CENTER");
        lib.add(flange, code + QStringLiteral("_FLANGE"));
    }
}

// ---------------------------------------------------------------- glands

void addGland(Library& lib, const QString& t, double thread, double outer, double length, double protrusion,
              double threadLength)
{
    thread = thread > 0 ? thread : 20;
    outer = outer > 0 ? outer : thread * 1.25;
    protrusion = protrusion > 0 ? protrusion : (length > 0 ? length : thread * 1.5);
    threadLength = threadLength > 0 ? threadLength : 12;

    Sketch top; // seen along its axis, centred
    top.hexagon(0, 0, outer);
    top.circle(0, 0, outer * 0.45);
    top.circle(0, 0, thread * 0.3, "THIN");
    top.centreCross(0, 0, outer * 0.65);
    lib.add(top, t + QStringLiteral("_top"));

    // Seen from the side, the wall at y = 0: hexagon body and cap outside (y > 0).
    Sketch outside;
    const double hex = std::min(protrusion * 0.4, outer * 0.5);
    outside.rect(-outer / 2, 0, outer / 2, hex);
    outside.line(-outer / 4, 0, -outer / 4, hex, "THIN");
    outside.line(outer / 4, 0, outer / 4, hex, "THIN");
    outside.polygon(
        {{-outer * 0.45, hex}, {outer * 0.45, hex}, {outer * 0.38, protrusion}, {-outer * 0.38, protrusion}});
    outside.line(0, -3, 0, protrusion + 3, "CENTER");
    lib.add(outside, t + QStringLiteral("_trunc"));

    Sketch body = outside; // and inside the wall: the thread
    body.rect(-thread / 2, 0, thread / 2, -threadLength);
    body.line(-thread / 2 + 1, 0, -thread / 2 + 1, -threadLength, "THIN");
    body.line(thread / 2 - 1, 0, thread / 2 - 1, -threadLength, "THIN");
    body.line(0, -threadLength - 3, 0, protrusion + 3, "CENTER");
    lib.add(body, t);
}

void addGlandAccessory(Library& lib, const QString& t, int type, double thread, double thickness)
{
    thread = thread > 0 ? thread : 20;
    thickness = thickness > 0 ? thickness : 2;
    // Seen from the side on the inner face of the wall, insertion point on its outer face,
    // extending inwards (y < 0).
    const double across = type == 42 ? thread * 1.45 : type == 43 ? thread * 1.9 : thread * 1.3;
    Sketch s;
    s.rect(-across / 2, 0, across / 2, -thickness);
    s.line(-thread / 2, 0, -thread / 2, -thickness, "HIDDEN");
    s.line(thread / 2, 0, thread / 2, -thickness, "HIDDEN");
    if (type == 43) // the earth tag's lug
        s.rect(across / 2, 0, across / 2 + thread * 0.8, -thickness);
    lib.add(s, t);
}

double threadOf(const QString& text)
{
    // "M20x1.5" → 20
    QString digits;
    for (QChar c : text.mid(text.indexOf(u'M') + 1)) {
        if (!c.isDigit() && c != u'.')
            break;
        digits.append(c);
    }
    return digits.toDouble();
}

// ---------------------------------------------------------------- terminals, rails, busbars

void addTerminal(Library& lib, const QString& t, double width, double length, bool endPlate)
{
    width = width > 0 ? width : 5.2;
    length = length > 0 ? length : 45;
    // Seen from the front on the rail: insertion point on its starting edge, centred on the rail.
    Sketch s;
    const double l = length / 2;
    s.rect(0, -l, width, l);
    if (!endPlate) {
        s.circle(width / 2, l * 0.62, std::min(width * 0.32, 2.5));
        s.circle(width / 2, -l * 0.62, std::min(width * 0.32, 2.5));
        s.rect(width * 0.15, -l * 0.25, width * 0.85, l * 0.25, "THIN"); // marker field
    } else {
        s.line(0, -l + 3, width, -l + 3, "THIN");
        s.line(0, l - 3, width, l - 3, "THIN");
    }
    lib.add(s, t);
}

// A rail or busbar of unit length 100 along X from its insertion point; the program stretches
// it to the object's length.
Sketch railOfWidth(double width)
{
    Sketch s;
    const double h = width / 2;
    s.rect(0, -h, 100, h);
    s.line(0, h - width * 0.2, 100, h - width * 0.2, "THIN");
    s.line(0, -h + width * 0.2, 100, -h + width * 0.2, "THIN");
    return s;
}

// ---------------------------------------------------------------- title blocks and labels

// A 625 × 350 sheet frame, insertion point its top-left corner, with the title block in the
// lower right at the field positions of DRW_BLOCK_FIELDS.
// The title block of a sheet, its top-left corner 440 right of and 288 below (dx, dy).
void titleBlock(Sketch& s, double dx, double dy, const QString& kind)
{
    const auto rect = [&](double x1, double y1, double x2, double y2) {
        s.rect(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    };
    const auto line = [&](double x1, double y1, double x2, double y2, const char* layer = "OUTLINE") {
        s.line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, layer);
    };
    const auto text = [&](const QString& t, double x, double y, double height, int align) {
        s.text(t, x + dx, y + dy, height, align, kIso);
    };
    rect(440, -288, 620, -349.5);
    line(505, -288, 505, -349.5);
    line(505, -311, 620, -311);
    line(505, -330, 620, -330);
    line(575, -330, 575, -349.5);
    line(590, -311, 590, -330, "THIN");
    line(605, -311, 605, -330, "THIN");
    line(590, -320, 620, -320, "THIN");
    for (double y : {-322.5, -329.0, -335.5, -342.0})
        line(440, y, 505, y, "THIN");
    line(457, -322.5, 457, -349.5, "THIN");
    line(494, -322.5, 494, -349.5, "THIN");
    text(QStringLiteral("Design."), 441, -324, 1.5, 1);
    text(QStringLiteral("Check."), 441, -330.5, 1.5, 1);
    text(QStringLiteral("Appr."), 441, -343.5, 1.5, 1);
    text(QStringLiteral("Sheet"), 597.5, -312, 1.5, 2);
    text(QStringLiteral("Sheets"), 612.5, -312, 1.5, 2);
    text(kind, 442, -290, 2, 1);
}

// A page stamp: the 625 × 350 frame from its top-left corner with the title block at the bottom
// right.
Sketch sheetFrame(const QString& kind)
{
    Sketch s;
    s.rect(0, 0, 625, -350, "THIN");
    s.rect(20, -5, 620, -349.5, "OUTLINE");
    titleBlock(s, 0, 0, kind);
    return s;
}

// The main sheet: its insertion point is the top-left corner of the drawing area (550 × 371) and
// of the frame; the sheet's edge, 31 left of and 8 above it, is what the schema view shows. The
// title block stands in the frame's bottom-right corner, below the drawing area.
Sketch schemaSheet()
{
    Sketch s;
    s.rect(-31, 8, 632, -461, "THIN");
    s.rect(0, 0, 624, -453, "OUTLINE");
    titleBlock(s, 4, -103.5, QString());
    return s;
}

Sketch specificationBlock()
{
    Sketch s;
    s.rect(0, 0, 322, -445, "OUTLINE");
    const double columns[] = {12, 25, 148, 165, 213, 256};
    s.line(0, -35, 322, -35);
    s.line(0, -20, 322, -20);
    for (double x : columns)
        s.line(x, -20, x, -360.5);
    for (int row = 1; row <= 21; ++row)
        s.line(0, -35 - 15.5 * row, 322, -35 - 15.5 * row, "THIN");
    const char* titles[] = {"No.", "Pos.", "Name", "Qty", "Order No.", "Manufacturer", "Remark"};
    const double starts[] = {0, 12, 25, 148, 165, 213, 256, 322};
    for (int i = 0; i < 7; ++i)
        s.text(QString::fromLatin1(titles[i]), (starts[i] + starts[i + 1]) / 2, -27.5, 2.5, 5, kIso);
    s.text(QStringLiteral("Specification"), 161, -10, 5, 5, kIso);
    // Title block of the specification sheet.
    s.rect(137, -380, 322, -445);
    s.line(202, -380, 202, -445);
    s.line(202, -400, 322, -400);
    s.line(202, -420, 322, -420);
    s.line(272, -420, 272, -445);
    s.line(287, -400, 287, -420, "THIN");
    s.line(302, -400, 302, -420, "THIN");
    for (double y : {-411.5, -417.0, -422.5, -432.0})
        s.line(137, y, 202, y, "THIN");
    // The names' and the dates' columns.
    s.line(154, -411.5, 154, -445, "THIN");
    s.line(190.5, -411.5, 190.5, -445, "THIN");
    s.text(QStringLiteral("Design."), 138, -413, 1.5, 1, kIso);
    s.text(QStringLiteral("Check."), 138, -418.5, 1.5, 1, kIso);
    s.text(QStringLiteral("Appr."), 138, -433.5, 1.5, 1, kIso);
    s.text(QStringLiteral("Sheet"), 294.5, -401, 1.5, 2, kIso);
    s.text(QStringLiteral("Sheets"), 312, -401, 1.5, 2, kIso);
    return s;
}

// A type plate, 90 × 60 from its top-left corner: the title, the two marking lines, then the
// ratings beside their captions where DRW_BLOCK_FIELDS puts their values (type, project and
// voltage a line each; power, current and cross-section on one; the temperature range and IP on
// one), and the certificate numbers at the foot. The title fits a junction box and a control
// station alike; the type line names the enclosure. The English-Russian plate has its title in both.
Sketch plateLabel(bool twoLanguages)
{
    Sketch s;
    s.roundRect(0, 0, 90, -60, 3, "OUTLINE");
    s.circle(4, -4, 1.5, "THIN");
    s.circle(86, -4, 1.5, "THIN");
    s.circle(4, -56, 1.5, "THIN");
    s.circle(86, -56, 1.5, "THIN");
    if (twoLanguages) {
        s.text(QStringLiteral("Ex enclosure"), 45, -3.6, 2.5, 5, kLabel);
        s.text(QStringLiteral("Взрывозащищённая оболочка"), 45, -7.2, 2, 5, kLabel);
        s.line(8, -9.5, 82, -9.5, "THIN");
    } else {
        s.text(QStringLiteral("Ex enclosure"), 45, -6, 3, 5, kLabel);
    }
    const char* labels[][3] = {{"Type", "5", "-26"}, {"Proj.", "5", "-31"}, {"U, V", "5", "-36"},
                               {"P, W", "5", "-41"}, {"I, A", "32", "-41"}, {"mm²", "60", "-41"},
                               {"Ta", "5", "-46"},   {"...", "25", "-46"},  {"IP", "60", "-46"}};
    for (const auto& l : labels)
        s.text(QString::fromUtf8(l[0]), QByteArray(l[1]).toDouble(), QByteArray(l[2]).toDouble(), 2, 1,
               kLabel);
    return s;
}

Sketch registrationLabel()
{
    Sketch s;
    s.roundRect(0, 0, 100, -56, 2, "OUTLINE");
    s.line(30, -2, 30, -54, "THIN");
    const char* labels[] = {"Object", "Building", "Organization", "Full name",
                            "TIN",    "Phone",    "E-mail",       "Client code"};
    for (int i = 0; i < 8; ++i)
        s.text(QString::fromLatin1(labels[i]), 2, -6 - 6.5 * i, 2, 1, kLabel);
    return s;
}

// ---------------------------------------------------------------- control elements

Sketch lidActuator(int type)
{
    Sketch s;
    s.circle(0, 0, 15); // bezel
    switch (type) {
    case 150: // emergency stop: mushroom head
        s.circle(0, 0, 20);
        s.circle(0, 0, 8, "THIN");
        break;
    case 200: // selector: lever
    case 250: // key switch: key slot
        s.circle(0, 0, 11);
        if (type == 200)
            s.rect(-3, -10, 3, 10);
        else
            s.rect(-1, -5, 1, 5);
        break;
    case 300: // indicator light: lens with cross
        s.circle(0, 0, 11);
        s.line(-5, -5, 5, 5, "THIN");
        s.line(-5, 5, 5, -5, "THIN");
        break;
    case 350: // potentiometer: knob with pointer
        s.circle(0, 0, 12);
        s.line(0, 0, 0, 10);
        break;
    case 400: // panel meter 72 × 72 with its scale
        s.entities.clear();
        s.rect(-36, -36, 36, 36);
        s.rect(-32, -32, 32, 32, "THIN");
        s.arc(0, -20, 40, 50, 130, "THIN");
        s.line(0, -20, 14, 16);
        break;
    default: // push button
        s.circle(0, 0, 11);
        s.circle(0, 0, 9, "THIN");
        break;
    }
    s.centreCross(0, 0, s.entities.isEmpty() ? 20 : 24);
    return s;
}

Sketch contactBlock()
{
    Sketch s; // contact block on the rail behind the lid, centred
    s.rect(-15, -22, 15, 22);
    s.circle(-8, 16, 2.5);
    s.circle(8, 16, 2.5);
    s.circle(-8, -16, 2.5);
    s.circle(8, -16, 2.5);
    s.rect(-10, -6, 10, 6, "THIN");
    return s;
}

// ---------------------------------------------------------------- plates

// Four plates 3 thick standing round a rectangle, seen from above; centred.
Sketch platesFromAbove(double width, double height)
{
    Sketch s;
    const double w = width / 2, h = height / 2, t = 3;
    s.rect(-w, h, w, h - t);
    s.rect(-w, -h + t, w, -h);
    s.rect(-w, h - t, -w + t, -h + t);
    s.rect(w - t, h - t, w, -h + t);
    s.line(-w - 5, 0, w + 5, 0, "CENTER");
    s.line(0, -h - 5, 0, h + 5, "CENTER");
    return s;
}

Sketch plate(double width, double height, int holes)
{
    Sketch s; // centred
    const double w = width / 2, h = height / 2;
    s.roundRect(-w, -h, w, h, 3);
    const double in = 8;
    if (holes) {
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                s.circle(sx * (w - in), sy * (h - in), 3);
                s.centreCross(sx * (w - in), sy * (h - in), 5);
            }
    }
    s.line(-w - 5, 0, w + 5, 0, "CENTER");
    s.line(0, -h - 5, 0, h + 5, "CENTER");
    return s;
}

bool write(const QString& folder, const Library& lib)
{
    const QString path = folder + u'/' + lib.file;
    if (!writeDxfFile(path, lib.blocks, {}, textStyles())) {
        qCritical().noquote() << "drw_libgen: cannot write" << path;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        qCritical("usage: drw_libgen CATALOGUE.FDB OUTPUT_FOLDER");
        return 2;
    }
    // The embedded engine keeps its locks in a folder of its own for this run.
    QTemporaryDir lock;
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock.path()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
    db.setDatabaseName(args[1]);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(qEnvironmentVariable("BOXCRAFT_DB_PASSWORD", QStringLiteral("plumbhood")));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        qCritical().noquote() << "drw_libgen: cannot open the catalogue:" << db.lastError().text();
        return 1;
    }
    QSqlQuery q(db);
    auto run = [&](const QString& sql) {
        if (!q.exec(sql)) {
            qCritical().noquote() << "drw_libgen:" << q.lastError().text();
            std::exit(1);
        }
    };

    Library boxes35{QStringLiteral("boxes35.dxf")}, boxes06{QStringLiteral("boxes06.dxf")},
        boxes05{QStringLiteral("boxes05.dxf")}, glands{QStringLiteral("cableglands.dxf")},
        terminals{QStringLiteral("terminals.dxf")}, buses{QStringLiteral("buses.dxf")},
        cc{QStringLiteral("cc.dxf")}, mp{QStringLiteral("mp.dxf")}, acc{QStringLiteral("acc.dxf")},
        options{QStringLiteral("box_options.dxf")};

    run(QStringLiteral("SELECT VC_NAME, MATERIAL, HEIGHT, WIDTH, DEPTH, DEPTH_FULL, N_INTERNAL_WIDTH, "
                       "N_INTERNAL_DEPTH, A_PRITUPLENIE, C_PRITUPLENIE, N_SECOND_HOLE_POS, VC_MOUNTING_PLATE "
                       "FROM KOROBKI ORDER BY N_ID"));
    while (q.next()) {
        Enclosure e;
        e.name = str(q, "VC_NAME");
        e.material = int(num(q, "MATERIAL", 1));
        e.height = num(q, "HEIGHT");
        e.width = num(q, "WIDTH");
        e.depth = num(q, "DEPTH");
        e.depthFull = std::max(num(q, "DEPTH_FULL"), e.depth);
        e.innerWidth = num(q, "N_INTERNAL_WIDTH", e.width - 6);
        e.innerDepth = num(q, "N_INTERNAL_DEPTH", e.depth - 3);
        e.chamferA = num(q, "A_PRITUPLENIE");
        e.chamferC = num(q, "C_PRITUPLENIE");
        e.holePos = num(q, "N_SECOND_HOLE_POS");
        if (e.name.isEmpty() || e.height <= 0 || e.width <= 0)
            continue;
        Library& lib = e.material == 4 ? boxes06 : e.material == 5 ? boxes05 : boxes35;
        addEnclosure(lib, e);
        const QString plateCode = str(q, "VC_MOUNTING_PLATE");
        const double wall = std::max(2.0, (e.width - e.innerWidth) / 2);
        mp.add(plate(e.width - 2 * wall - 10, e.height - 2 * wall - 10, 4), plateCode);
    }

    run(QStringLiteral(
        "SELECT VC_CODE, N_OFFSHORE_A_H, N_OFFSHORE_A_W, N_OFFSHORE_B_H, N_OFFSHORE_B_W, "
        "N_OFFSHORE_C_H, N_OFFSHORE_C_W, N_OFFSHORE_D_H, N_OFFSHORE_D_W FROM ITEMS_OFFSHORE_PLATES"));
    while (q.next()) {
        const QString code = str(q, "VC_CODE");
        const char* sides[][3] = {{"A", "N_OFFSHORE_A_H", "N_OFFSHORE_A_W"},
                                  {"B", "N_OFFSHORE_B_H", "N_OFFSHORE_B_W"},
                                  {"C", "N_OFFSHORE_C_H", "N_OFFSHORE_C_W"},
                                  {"D", "N_OFFSHORE_D_H", "N_OFFSHORE_D_W"}};
        int plated = 0;
        for (const auto& side : sides) {
            const double h = num(q, side[1]), w = num(q, side[2]);
            if (h > 0 && w > 0) {
                mp.add(plate(w, h, 2), code + u'_' + QLatin1String(side[0]));
                ++plated;
            }
        }
        // A plate on all four sides is also seen from the lid: the four plates standing round.
        if (plated == 4)
            mp.add(platesFromAbove(std::max(num(q, "N_OFFSHORE_A_W"), num(q, "N_OFFSHORE_B_W")),
                                   std::max(num(q, "N_OFFSHORE_C_W"), num(q, "N_OFFSHORE_D_W"))),
                   code + QStringLiteral("_UP"));
    }

    run(QStringLiteral(
        "SELECT VC_SCHEMA_TEMPLATE, N_THREAD_DIAMETER, OUTER_DIAMETR, LENGTH_R, "
        "N_LENGTH_PROTRUSION, N_LENGTH_THREAD FROM VVODI WHERE VC_SCHEMA_TEMPLATE IS NOT NULL"));
    while (q.next())
        addGland(glands, str(q, "VC_SCHEMA_TEMPLATE"), num(q, "N_THREAD_DIAMETER"), num(q, "OUTER_DIAMETR"),
                 num(q, "LENGTH_R"), num(q, "N_LENGTH_PROTRUSION"), num(q, "N_LENGTH_THREAD"));
    run(QStringLiteral("SELECT VC_SCHEMA_TEMPLATE, N_TYPE, VC_THREAD, N_THICKNESS FROM CABLE_GLANDS_ACC "
                       "WHERE VC_SCHEMA_TEMPLATE IS NOT NULL"));
    while (q.next())
        addGlandAccessory(glands, str(q, "VC_SCHEMA_TEMPLATE"), int(num(q, "N_TYPE")),
                          threadOf(str(q, "VC_THREAD")), num(q, "N_THICKNESS"));
    {
        Sketch hub; // the drilling view of a gland hole: the hole and its centre lines, unit diameter 20
        hub.circle(0, 0, 10);
        hub.centreCross(0, 0, 14);
        glands.add(hub, QStringLiteral("HUB_top"));
        acc.add(hub, QStringLiteral("HUB_top"));
    }

    run(QStringLiteral("SELECT VC_SCHEMA_TEMPLATE, VC_IMG_TEMPLATE, N_WIDTH, N_LENGTH, N_TERMINAL_TYPE_ID "
                       "FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID IS NOT NULL"));
    while (q.next()) {
        const int type = int(num(q, "N_TERMINAL_TYPE_ID"));
        const bool endPlate = type == 2000 || type == 3000;
        for (const char* column : {"VC_SCHEMA_TEMPLATE", "VC_IMG_TEMPLATE"})
            addTerminal(terminals, str(q, column), num(q, "N_WIDTH"), num(q, "N_LENGTH"), endPlate);
    }
    terminals.add(railOfWidth(35), QStringLiteral("DIN_TS_35_75"));
    terminals.add(railOfWidth(15), QStringLiteral("DIN_TS_15"));

    for (const QString& bar : {QStringLiteral("Vexo"), QStringLiteral("Phoenix Contact")}) {
        Sketch s = railOfWidth(10);
        s.circle(4, 0, 2, "THIN");
        s.circle(96, 0, 2, "THIN");
        buses.add(s, bar);
    }
    for (const QString& t : {QStringLiteral("r_terminal2"), QStringLiteral("AKG4")})
        addTerminal(buses, t, 6, 16, false);

    run(QStringLiteral("SELECT VC_TEMPLATE_NAME, VC_TEMPLATE_CE_ON_BOX, N_TYPE FROM C_COMPONENTS "
                       "WHERE N_HAS_CHILD = 0"));
    while (q.next()) {
        cc.add(lidActuator(int(num(q, "N_TYPE"))), str(q, "VC_TEMPLATE_NAME"));
        cc.add(contactBlock(), str(q, "VC_TEMPLATE_CE_ON_BOX"));
    }

    options.add(sheetFrame(QString()), QStringLiteral("STAMP_A4_H"));
    options.add(schemaSheet(), QStringLiteral("Schema_block"));
    options.add(sheetFrame(QStringLiteral("Production drawing")), QStringLiteral("STAMP_A4_H_WD"));
    options.add(specificationBlock(), QStringLiteral("Specification_block"));
    options.add(plateLabel(false), QStringLiteral("LABEL_ATEX01"));
    options.add(plateLabel(false), QStringLiteral("LABEL_TRTS01"));
    options.add(plateLabel(true), QStringLiteral("LABEL_TRTS01_L2"));
    options.add(registrationLabel(), QStringLiteral("LABEL_REG_INFO"));
    {
        Sketch marking; // terminal group marking: 18 × 10 from its top-left corner
        marking.rect(0, 0, 18, -10, "THIN");
        options.add(marking, QStringLiteral("TERMINAL_GROUP_MARKING"));
    }
    {
        Sketch bracket; // external mounting bracket, seen from the front, centred
        bracket.roundRect(-10, -25, 10, 25, 3);
        bracket.circle(0, 15, 4);
        bracket.circle(0, -15, 4);
        bracket.line(0, -30, 0, 30, "CENTER");
        acc.add(bracket, QStringLiteral("BRACKET"));
        Sketch hinge;
        hinge.rect(-6, -20, 6, 20);
        hinge.line(0, -22, 0, 22, "CENTER");
        acc.add(hinge, QStringLiteral("HINGE"));
        Sketch tag;
        tag.roundRect(-30, -10, 30, 10, 2);
        tag.circle(-26, 0, 1.5, "THIN");
        tag.circle(26, 0, 1.5, "THIN");
        acc.add(tag, QStringLiteral("TAG_PLATE"));
    }

    bool ok = true;
    for (const Library* lib :
         {&boxes35, &boxes06, &boxes05, &glands, &terminals, &buses, &cc, &mp, &acc, &options})
        ok = write(args[2], *lib) && ok;
    return ok ? 0 : 1;
}
