// SPDX-License-Identifier: MIT
// gen-formulas [--lang en] OUT.bmp
//
// Draws the picture of the design formulas shown in the "Wzory" window, with
// its texts in Polish or (--lang en) English, and writes it as a 628 x 339
// one-bit bitmap. The text is set in Liberation Serif
// without antialiasing; every line is placed by its ink, so the top of the
// ink and the left edge of each line land on fixed pixel rows and columns
// whatever the glyph metrics of the font version.

#include "bmp1.h"
#include "layout.h"
#include "texts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPictureWidth = 628;
constexpr int kPictureHeight = 339;

constexpr int kLeftColumn = 17;
constexpr int kRightColumn = 343;
constexpr int kBulletLeft = 344;
constexpr int kBulletSize = 7;
constexpr int kItemIndent = 367;
// Least blank room between the end of a left-column line and the right column.
constexpr int kColumnClearance = 8;

constexpr int kHeadingCapHeight = 14;
constexpr int kBodyCapHeight = 12;
// The display formulas are set large; at this capital height the numerators
// and denominators fill the rows between the formula's top, its fraction bar
// and its bottom with a few pixels to spare.
constexpr int kFormulaCapHeight = 25;

const char* const kFontDir = "/usr/share/fonts/truetype/liberation/";
enum FontFile { kRegularFile, kBoldFile, kItalicFile };
const char* const kFontFiles[] = {
    "LiberationSerif-Regular.ttf",
    "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf",
};

QString fontPath(FontFile file) {
    return QString::fromUtf8(kFontDir) + QString::fromUtf8(kFontFiles[file]);
}

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

QString loadSerifFamily() {
    QString family;
    for (FontFile file : {kRegularFile, kBoldFile, kItalicFile}) {
        const QString path = fontPath(file);
        if (!QFile::exists(path))
            fail(path.toStdString() + " is missing (Debian package fonts-liberation)");
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            fail("cannot load font " + path.toStdString());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            fail("no font family in " + path.toStdString());
        if (!family.isEmpty() && families.front() != family)
            fail("unexpected font family " + families.front().toStdString() + " in " + path.toStdString());
        family = families.front();
    }
    return family;
}

QFont makeFont(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(true);
    return font;
}

// The largest pixel size whose rendered "H" is exactly capHeight tall. Of the
// sizes that hint to the same height, the largest keeps the heavier strokes
// (at the smaller one the bold colon loses its weight).
int pixelSizeForCapHeight(const QString& family, bool bold, bool italic, int capHeight) {
    int best = 0;
    for (int px = 4; px <= 3 * capHeight; ++px) {
        const QFont font = makeFont(family, px, bold, italic);
        if (render({{font, QStringLiteral("H")}}).height() == capHeight)
            best = px;
    }
    if (best == 0)
        fail("no pixel size gives a capital height of " + std::to_string(capHeight));
    return best;
}

// Another version of the family installed on the system could be chosen in
// place of the loaded file; the font header table tells them apart.
void checkFontFile(const QFont& font, FontFile file) {
    const QByteArray used = QRawFont::fromFont(font).fontTable("head");
    const QByteArray loaded = QRawFont(fontPath(file), font.pixelSize()).fontTable("head");
    if (used.isEmpty() || used != loaded)
        fail("the font chosen for " + font.toString().toStdString() + " is not " +
             fontPath(file).toStdString());
}

struct Fonts {
    QFont heading;     // bold, headings
    QFont body;        // regular text
    QFont emphasis;    // bold at body size, the bulleted item texts
    QFont bodyScript;  // subscripts in the text
    int bodyScriptDrop = 0;

    QFont mathItalic;  // letters of the formulas
    QFont mathUpright; // numerals and operators of the formulas
    QFont mathItalicScript;
    QFont mathUprightScript;
    int mathScriptDrop = 0;
    int mathScriptRise = 0;
    int mathDotGap = 0; // extra room either side of the multiplication dot
};

