#include "core/picturecost.h"
#include "core/svgdocument.h"
#include "qml/drawablearea.h"

#include "bench/benchtiming.h"
#include "support/craftedpictures.h"
#include "support/padhand.h"
#include "support/signalrecorder.h"

#include <QBuffer>
#include <QImageReader>
#include <QLineF>
#include <QPainter>
#include <QQuickWindow>
#include <QtTest>

#include <limits>

using namespace Ombrel;
using CraftedPictures::scribbleStrokes;

namespace {

struct PathStep
{
    bool move;
    QPointF point;
};
using PathSteps = QVector<PathStep>;

QPainterPath pathFrom(const PathSteps &steps)
{
    QPainterPath path;
    for (const PathStep &step : steps) {
        if (step.move)
            path.moveTo(step.point);
        else {
            // QPainterPath drops a line to the point it stands on; the pad keeps it.
            path.lineTo(step.point + QPointF(0.5, 0.5));
            path.setElementPositionAt(path.elementCount() - 1, step.point.x(), step.point.y());
        }
    }
    return path;
}

QString describe(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        parts << QStringLiteral("%1%2,%3").arg(e.isMoveTo() ? "M" : "L").arg(e.x).arg(e.y);
    }
    return parts.join(' ');
}

QString svgDocument(const QString &d)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
                          "<svg width=\"1000\" height=\"1000\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:svg=\"http://www.w3.org/2000/svg\"><path stroke=\"black\" stroke-width=\"6.5\" "
                          "fill=\"none\" d=\"%1\" /></svg>")
        .arg(d);
}

using PadHand::Strokes;

// One stroke going up and down `height` pixels `times` times across `width`, a pointer event each
// `step` pixels.
Strokes zigzag(int times, qreal width, qreal height, qreal step)
{
    QVector<QPointF> stroke;
    for (int i = 0; i < times; ++i) {
        for (qreal y = 0; y <= height; y += step)
            stroke.append(QPointF(20 + width * (i + y / height) / times, 10 + (i % 2 ? height - y : y)));
    }
    return {stroke};
}

// Separate strokes each going the whole height of the drawing, side by side.
Strokes hatching(int strokes, qreal height)
{
    Strokes all;
    for (int i = 0; i < strokes; ++i) {
        const qreal x = 20 + i * 460.0 / strokes;
        all.append({QPointF(x, 10), QPointF(x, 10 + height / 2), QPointF(x, 10 + height)});
    }
    return all;
}

// Separate strokes down `height` pixels, side by side across `width`, each drawn slowly: a pointer
// event each `step` pixels.
Strokes slowHatching(int strokes, qreal width, qreal height, qreal step)
{
    Strokes all;
    for (int i = 0; i < strokes; ++i) {
        QVector<QPointF> stroke;
        for (qreal y = 0; y <= height; y += step)
            stroke.append(QPointF(20 + i * width / strokes, 10 + y));
        all.append(stroke);
    }
    return all;
}

qreal distanceToSegment(const QPointF &point, const QPointF &from, const QPointF &to)
{
    const QPointF along = to - from;
    const qreal squared = QPointF::dotProduct(along, along);
    const qreal t = squared > 0 ? qBound<qreal>(0, QPointF::dotProduct(point - from, along) / squared, 1) : 0;
    return QLineF(point, from + t * along).length();
}

// The farthest a point drawn lies from the strokes of `smoothed`, or a stroke's end from where it
// was drawn to, in the drawing's pixels: any of the stroke's lines may be the nearest.
qreal farthestFromDrawing(const QPainterPath &drawn, const QPainterPath &smoothed)
{
    const auto strokesOf = [](const QPainterPath &path) {
        Strokes strokes;
        for (int i = 0; i < path.elementCount(); ++i) {
            if (path.elementAt(i).isMoveTo())
                strokes.append(QVector<QPointF>());
            strokes.last().append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
        }
        return strokes;
    };
    const Strokes before = strokesOf(drawn);
    const Strokes after = strokesOf(smoothed);
    if (before.size() != after.size())
        return std::numeric_limits<qreal>::infinity();
    qreal farthest = 0;
    for (int s = 0; s < before.size(); ++s) {
        const QVector<QPointF> &line = after.at(s);
        farthest = qMax(farthest, QLineF(line.first(), before.at(s).first()).length());
        farthest = qMax(farthest, QLineF(line.last(), before.at(s).last()).length());
        for (const QPointF &point : before.at(s)) {
            qreal nearest = QLineF(point, line.first()).length();
            for (int i = 1; i < line.size(); ++i)
                nearest = qMin(nearest, distanceToSegment(point, line.at(i - 1), line.at(i)));
            farthest = qMax(farthest, nearest);
        }
    }
    return farthest;
}

