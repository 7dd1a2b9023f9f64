/*
 * Exercises RingArc, an item drawn through QPainter that covers the part of a ring between an
 * inner and an outer radius and between two angles in degrees. Every geometric test sizes the item
 * to 100×100, so its centre is (50, 50), the same centre polar() uses. Hit testing is checked
 * through containsPoint, and drawing through render(), which paints into an image that starts
 * fully transparent. The setter test checks that a write reports and signals only a real change,
 * and the last test expects certain NaN or infinite properties to leave the image empty.
 */
#include "qml/ringarc.h"

#include "bench/benchtiming.h"
#include "support/signalrecorder.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <QtTest>

class TestRingArc : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void settersFollowTheWriteRule();
    void containsPoint_data();
    void containsPoint();
    void paint_data();
    void paint();
    void paintsNothingForUnusableValues_data();
    void paintsNothingForUnusableValues();

private:
    // Maps an angle and a distance from the centre (50, 50) to a point, with y growing downwards,
    // so angles turn clockwise on screen: polar(0, 20) is (70, 50) and polar(90, 20) is (50, 70),
    // below the centre.
    static QPointF polar(double degrees, double radius)
    {
        return QPointF(50 + radius * std::cos(qDegreesToRadians(degrees)), 50 + radius * std::sin(qDegreesToRadians(degrees)));
    }
    // Renders through the item's own paint() rather than through a window; the image is cleared to
    // transparent first, so any pixel with non-zero alpha was drawn by the arc.
    static QImage render(RingArc &arc)
    {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        arc.paint(&painter);
        return image;
    }
};

// Pins the defaults: a one-pixel disc over a full turn, with ItemHasContents set so the item is
// asked to paint at all.
void TestRingArc::defaults()
{
    RingArc arc;
    QCOMPARE(arc.background(), QColor(Qt::magenta));
    QCOMPARE(arc.radiusIn(), 0.0);
    QCOMPARE(arc.radiusOut(), 1.0);
    QCOMPARE(arc.angleBegin(), 0.0);
    QCOMPARE(arc.angleEnd(), 360.0);
    QVERIFY(arc.flags() & QQuickItem::ItemHasContents);
}

// A setter returns true and emits only when the stored value differs: 360 equals the default end
// and QColor(255, 0, 0) equals Qt::red, so both writes are refused silently. The setProperty call
// on radiusOut only shows that the property is writable by name; its signal is not watched.
void TestRingArc::settersFollowTheWriteRule()
{
    RingArc arc;
    SignalRecorder recorder;
    recorder.watch(&arc, "angleEndChanged");
    recorder.watch(&arc, "backgroundChanged");
    QVERIFY(!arc.set_angleEnd(360));
    QVERIFY(arc.set_angleEnd(90));
    QVERIFY(arc.set_angleEnd(qQNaN()));
    QVERIFY(arc.set_angleEnd(qQNaN())); // NaN never equals itself
    QVERIFY(arc.set_background(Qt::red));
    QVERIFY(!arc.set_background(QColor(255, 0, 0)));
    QVERIFY(arc.setProperty("radiusOut", 30.0));
    // Three angle signals (for 90, NaN and NaN) and one colour signal; the refused writes left no
    // trace.
    QCOMPARE(recorder.names(), QStringList({"angleEndChanged", "angleEndChanged", "angleEndChanged", "backgroundChanged"}));
    // The first signal carries the value just written, not the old one.
    QCOMPARE(recorder.arguments().at(0).at(0).toDouble(), 90.0);
}