Fonts makeFonts(const QString& family) {
    Fonts f;
    const int headingPx = pixelSizeForCapHeight(family, true, false, kHeadingCapHeight);
    const int bodyPx = pixelSizeForCapHeight(family, false, false, kBodyCapHeight);
    const int mathPx = pixelSizeForCapHeight(family, false, true, kFormulaCapHeight);

    f.heading = makeFont(family, headingPx, true, false);
    f.body = makeFont(family, bodyPx, false, false);
    f.emphasis = makeFont(family, bodyPx, true, false);
    const int bodyScriptPx = static_cast<int>(std::lround(bodyPx * 0.67));
    f.bodyScript = makeFont(family, bodyScriptPx, false, false);
    f.bodyScriptDrop = static_cast<int>(std::lround(bodyPx * 0.22));

    f.mathItalic = makeFont(family, mathPx, false, true);
    f.mathUpright = makeFont(family, mathPx, false, false);
    const int mathScriptPx = static_cast<int>(std::lround(mathPx * 0.6));
    f.mathItalicScript = makeFont(family, mathScriptPx, false, true);
    f.mathUprightScript = makeFont(family, mathScriptPx, false, false);
    f.mathScriptDrop = static_cast<int>(std::lround(mathPx * 0.15));
    f.mathScriptRise = static_cast<int>(std::lround(mathPx * 0.25));
    f.mathDotGap = static_cast<int>(std::lround(mathPx * 0.06));

    checkFontFile(f.heading, kBoldFile);
    checkFontFile(f.body, kRegularFile);
    checkFontFile(f.emphasis, kBoldFile);
    checkFontFile(f.bodyScript, kRegularFile);
    checkFontFile(f.mathItalic, kItalicFile);
    checkFontFile(f.mathUpright, kRegularFile);
    checkFontFile(f.mathItalicScript, kItalicFile);
    checkFontFile(f.mathUprightScript, kRegularFile);

    std::printf("font sizes (px): heading %d, body %d, body script %d, formula %d, formula script %d\n",
                headingPx, bodyPx, bodyScriptPx, mathPx, mathScriptPx);
    return f;
}

// Places a text line with its ink's top left corner at (left, top) and
// returns the origin used (its y is the baseline). The line must end before
// the right column, or inside the picture for the right column.
QPoint placeLine(InkRaster& raster, const Runs& runs, int left, int top) {
    const Ink ink = render(runs);
    const QPoint origin = originForTopLeft(ink, left, top);
    const int right = origin.x() + ink.right();
    const int limit = left < kRightColumn ? kRightColumn - kColumnClearance : kPictureWidth;
    if (right >= limit || origin.y() + ink.bottom() >= kPictureHeight)
        fail("line does not fit: " + runs.front().text.toStdString());
    stamp(raster, ink, origin);
    return origin;
}

// A filled round dot, centred on the middle of the lower-case letters of the
// line whose baseline is given.
void placeBullet(InkRaster& raster, const Fonts& fonts, int baseline) {
    const Ink x = render({{fonts.body, QStringLiteral("x")}});
    const int middle = baseline + (x.top() + x.bottom()) / 2;
    const int top = middle - kBulletSize / 2;
    const double r = kBulletSize / 2.0;
    for (int dy = 0; dy < kBulletSize; ++dy) {
        for (int dx = 0; dx < kBulletSize; ++dx) {
            const double cx = dx + 0.5 - r;
            const double cy = dy + 0.5 - r;
            if (cx * cx + cy * cy <= r * r)
                raster.setInk(kBulletLeft + dx, top + dy);
        }
    }
}

// A display formula: "symbol = numerator / denominator <= limit".
struct Formula {
    const char* name;
    Runs symbol;      // left of the equals sign
    Runs numerator;
    Runs denominator;
    Runs limit;       // right of the "less or equal" sign
    int top;          // top of the numerator's ink
    int bottom;       // bottom of the denominator's ink
    int barY;
    int barLeft;
    int barRight;
};