// A signature of six words of loops, as a hand writes it quickly.
Strokes cursive()
{
    Strokes strokes;
    for (int word = 0; word < 6; ++word) {
        QVector<QPointF> stroke;
        for (int i = 0; i < 150; ++i) {
            const qreal t = i / 150.0 * 2 * M_PI * 5;
            stroke.append(QPointF(20 + word * 75 + i / 2.5 + 10 * std::cos(1.3 * t), 200 + 60 * std::sin(t) * std::sin(t / 7 + word)));
        }
        strokes.append(stroke);
    }
    return strokes;
}

} // namespace

Q_DECLARE_METATYPE(PathSteps)
Q_DECLARE_METATYPE(Strokes)

class TestDrawableArea : public QObject
{
    Q_OBJECT

private slots:
    void smoothPass_data();
    void smoothPass();
    void smoothToStability();
    void toSvg_data();
    void toSvg();
    void everyDrawingPassesThePictureRule_data();
    void everyDrawingPassesThePictureRule();
    void emptyPadExportsNothing();
    void mouseDrawsStrokes();
    void otherButtonsDrawNothing();
    void invertedPaintsWhite();
};

void TestDrawableArea::smoothPass_data()
{
    QTest::addColumn<PathSteps>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("three points 1 px apart")
        << PathSteps{{true, {0, 0}}, {false, {1, 0}}, {false, {2, 0}}, {false, {3, 0}}} << "M0,0 L1.5,0 L3,0";
    QTest::newRow("at the threshold merges")
        << PathSteps{{true, {0, 0}}, {false, {10, 0}}, {false, {12.5, 0}}} << "M0,0 L11.25,0";
    QTest::newRow("past the threshold stays")
        << PathSteps{{true, {0, 0}}, {false, {10, 0}}, {false, {12.6, 0}}} << "M0,0 L10,0 L12.6,0";
    QTest::newRow("stroke starts are never merged")
        << PathSteps{{true, {0, 0}}, {false, {1, 0}}, {true, {1.5, 0}}, {false, {2, 0}}} << "M0,0 L1,0 M1.5,0 L2,0";
    QTest::newRow("click without movement")
        << PathSteps{{true, {5, 5}}, {false, {5, 5}}} << "M5,5 L5,5";
    QTest::newRow("repeated point merges")
        << PathSteps{{true, {5, 5}}, {false, {5, 5}}, {false, {5, 5}}} << "M5,5 L5,5";
}

void TestDrawableArea::smoothPass()
{
    QFETCH(PathSteps, input);
    QFETCH(QString, expected);
    QCOMPARE(describe(DrawableArea::smoothPath(pathFrom(input), 2.5)), expected);
}

void TestDrawableArea::smoothToStability()
{
    const QPainterPath path = pathFrom({{true, {0, 0}}, {false, {1, 0}}, {false, {2, 0}}, {false, {3, 0}}});
    QCOMPARE(describe(DrawableArea::smoothPathToStability(path, 2.5)), QStringLiteral("M0,0 L2.25,0"));
    // The stored path never changes by smoothing.
    QCOMPARE(path.elementCount(), 4);
}

void TestDrawableArea::toSvg_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QString>("d");

    QTest::newRow("horizontal stroke") << QPoint(10, 50) << QPoint(110, 50) << "M54.0541,504.505 L954.955,504.505";
    QTest::newRow("click without movement") << QPoint(20, 30) << QPoint(20, 30) << "M545.455,545.455 L545.455,545.455";
    QTest::newRow("vertical stroke") << QPoint(40, 0) << QPoint(40, 10) << "M523.81,285.714 L523.81,761.905";
}

