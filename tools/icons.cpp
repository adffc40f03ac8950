// Renders the program's icon for the desktop: the 32x32 16-colour window icon as PNG, the same
// design drawn at 48, 64, 128 and 256 pixels, and as scalable SVG. Run by the build.
//
//   kestrovane_icons <window icon.xpm> <output folder>
//
// The design, on a 32-unit grid: a red die with five white pips, lit from the top left (its
// lower right half in dark red), a black outline and a grey shadow to the lower right.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <array>
#include <cstdio>

namespace {

// The measures here are in grid units and are shared by draw() and svg(), so a change to one
// alters the bitmaps and the SVG alike.
constexpr double Grid = 32;
// Used for the left and the top edge. The face runs from 2.5 to 27.5, so an outline one unit wide
// covers 2 to 28 and the shadow ends at 29, still inside the grid.
constexpr double FaceLeft = 2.5;
constexpr double FaceSize = 25;
constexpr double Corner = 4;
constexpr double ShadowOffset = 1.5;
constexpr double PipRadius = 2.5;
constexpr std::array<std::array<double, 2>, 5> Pips = {
    {{8.5, 9.5}, {20.5, 9.5}, {14.5, 15.5}, {8.5, 21.5}, {20.5, 21.5}}};

const QColor Light(0xFF, 0x00, 0x00);
const QColor Dark(0x80, 0x00, 0x00);
const QColor Outline(0x00, 0x00, 0x00);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor Pip(0xFF, 0xFF, 0xFF);

// Paints in layers from back to front: shadow, dark face, lit half, outline, pips. Each covers
// part of the one before, so the order matters.
QImage draw(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the area around the die has to be made transparent
    // first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are grid units. At 48 pixels the factor is 1.5, which puts the left
    // edge of the face at 3.75 pixels.
    painter.scale(pixels / Grid, pixels / Grid);

    const QRectF face(FaceLeft, FaceLeft, FaceSize, FaceSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Shadow);
    painter.drawRoundedRect(face.translated(ShadowOffset, ShadowOffset), Corner, Corner);

    QPainterPath outline;
    outline.addRoundedRect(face, Corner, Corner);
    painter.setBrush(Dark);
    painter.drawPath(outline);
    QPainterPath lit;
    lit.moveTo(face.topLeft());
    lit.lineTo(face.topRight());
    lit.lineTo(face.bottomLeft());
    lit.closeSubpath();
    painter.setBrush(Light);
    // Cutting the triangle with the rounded face keeps the red inside the round corners.
    painter.drawPath(outline.intersected(lit));

    painter.setBrush(Qt::NoBrush);
    // The width is scaled too: one unit is 8 pixels at size 256.
    painter.setPen(QPen(Outline, 1));
    painter.drawPath(outline);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Pip);
    for (const auto& [x, y] : Pips) {
        painter.drawEllipse(QPointF(x, y), PipRadius, PipRadius);
    }
    return image;
}

// Writes the same layers in the same order as draw(), with a clip path doing the work of the path
// intersection. Numbers come out with a decimal point whatever the system's locale, as SVG
// requires.
QString svg() {
    QString text;
    QTextStream out(&text);
    // Serves as the x of the top right corner and the y of the bottom left one, since the face is
    // square and starts equally far from both edges.
    const double right = FaceLeft + FaceSize;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        << "viewBox=\"0 0 " << Grid << ' ' << Grid << "\">\n"
        << "  <defs>\n"
        << "    <clipPath id=\"face\"><rect x=\"" << FaceLeft << "\" y=\"" << FaceLeft
        << "\" width=\"" << FaceSize << "\" height=\"" << FaceSize << "\" rx=\"" << Corner
        << "\"/></clipPath>\n"
        << "  </defs>\n"
        << "  <rect x=\"" << FaceLeft + ShadowOffset << "\" y=\"" << FaceLeft + ShadowOffset
        << "\" width=\"" << FaceSize << "\" height=\"" << FaceSize << "\" rx=\"" << Corner
        << "\" fill=\"" << Shadow.name() << "\"/>\n"
        << "  <g clip-path=\"url(#face)\">\n"
        << "    <rect x=\"" << FaceLeft << "\" y=\"" << FaceLeft << "\" width=\"" << FaceSize
        << "\" height=\"" << FaceSize << "\" fill=\"" << Dark.name() << "\"/>\n"
        << "    <polygon points=\"" << FaceLeft << ',' << FaceLeft << ' ' << right << ','
        << FaceLeft << ' ' << FaceLeft << ',' << right << "\" fill=\"" << Light.name() << "\"/>\n"
        << "  </g>\n"
        << "  <rect x=\"" << FaceLeft << "\" y=\"" << FaceLeft << "\" width=\"" << FaceSize
        << "\" height=\"" << FaceSize << "\" rx=\"" << Corner << "\" fill=\"none\" stroke=\""
        << Outline.name() << "\" stroke-width=\"1\"/>\n";
    for (const auto& [x, y] : Pips) {
        out << "  <circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << PipRadius << "\" fill=\""
            << Pip.name() << "\"/>\n";
    }
    out << "</svg>\n";
    return text;
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when a step fails and 0 at the end. It stops at the
// first failure, so files already written stay in the folder.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <window icon.xpm> <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    // Creates the folder itself along with missing parents, and succeeds if it is already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[2]);
        return 1;
    }
    const QImage windowIcon(QString::fromLocal8Bit(argv[1]));
    // The smallest size is converted from the given icon, not drawn. An image that cannot be read
    // is null and ends the run here.
    if (windowIcon.isNull() || !windowIcon.save(folder.filePath(QStringLiteral("32.png")))) {
        std::fprintf(stderr, "cannot convert %s\n", argv[1]);
        return 1;
    }
    for (const int pixels : {48, 64, 128, 256}) {
        if (!draw(pixels).save(folder.filePath(QString::number(pixels) + ".png"))) {
            return 1;
        }
    }
    QFile scalable(folder.filePath(QStringLiteral("scalable.svg")));
    // Truncating keeps the tail of a longer earlier file from staying behind the new text.
    if (!scalable.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 1;
    }
    scalable.write(svg().toUtf8());
    return 0;
}