// Radii are in pixels around (50, 50). The rows fix the boundary rules: a point exactly on the
// inner radius, on the outer radius or on the end angle is inside, as (60, 50) at distance 10,
// (90, 50) at 40 and (50, 70) at 90 degrees show, while (90.5, 50) and (59, 50) fall just outside.
void TestRingArc::containsPoint_data()
{
    QTest::addColumn<double>("radiusIn");
    QTest::addColumn<double>("radiusOut");
    QTest::addColumn<double>("angleBegin");
    QTest::addColumn<double>("angleEnd");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    QTest::newRow("defaults centre") << 0.0 << 1.0 << 0.0 << 360.0 << QPointF(50, 50) << true;
    QTest::newRow("defaults one pixel") << 0.0 << 1.0 << 0.0 << 360.0 << QPointF(51, 50) << true;
    QTest::newRow("defaults two pixels") << 0.0 << 1.0 << 0.0 << 360.0 << QPointF(52, 50) << false;
    QTest::newRow("0-90 below centre") << 10.0 << 40.0 << 0.0 << 90.0 << QPointF(50, 70) << true;
    QTest::newRow("0-90 above centre") << 10.0 << 40.0 << 0.0 << 90.0 << QPointF(50, 30) << false;
    QTest::newRow("0-90 on inner radius") << 10.0 << 40.0 << 0.0 << 90.0 << QPointF(60, 50) << true;
    QTest::newRow("0-90 on outer radius") << 10.0 << 40.0 << 0.0 << 90.0 << QPointF(90, 50) << true;
    QTest::newRow("0-90 past outer radius") << 10.0 << 40.0 << 0.0 << 90.0 << QPointF(90.5, 50) << false;
    QTest::newRow("0-90 in the hole") << 10.0 << 40.0 << 0.0 << 90.0 << QPointF(59, 50) << false;
    QTest::newRow("0-90 at 45") << 10.0 << 40.0 << 0.0 << 90.0 << polar(45, 20) << true;
    // These two rows and the 0.4–0.6 pair expect angles to be compared at whole degrees: 90.4
    // counts as 90 and is in, 90.6 counts as 91 and is out, and a 0.4–0.6 sector widens to 0–1,
    // taking in 1 degree but not 2.
    QTest::newRow("0-90 at 90.4 rounds in") << 10.0 << 40.0 << 0.0 << 90.0 << polar(90.4, 20) << true;
    QTest::newRow("0-90 at 90.6 rounds out") << 10.0 << 40.0 << 0.0 << 90.0 << polar(90.6, 20) << false;
    // A sector whose begin is not below its end holds nothing; the bounds are not swapped.
    QTest::newRow("empty sector") << 10.0 << 40.0 << 90.0 << 90.0 << QPointF(50, 70) << false;
    QTest::newRow("reversed sector") << 10.0 << 40.0 << 90.0 << 0.0 << polar(45, 20) << false;
    QTest::newRow("350-370 at 355") << 10.0 << 40.0 << 350.0 << 370.0 << polar(355, 20) << true;
    // The end is not wrapped: 370 does not stand for 10, so 5 degrees stays outside a 350–370
    // sector.
    QTest::newRow("350-370 at 5 never wraps") << 10.0 << 40.0 << 350.0 << 370.0 << polar(5, 20) << false;
    QTest::newRow("0.4-0.6 at 1") << 10.0 << 40.0 << 0.4 << 0.6 << polar(1, 20) << true;
    QTest::newRow("0.4-0.6 at 2") << 10.0 << 40.0 << 0.4 << 0.6 << polar(2, 20) << false;
    // NaN in an angle or a radius leaves the point outside, while an infinite end still takes in
    // the point at 45 degrees.
    QTest::newRow("NaN end") << 10.0 << 40.0 << 0.0 << qQNaN() << polar(45, 20) << false;
    QTest::newRow("NaN outer radius") << 10.0 << qQNaN() << 0.0 << 90.0 << polar(45, 20) << false;
    QTest::newRow("infinite end") << 10.0 << 40.0 << 0.0 << qInf() << polar(45, 20) << true;
}

void TestRingArc::containsPoint()
{
    QFETCH(double, radiusIn);
    QFETCH(double, radiusOut);
    QFETCH(double, angleBegin);
    QFETCH(double, angleEnd);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);

    RingArc arc;
    arc.setSize(QSizeF(100, 100));
    arc.set_radiusIn(radiusIn);
    arc.set_radiusOut(radiusOut);
    arc.set_angleBegin(angleBegin);
    arc.set_angleEnd(angleEnd);
    QCOMPARE(arc.containsPoint(point), inside);
}