void TestDrawableArea::toSvg()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QString, d);

    DrawableArea pad;
    pad.setSize(QSizeF(200, 200));
    QMouseEvent down(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pad, &down);
    QCoreApplication::sendEvent(&pad, &up);
    QCOMPARE(pad.toSvg(), svgDocument(d));
    // A signature is a picture the picture rule passes wherever it goes (uploads, the image cache).
    QCOMPARE(Ombrel::PictureCost::of(pad.toSvg().toUtf8()).refusal(), QString());
}

// A signature passes the picture rule and is drawn within a second at the largest size a view
// draws it: a drawing too dense for the rule is smoothed coarser as long as that keeps its shape,
// and one that passes as it is is written as it always was. A drawing that stays too dense is
// written as it always was too, never as another drawing: the rule refuses it, and its upload is
// refused with a log line.
void TestDrawableArea::everyDrawingPassesThePictureRule_data()
{
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<bool>("coarser");
    QTest::addColumn<bool>("passes");
    QTest::newRow("a cursive signature") << cursive() << false << true;
    QTest::newRow("a line") << Strokes{{{10, 50}, {110, 50}}} << false << true;
    // Strokes written as paths of their own are filled apart: no outline crowds.
    QTest::newRow("a hatching of 120 strokes the drawing's height") << hatching(120, 380) << false << true;
    // Straight strokes drawn slowly keep their shape smoothed coarser, within a stroke's width.
    QTest::newRow("a hatching of 80 strokes drawn slowly on a large pad, a pointer event each 10 px")
        << slowHatching(80, 920, 760, 10) << true << true;
    // Every stroke the drawing's height costs its rows however smoothed: past the rule, the
    // signature is written as it always was (its upload is refused with a log line).
    QTest::newRow("a hatching of 300 strokes the drawing's height") << hatching(300, 380) << false << false;
    // Smoothed coarser, these were uploaded as other drawings: the hatching's strokes a quarter
    // shorter, the loops and the zigzag lines of a few points (274 bytes, three points, for the
    // slow scribble; 408 bytes and 11 points, 341 bytes and 7 points for the others).
    QTest::newRow("a hatching of 150 strokes the drawing's height") << hatching(150, 380) << false << false;
    QTest::newRow("a dense scribble: 60 loops 180-300 px tall over 430 px, drawn slowly")
        << scribbleStrokes(60, 430, 180, 300, 200) << false << false;
    QTest::newRow("one stroke up and down the pad 300 times") << zigzag(300, 430, 380, 0.5) << false << false;
    QTest::newRow("a slow scribble: 60 loops 300-380 px tall at 100 px a second")
        << scribbleStrokes(60, 430, 300, 380, 100) << false << false;
    QTest::newRow("60 loops 180-300 px tall at 100 px a second") << scribbleStrokes(60, 430, 180, 300, 100) << false << false;
    QTest::newRow("60 loops 180-300 px tall at 500 px a second") << scribbleStrokes(60, 430, 180, 300, 500) << false << false;
}