void placeFormula(InkRaster& raster, const Fonts& fonts, const Formula& formula) {
    const int barWidth = formula.barRight - formula.barLeft + 1;

    // Relation signs and the pieces beside the fraction share one baseline,
    // chosen so the equals sign is centred on the bar.
    const Ink equals = render({{fonts.mathUpright, QStringLiteral("=")}});
    const int baseline = formula.barY - (equals.top() + equals.bottom()) / 2;

    const Ink symbol = render(formula.symbol);
    const QPoint symbolOrigin(kLeftColumn - symbol.left(), baseline);
    stamp(raster, symbol, symbolOrigin);

    // Equal room between the symbol, the equals sign and the bar.
    const int symbolRight = symbolOrigin.x() + symbol.right();
    const int room = formula.barLeft - symbolRight - 1 - equals.width();
    const int gap = room / 2;
    const int equalsLeft = symbolRight + 1 + gap;
    stamp(raster, equals, {equalsLeft - equals.left(), baseline});

    for (int x = formula.barLeft; x <= formula.barRight; ++x)
        raster.setInk(x, formula.barY);

    const Ink numerator = render(formula.numerator);
    const int numeratorLeft = formula.barLeft + (barWidth - numerator.width()) / 2;
    stamp(raster, numerator, originForTopLeft(numerator, numeratorLeft, formula.top));

    const Ink denominator = render(formula.denominator);
    const int denominatorLeft = formula.barLeft + (barWidth - denominator.width()) / 2;
    const int denominatorTop = formula.bottom - denominator.height() + 1;
    stamp(raster, denominator, originForTopLeft(denominator, denominatorLeft, denominatorTop));

    const Ink lessOrEqual = render({{fonts.mathUpright, QStringLiteral("\u2264")}});
    const int lessOrEqualLeft = formula.barRight + 1 + gap;
    stamp(raster, lessOrEqual, {lessOrEqualLeft - lessOrEqual.left(), baseline});
    const Ink limit = render(formula.limit);
    const int limitLeft = lessOrEqualLeft + lessOrEqual.width() + gap;
    stamp(raster, limit, {limitLeft - limit.left(), baseline});
    const int right = limitLeft + limit.width() - 1;

    const int gapAbove = formula.barY - (formula.top + numerator.height());
    const int gapBelow = denominatorTop - formula.barY - 1;
    std::printf("%s: numerator %dx%d, denominator %dx%d on a %d px bar, "
                "%d px clear above the bar and %d below, relation gap %d px, ends at x %d\n",
                formula.name, numerator.width(), numerator.height(), denominator.width(),
                denominator.height(), barWidth, gapAbove, gapBelow, gap,
                right);
    if (gapAbove < 2 || gapBelow < 2 || gap < 2 || denominator.width() > barWidth ||
        numerator.width() > barWidth || right >= kRightColumn - kColumnClearance)
        fail(std::string(formula.name) + " does not fit its fraction bar");
}