// The radii are fixed at 10–40 in paint(), so radius 25 is mid-ring. (84, 50) sits at 0 degrees, a
// 10–10.4 span collapses to nothing at whole degrees, and ends of 1e12 or infinity, as well as a
// begin of minus infinity, must draw the full ring, checked at 200 degrees.
void TestRingArc::paint_data()
{
    QTest::addColumn<double>("angleBegin");
    QTest::addColumn<double>("angleEnd");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("painted");

    QTest::newRow("0-90 at 45") << 0.0 << 90.0 << polar(45, 25) << true;
    QTest::newRow("0-90 at 270") << 0.0 << 90.0 << polar(270, 25) << false;
    QTest::newRow("0-90 in the hole") << 0.0 << 90.0 << polar(45, 5) << false;
    QTest::newRow("0-90 outside") << 0.0 << 90.0 << polar(45, 45) << false;
    QTest::newRow("0.4-0.6 one degree") << 0.4 << 0.6 << QPointF(84, 50) << true;
    QTest::newRow("10-10.4 nothing") << 10.0 << 10.4 << polar(10, 30) << false;
    QTest::newRow("full ring") << 0.0 << 360.0 << polar(200, 25) << true;
    QTest::newRow("past a full turn") << 0.0 << 1e12 << polar(200, 25) << true;
    QTest::newRow("infinite end") << 0.0 << qInf() << polar(200, 25) << true;
    QTest::newRow("infinite begin") << -qInf() << 10.0 << polar(200, 25) << true;
}

void TestRingArc::paint()
{
    QFETCH(double, angleBegin);
    QFETCH(double, angleEnd);
    QFETCH(QPointF, point);
    QFETCH(bool, painted);

    RingArc arc;
    arc.setSize(QSizeF(100, 100));
    arc.set_background(Qt::red);
    arc.set_radiusIn(10);
    arc.set_radiusOut(40);
    arc.set_angleBegin(angleBegin);
    arc.set_angleEnd(angleEnd);
    QImage image;
    // The time this thread paints (the machine is shared).
    const qint64 ms = BenchTiming::threadElapsedMs([&] { image = render(arc); });
    // Spans such as 1e12 degrees or infinity must still be drawn within two seconds of thread
    // time; the failure message shows the measured milliseconds.
    QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
    // toPoint() rounds to the nearest pixel, so points built by polar() land on whole coordinates.
    const QColor pixel = image.pixelColor(point.toPoint());
    QCOMPARE(pixel.alpha() > 0, painted);
    // Edge pixels are antialiased and partly transparent, and their premultiplied colour is not
    // exactly red, so only fully opaque pixels are compared.
    if (painted && pixel.alpha() == 255)
        QCOMPARE(pixel, QColor(Qt::red));
}

// Each row breaks one property of an otherwise drawable 10–40 full ring; a begin of plus infinity
// lies past any end, unlike the minus-infinity begin that paint_data expects to draw.
void TestRingArc::paintsNothingForUnusableValues_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<double>("value");
    QTest::newRow("NaN begin") << "angleBegin" << qQNaN();
    QTest::newRow("NaN end") << "angleEnd" << qQNaN();
    QTest::newRow("infinite begin") << "angleBegin" << qInf();
    QTest::newRow("NaN inner radius") << "radiusIn" << qQNaN();
    QTest::newRow("infinite outer radius") << "radiusOut" << qInf();
}

void TestRingArc::paintsNothingForUnusableValues()
{
    QFETCH(QString, property);
    QFETCH(double, value);
    RingArc arc;
    arc.setSize(QSizeF(100, 100));
    arc.set_radiusIn(10);
    arc.set_radiusOut(40);
    // The name selects the property through the meta-object, and the double is converted to that
    // property's type.
    arc.setProperty(property.toLatin1(), value);
    const QImage image = render(arc);
    // All 10 000 pixels must keep zero alpha.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y).alpha(), 0);
}

QTEST_MAIN(TestRingArc)
#include "tst_ringarc.moc"