void TestDrawableArea::everyDrawingPassesThePictureRule()
{
    QFETCH(Strokes, strokes);
    QFETCH(bool, coarser);
    QFETCH(bool, passes);
    DrawableArea pad;
    pad.setSize(QSizeF(1000, 800));
    PadHand::draw(&pad, strokes);
    const QByteArray svg = pad.toSvg().toUtf8();
    const SvgDocument document = SvgDocument::read(svg);
    QCOMPARE(document.fault.isEmpty(), passes);
    QCOMPARE(PictureCost::of(svg).refusal().isEmpty(), passes);
    const QByteArray d = svg.mid(svg.indexOf(" d=\""));
    const int written = d.count('M') + d.count('L');
    const int smoothed = DrawableArea::smoothPathToStability(pad.path(), 6.5).elementCount();
    if (coarser) {
        QVERIFY2(written < smoothed, qPrintable(QStringLiteral("%1 of %2").arg(written).arg(smoothed)));
        // The coarser smoothing written keeps the drawing's shape: every point drawn within a
        // stroke's width, at the export's scale, of its strokes, which end where they were drawn to.
        QPainterPath coarsest;
        for (qreal threshold = 13; coarsest.elementCount() != written && threshold < 1000; threshold *= 2)
            coarsest = DrawableArea::smoothPathToStability(pad.path(), threshold);
        QCOMPARE(coarsest.elementCount(), written);
        const QRectF bounds = pad.path().boundingRect();
        const qreal tolerance = 6.5 * (qMax(bounds.width(), bounds.height()) + 12) / 1000;
        const qreal farthest = farthestFromDrawing(pad.path(), coarsest);
        QVERIFY2(farthest <= tolerance, qPrintable(QStringLiteral("%1 px, over %2").arg(farthest).arg(tolerance)));
    } else {
        QCOMPARE(written, smoothed);
    }
    if (!passes)
        return;
    QBuffer source;
    source.setData(svg);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "svg");
    reader.setScaledSize(document.drawn);
    QSize decoded;
    // The time this thread decodes: the machine is shared.
    const qint64 ms = BenchTiming::threadElapsedMs([&] { decoded = reader.read().size(); });
    QCOMPARE(decoded, document.drawn);
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
}

void TestDrawableArea::emptyPadExportsNothing()
{
    DrawableArea pad;
    QVERIFY(pad.toSvg().isEmpty());
    QMouseEvent down(QEvent::MouseButtonPress, QPoint(3, 4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pad, &down);
    QVERIFY(pad.toSvg().isEmpty()); // a lone stroke start draws nothing
    QMouseEvent up(QEvent::MouseButtonRelease, QPoint(9, 4), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pad, &up);
    QVERIFY(!pad.toSvg().isEmpty());
    pad.clear();
    QVERIFY(pad.toSvg().isEmpty());
    QCOMPARE(pad.path().elementCount(), 0);
}

void TestDrawableArea::mouseDrawsStrokes()
{
    QQuickWindow window;
    window.resize(200, 200);
    DrawableArea pad(window.contentItem());
    pad.setSize(QSizeF(200, 200));
    QCOMPARE(pad.cursor().shape(), Qt::PointingHandCursor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&window, QPoint(20, 10));
    QTest::mouseMove(&window, QPoint(30, 15));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The window moves the pointer to the release position first, then the release adds its
    // own line there.
    QCOMPARE(describe(pad.path()), QStringLiteral("M10,10 L20,10 L30,15 L40,20 L40,20 M100,100 L100,100"));
}

void TestDrawableArea::otherButtonsDrawNothing()
{
    QQuickWindow window;
    window.resize(200, 200);
    DrawableArea pad(window.contentItem());
    pad.setSize(QSizeF(200, 200));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&window, Qt::RightButton, Qt::NoModifier, QPoint(40, 20));
    QCOMPARE(pad.path().elementCount(), 0);
}

void TestDrawableArea::invertedPaintsWhite()
{
    DrawableArea pad;
    pad.setSize(QSizeF(100, 100));
    SignalRecorder recorder;
    recorder.watch(&pad, "invertedChanged");
    QVERIFY(pad.set_inverted(true));
    QVERIFY(!pad.set_inverted(true));
    QCOMPARE(recorder.names(), QStringList({"invertedChanged"}));

    QMouseEvent down(QEvent::MouseButtonPress, QPoint(10, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPoint(90, 50), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pad, &down);
    QCoreApplication::sendEvent(&pad, &up);

    for (bool inverted : {true, false}) {
        pad.set_inverted(inverted);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        pad.paint(&painter);
        painter.end();
        QCOMPARE(image.pixelColor(50, 50), inverted ? QColor(Qt::white) : QColor(Qt::black));
        QCOMPARE(image.pixelColor(50, 40).alpha(), 0);
    }
}

QTEST_MAIN(TestDrawableArea)
#include "tst_drawablearea.moc"