InkRaster drawPicture(const Fonts& f, const FormulaTexts& t) {
    InkRaster raster(kPictureWidth, kPictureHeight);

    auto heading = [&](const char* text) { return Runs{{f.heading, QString::fromUtf8(text)}}; };
    auto body = [&](const char* text) { return Runs{{f.body, QString::fromUtf8(text)}}; };
    // A symbol with a subscript, then the rest of the line.
    auto subscripted = [&](const char* symbol, const char* sub, const char* rest) {
        return Runs{{f.body, QString::fromUtf8(symbol)},
                    {f.bodyScript, QString::fromUtf8(sub), 0, -f.bodyScriptDrop},
                    {f.body, QString::fromUtf8(rest)}};
    };

    // Left column.
    placeLine(raster, heading(t.shear), kLeftColumn, 18);

    const QFont& mi = f.mathItalic;
    const QFont& mu = f.mathUpright;
    const QFont& mis = f.mathItalicScript;
    const QFont& mus = f.mathUprightScript;
    const int dot = f.mathDotGap;
    const QString times = QStringLiteral("\u00B7");

    placeFormula(raster, f,
                 {"shear formula",
                  {{mi, QStringLiteral("τ")}},
                  {{mu, QStringLiteral("4")}, {mu, times, dot}, {mi, QStringLiteral("F"), dot}},
                  {{mi, QStringLiteral("π")},
                   {mu, times, dot},
                   {mi, QStringLiteral("d"), dot},
                   {mus, QStringLiteral("2"), 2, f.mathScriptRise, true},
                   {mis, QStringLiteral("o"), 0, -f.mathScriptDrop},
                   {mu, times, dot},
                   {mi, QStringLiteral("m"), dot},
                   {mu, times, dot},
                   {mi, QStringLiteral("n"), dot}},
                  {{mi, QStringLiteral("k")}, {mis, QStringLiteral("n"), 0, -f.mathScriptDrop}},
                  46, 114, 76, 65, 207});

    placeLine(raster, body(t.force), kLeftColumn, 123);
    placeLine(raster, body(t.shearPlanes), kLeftColumn, 145);
    placeLine(raster, subscripted("d", "o", t.holeDiameter), kLeftColumn, 166);
    placeLine(raster, body(t.rivetCount), kLeftColumn, 188);
    placeLine(raster, subscripted("k", "n", t.shearStress), kLeftColumn, 209);
    placeLine(raster, heading(t.bearing), kLeftColumn, 233);

    placeFormula(raster, f,
                 {"bearing formula",
                  {{mi, QStringLiteral("p")}},
                  {{mi, QStringLiteral("F")}},
                  {{mi, QStringLiteral("n")},
                   {mu, times, dot},
                   {mi, QStringLiteral("g"), dot},
                   {mu, times, dot},
                   {mi, QStringLiteral("d"), dot},
                   {mis, QStringLiteral("o"), 0, -f.mathScriptDrop}},
                  {{mi, QStringLiteral("k")}, {mis, QStringLiteral("o"), 0, -f.mathScriptDrop}},
                  261, 328, 291, 70, 170});

    // Right column.
    placeLine(raster, body(t.thickness), kRightColumn, 16);
    placeLine(raster, subscripted("k", "o", t.bearingPressure), kRightColumn, 37);
    placeLine(raster, heading(t.pitch), kRightColumn, 61);

    auto item = [&](const Runs& runs, int top) {
        const QPoint origin = placeLine(raster, runs, kItemIndent, top);
        placeBullet(raster, f, origin.y());
    };
    item({{f.emphasis, QString::fromUtf8(t.lapJoint)}}, 86);
    placeLine(raster, body(t.lapPitch), kItemIndent, 108);
    item({{f.emphasis, QString::fromUtf8(t.coverJoint)}}, 131);
    placeLine(raster, body(t.coverPitch), kItemIndent, 153);

    placeLine(raster, heading(t.rowSpacing), kRightColumn, 177);
    placeLine(raster, body(t.rowSpacingRule), kRightColumn, 201);
    placeLine(raster, heading(t.edgeDistance), kRightColumn, 224);
    placeLine(raster, heading(t.edgeDistanceEnd), kRightColumn, 249);

    item({{f.emphasis, QString::fromUtf8(t.plates)}, {f.body, QString::fromUtf8(t.plateEdgeRule)}}, 273);
    item({{f.emphasis, QString::fromUtf8(t.coverPlates)},
          {f.body, QStringLiteral(" e")},
          {f.bodyScript, QStringLiteral("1"), 0, -f.bodyScriptDrop},
          {f.body, QString::fromUtf8(t.coverEdgeRule), 1}},
         295);

    return raster;
}

} // namespace

int main(int argc, char** argv) {
    const bool english = argc == 4 && std::string(argv[1]) == "--lang" && std::string(argv[2]) == "en";
    if (argc != 2 && !english) {
        std::fprintf(stderr, "usage: %s [--lang en] OUT.bmp\n", argc > 0 ? argv[0] : "gen-formulas");
        return 2;
    }
    const char* const out = argv[argc - 1];
    // Drawing needs no display; the same platform everywhere keeps the output the same.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    try {
        const QString family = loadSerifFamily();
        const Fonts fonts = makeFonts(family);
        const InkRaster picture = drawPicture(fonts, english ? kEnglishTexts : kPolishTexts);
        const std::string error = writeBmp1(out, picture);
        if (!error.empty())
            fail(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen-formulas: %s\n", e.what());
        return 1;
    }
    std::printf("wrote %s\n", out);
    return 0;
}
