/*
 * Tests the rounded-rectangle item and its materials by calling the scene-graph hook directly and
 * reading back the vertices it produces. ProbedRoundedRectangle exposes updatePaintNode through
 * build() and counts every call, and the small helpers unwrap geometry nodes and read Point2D
 * vertices. The checks fix the outline rules: NaN, infinite or negative values mean unset, each
 * corner contributes round(radius) + 1 points capped at 4096, the foreground becomes a ring strip
 * of outer and inner pairs closed on its first pair, and the background becomes a fill inset by
 * the borders. A flat fill is a geometry node, while a gradient fill is a clip node holding a
 * coloured strip. The last tests use a real window to check that material changes schedule new
 * frames and that a deleted material is forgotten.
 */
#include "qml/roundedrectangle.h"

#include "support/signalrecorder.h"

#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGNode>
#include <QSGVertexColorMaterial>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Reaches the scene-graph hook without a window, and counts the frames that rebuilt the nodes.
class ProbedRoundedRectangle : public QQuickRoundedRectangleItem
{
public:
    using QQuickRoundedRectangleItem::QQuickRoundedRectangleItem;

    // Passes no old node, so each call builds a fresh tree that the caller owns; the call also
    // goes through the counting override below.
    std::unique_ptr<QSGNode> build() { return std::unique_ptr<QSGNode>(updatePaintNode(nullptr, nullptr)); }
    // Runs the completion step that the QML engine would otherwise run after creating the item.
    void complete() { componentComplete(); }

    // Counts every updatePaintNode call, whether it comes from build() or from a window's render
    // pass.
    int rebuilds = 0;

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override
    {
        ++rebuilds;
        return QQuickRoundedRectangleItem::updatePaintNode(oldNode, data);
    }
};

// Returns null for a null node or for any node that is not a plain geometry node, such as the clip
// node of a gradient fill.
QSGGeometryNode *geometryNode(QSGNode *node)
{
    return node && node->type() == QSGNode::GeometryNodeType ? static_cast<QSGGeometryNode *>(node) : nullptr;
}

// Reads the vertices as Point2D, so it only suits geometries with that layout; coloured strips are
// read with vertexDataAsColoredPoint2D instead.
QVector<QPointF> points(const QSGGeometry *geometry)
{
    QVector<QPointF> result;
    const QSGGeometry::Point2D *vertices = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < geometry->vertexCount(); ++i)
        result.append(QPointF(vertices[i].x, vertices[i].y));
    return result;
}

bool allFinite(const QSGGeometry *geometry)
{
    for (const QPointF &p : points(geometry))
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

using PointList = QVector<QPointF>;
using DoubleMap = QMap<QString, double>;

} // namespace

// Registered so that a QMap<QString, double> can be a test data column.
Q_DECLARE_METATYPE(DoubleMap)

class TestRoundedRectangle : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreUnset();
    void settersFollowTheWriteRule();
    void cornerArc();
    void outlineSizes_data();
    void outlineSizes();
    void squareOutlines();
    void bordersInsetTheFill();
    void nodeTree_data();
    void nodeTree();
    void gradientStrip_data();
    void gradientStrip();
    void gradientStopsAreRead();
    void materialsAnnounceChanges();
    void repaintsFollowMaterials();
    void materialDestroyedBeforeTheItem();
};

// Every border and radius property starts as NaN, the value the outline code reads as unset, and
// neither material is set.
void TestRoundedRectangle::defaultsAreUnset()
{
    QQuickRoundedRectangleItem item;
    for (const char *name : {"border", "topBorder", "leftBorder", "rightBorder", "bottomBorder", "radius",
                             "topLeftRadius", "topRightRadius", "bottomLeftRadius", "bottomRightRadius"})
        QVERIFY2(qIsNaN(item.property(name).toDouble()), name);
    QVERIFY(!item.background());
    QVERIFY(!item.foreground());
    QVERIFY(item.flags() & QQuickItem::ItemHasContents);
}

// Unlike an equality test, NaN over NaN reports a change here; writing the same material pointer
// again is refused, and clearing it to null is a change.
void TestRoundedRectangle::settersFollowTheWriteRule()
{
    QQuickRoundedRectangleItem item;
    QQmlFlatColorMaterial material;
    SignalRecorder recorder;
    recorder.watch(&item, "radiusChanged");
    recorder.watch(&item, "foregroundChanged");
    QVERIFY(item.set_radius(qQNaN())); // NaN over NaN still counts as a change
    QVERIFY(item.set_radius(8));
    QVERIFY(!item.set_radius(8));
    QVERIFY(item.set_foreground(&material));
    QVERIFY(!item.set_foreground(&material));
    QVERIFY(item.set_foreground(nullptr));
    QCOMPARE(recorder.names(), QStringList({"radiusChanged", "radiusChanged", "foregroundChanged", "foregroundChanged"}));
}

void TestRoundedRectangle::cornerArc()
{
    PointList outer;
    PointList inner;
    // Trace: centre (8, 8), radius 8, from 180 to 270 degrees with y pointing down, so the outer
    // arc runs from (0, 8) to (8, 0). The next two values inset the inner curve by 2 across and 3
    // down, giving (2, 8) and (8, 3). Radius 8 gives eight steps, so each curve has nine points.
    appendCornerArc(8, 8, 8, 2, 3, 180, 270, outer, inner);
    QCOMPARE(outer.size(), 9);
    QCOMPARE(inner.size(), 9);
    QCOMPARE(outer.first(), QPointF(0, 8));
    QVERIFY(qFuzzyCompare(outer.last().x(), 8.0) && qAbs(outer.last().y()) < 1e-12);
    QCOMPARE(inner.first(), QPointF(2, 8));
    QVERIFY(qFuzzyCompare(inner.last().x(), 8.0) && qFuzzyCompare(inner.last().y(), 3.0));
    // 11.25 degree steps.
    QVERIFY(qFuzzyCompare(outer.at(1).x(), 8 - 8 * std::cos(11.25 * M_PI / 180)));

    // A border wider than the radius bends the inner curve the other way without clamping.
    outer.clear();
    inner.clear();
    // Radius 2 with insets of 5: the inner curve starts at 2 − (2 − 5) = 5, on the far side of the
    // centre, and two steps give three points.
    appendCornerArc(2, 2, 2, 5, 5, 180, 270, outer, inner);
    QCOMPARE(outer.size(), 3);
    QCOMPARE(inner.first(), QPointF(5, 2));

    // Below half a pixel there is one point and no 0 / 0 step.
    outer.clear();
    inner.clear();
    appendCornerArc(0.3, 0.3, 0.3, 1, 1, 180, 270, outer, inner);
    QCOMPARE(outer.size(), 1);
    QVERIFY(std::isfinite(outer.first().x()) && std::isfinite(outer.first().y()));
    QVERIFY(std::isfinite(inner.first().x()) && std::isfinite(inner.first().y()));
}

// The ring has two vertices per outline point plus the first pair again to close the strip, and
// the fill has one vertex per point. With radius 8 each corner gives nine points: 4 × 9 = 36 for
// the fill and 2 × 36 + 2 = 74 for the ring. A top-left radius of 0 drops that corner to one point
// (28 and 58), while −1 or NaN falls back to the shared radius.
void TestRoundedRectangle::outlineSizes_data()
{
    QTest::addColumn<DoubleMap>("values");
    QTest::addColumn<int>("ringVertices");
    QTest::addColumn<int>("fillVertices");

    QTest::newRow("all unset") << DoubleMap{} << 10 << 4;
    QTest::newRow("radius 8") << DoubleMap{{"radius", 8}} << 74 << 36;
    QTest::newRow("radius 8, top-left 0") << DoubleMap{{"radius", 8}, {"topLeftRadius", 0}} << 58 << 28;
    QTest::newRow("radius 8, top-left -1") << DoubleMap{{"radius", 8}, {"topLeftRadius", -1}} << 74 << 36;
    QTest::newRow("radius 8, top-left NaN") << DoubleMap{{"radius", 8}, {"topLeftRadius", qQNaN()}} << 74 << 36;
    // The square bottom corners give one point each: 5 + 5 + 1 + 1 = 12.
    QTest::newRow("only top corners") << DoubleMap{{"topLeftRadius", 4}, {"topRightRadius", 4}} << 2 * (5 + 5 + 2) + 2 << 12;
    // 0.5 rounds up to one step, so two points per corner; 0.3 rounds down to a square.
    QTest::newRow("radius 0.5 rounds") << DoubleMap{{"radius", 0.5}} << 2 * 8 + 2 << 8;
    QTest::newRow("radius 0.3 square") << DoubleMap{{"radius", 0.3}} << 10 << 4;
    QTest::newRow("radius infinite unset") << DoubleMap{{"radius", qInf()}} << 10 << 4;
    QTest::newRow("border infinite unset") << DoubleMap{{"border", qInf()}} << 10 << 4;
    // A radius of 1e12 still yields only 4096 points per corner, the cap.
    QTest::newRow("radius huge capped") << DoubleMap{{"radius", 1e12}} << 2 * 4 * 4096 + 2 << 4 * 4096;
}

void TestRoundedRectangle::outlineSizes()
{
    QFETCH(DoubleMap, values);
    QFETCH(int, ringVertices);
    QFETCH(int, fillVertices);

    ProbedRoundedRectangle item;
    item.setSize(QSizeF(100, 50));
    QQmlFlatColorMaterial ring;
    QQmlFlatColorMaterial fill;
    item.set_foreground(&ring);
    item.set_background(&fill);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(item.setProperty(it.key().toLatin1(), it.value()));

    const auto root = item.build();
    // With both materials set, the ring comes first and the fill second.
    QCOMPARE(root->childCount(), 2);
    const QSGGeometry *ringGeometry = geometryNode(root->childAtIndex(0))->geometry();
    // A flat-colour fill is a plain geometry node, so it unwraps directly.
    const QSGGeometry *fillGeometry = geometryNode(root->childAtIndex(1))->geometry();
    QCOMPARE(ringGeometry->vertexCount(), ringVertices);
    QCOMPARE(fillGeometry->vertexCount(), fillVertices);
    QVERIFY(allFinite(ringGeometry));
    QVERIFY(allFinite(fillGeometry));
    // The ring closes on its first pair.
    const PointList ringPoints = points(ringGeometry);
    QCOMPARE(ringPoints.at(ringVertices - 2), ringPoints.at(0));
    QCOMPARE(ringPoints.at(ringVertices - 1), ringPoints.at(1));
}

// With nothing set the borders count as zero, so each outer and inner pair coincides, and the
// corners run clockwise on screen from the top-left.
void TestRoundedRectangle::squareOutlines()
{
    ProbedRoundedRectangle item;
    item.setSize(QSizeF(100, 50));
    QQmlFlatColorMaterial ring;
    QQmlFlatColorMaterial fill;
    item.set_foreground(&ring);
    item.set_background(&fill);
    const auto root = item.build();
    QCOMPARE(points(geometryNode(root->childAtIndex(0))->geometry()),
             PointList({{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 50}, {100, 50}, {0, 50}, {0, 50}, {0, 0}, {0, 0}}));
    QCOMPARE(points(geometryNode(root->childAtIndex(1))->geometry()), PointList({{0, 0}, {100, 0}, {100, 50}, {0, 50}}));

    // Radius 8: the outline starts on the left edge, 8 below the top.
    item.set_radius(8);
    const auto rounded = item.build();
    const PointList ringPoints = points(geometryNode(rounded->childAtIndex(0))->geometry());
    QCOMPARE(ringPoints.at(0), QPointF(0, 8));
    QCOMPARE(ringPoints.at(2 * 9), QPointF(92, 0)); // first point of the top-right corner
}

// Only a background is set, so the fill is the sole child. Per-side values override border: the
// unset top and right use 2, the explicit 0 keeps the fill on the bottom edge at y = 50, and the
// negative left falls back to 2.
void TestRoundedRectangle::bordersInsetTheFill()
{
    ProbedRoundedRectangle item;
    item.setSize(QSizeF(100, 50));
    QQmlFlatColorMaterial fill;
    item.set_background(&fill);
    item.set_border(2);
    item.set_bottomBorder(0);
    item.set_leftBorder(-3); // negative: falls back to border
    const auto root = item.build();
    QCOMPARE(points(geometryNode(root->childAtIndex(0))->geometry()), PointList({{2, 2}, {98, 2}, {98, 50}, {2, 50}}));
}

// The degenerate rows fix which children appear: a 0 × 0 item keeps only the ring when a border is
// set and has no child without one, while a 10 × 0 item with no border keeps both.
void TestRoundedRectangle::nodeTree_data()
{
    QTest::addColumn<bool>("withRing");
    QTest::addColumn<bool>("withFill");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("border");
    QTest::addColumn<QStringList>("children");

    QTest::newRow("both") << true << true << QSizeF(100, 50) << 1.0 << QStringList({"ring", "fill"});
    QTest::newRow("ring only") << true << false << QSizeF(100, 50) << 1.0 << QStringList({"ring"});
    QTest::newRow("fill only") << false << true << QSizeF(100, 50) << 1.0 << QStringList({"fill"});
    QTest::newRow("no material") << false << false << QSizeF(100, 50) << 1.0 << QStringList();
    QTest::newRow("zero size with border") << true << true << QSizeF(0, 0) << 1.0 << QStringList({"ring"});
    QTest::newRow("zero size no border") << true << true << QSizeF(0, 0) << qQNaN() << QStringList();
    QTest::newRow("zero height") << true << true << QSizeF(10, 0) << qQNaN() << QStringList({"ring", "fill"});
}

void TestRoundedRectangle::nodeTree()
{
    QFETCH(bool, withRing);
    QFETCH(bool, withFill);
    QFETCH(QSizeF, size);
    QFETCH(double, border);
    QFETCH(QStringList, children);

    ProbedRoundedRectangle item;
    item.setSize(size);
    item.set_border(border);
    QQmlFlatColorMaterial ring;
    ring.set_color(Qt::red);
    QQmlVerticalGradientMaterial fill;
    fill.set_gradientStops({QVariantMap{{"position", 0.0}, {"color", QColor(Qt::white)}},
                            QVariantMap{{"position", 1.0}, {"color", QColor(Qt::black)}}});
    if (withRing)
        item.set_foreground(&ring);
    if (withFill)
        item.set_background(&fill);

    const auto root = item.build();
    QCOMPARE(root->type(), QSGNode::BasicNodeType);
    QStringList kinds;
    for (int i = 0; i < root->childCount(); ++i) {
        QSGNode *child = root->childAtIndex(i);
        // Each child must own its geometry and material and be owned by the root, so deleting the
        // root frees the whole tree.
        const QSGNode::Flags owned = QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent;
        QCOMPARE(child->flags() & owned, owned);
        if (child->type() == QSGNode::GeometryNodeType) {
            auto *node = static_cast<QSGGeometryNode *>(child);
            kinds << "ring";
            // The ring is a non-indexed triangle strip of bare 2D points coloured by the flat
            // material.
            QCOMPARE(node->geometry()->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
            QCOMPARE(node->geometry()->attributeCount(), 1);
            QCOMPARE(node->geometry()->sizeOfVertex(), int(2 * sizeof(float)));
            QCOMPARE(node->geometry()->indexCount(), 0);
            auto *material = dynamic_cast<QSGFlatColorMaterial *>(node->material());
            QVERIFY(material);
            QCOMPARE(material->color(), QColor(Qt::red));
        } else {
            // A gradient fill clips a coloured strip to the outline; with no radius the clip
            // outline is the four-corner fan, and two stops give a four-vertex strip.
            QCOMPARE(child->type(), QSGNode::ClipNodeType);
            auto *clip = static_cast<QSGClipNode *>(child);
            kinds << "fill";
            QCOMPARE(clip->geometry()->drawingMode(), uint(QSGGeometry::DrawTriangleFan));
            QCOMPARE(clip->geometry()->vertexCount(), 4);
            QCOMPARE(clip->childCount(), 1);
            QSGGeometryNode *strip = geometryNode(clip->firstChild());
            QVERIFY(strip);
            QCOMPARE(strip->flags() & owned, owned);
            QVERIFY(dynamic_cast<QSGVertexColorMaterial *>(strip->material()));
            QCOMPARE(strip->geometry()->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
            QCOMPARE(strip->geometry()->vertexCount(), 4);
        }
    }
    QCOMPARE(kinds, children);
}

// Vertical stops map a position p to y = 20 + 50p, each stop giving a left and a right vertex;
// horizontal stops map to x = 10 + 100p, with a top and a bottom vertex. So 0.5 gives y = 45 or x
// = 60, 0.2 gives y = 30 or x = 30, and 0.8 gives y = 60 or x = 90. Stops are used in the given
// order, so a reversed list folds the strip back, and nothing is added before the first stop or
// after the last.
void TestRoundedRectangle::gradientStrip_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QVariantList>("stops");
    QTest::addColumn<PointList>("expected");

    const QVariantMap red{{"position", 0.0}, {"color", QColor(Qt::red)}};
    const QVariantMap green{{"position", 0.5}, {"color", QColor(Qt::green)}};
    const QVariantMap blue{{"position", 1.0}, {"color", QColor(Qt::blue)}};
    const QVariantMap at20{{"position", 0.2}, {"color", QColor(Qt::red)}};
    const QVariantMap at80{{"position", 0.8}, {"color", QColor(Qt::blue)}};
    // Bounds (10, 20, 100, 50).
    QTest::newRow("vertical 0/0.5/1") << true << QVariantList{red, green, blue}
                                      << PointList{{10, 20}, {110, 20}, {10, 45}, {110, 45}, {10, 70}, {110, 70}};
    QTest::newRow("vertical 0.2/0.8") << true << QVariantList{at20, at80}
                                      << PointList{{10, 30}, {110, 30}, {10, 60}, {110, 60}};
    QTest::newRow("horizontal 0/0.5/1") << false << QVariantList{red, green, blue}
                                        << PointList{{10, 20}, {10, 70}, {60, 20}, {60, 70}, {110, 20}, {110, 70}};
    QTest::newRow("horizontal 0.2/0.8") << false << QVariantList{at20, at80}
                                        << PointList{{30, 20}, {30, 70}, {90, 20}, {90, 70}};
    QTest::newRow("out of order folds back") << true << QVariantList{blue, red}
                                             << PointList{{10, 70}, {110, 70}, {10, 20}, {110, 20}};
    QTest::newRow("one stop") << true << QVariantList{green} << PointList{{10, 45}, {110, 45}};
    QTest::newRow("no stop") << true << QVariantList{} << PointList{};
}

void TestRoundedRectangle::gradientStrip()
{
    QFETCH(bool, vertical);
    QFETCH(QVariantList, stops);
    QFETCH(PointList, expected);

    std::unique_ptr<QQmlAbstractGradientMaterial> material;
    if (vertical)
        material.reset(new QQmlVerticalGradientMaterial);
    else
        material.reset(new QQmlHorizontalGradientMaterial);
    material->set_gradientStops(stops);

    // The shape's vertex count does not matter here; the clip node is expected to use this very
    // geometry object, as the pointer comparison below shows.
    auto *shape = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 3);
    std::unique_ptr<QSGNode> node(material->createNode(shape, QRectF(10, 20, 100, 50)));
    QCOMPARE(node->type(), QSGNode::ClipNodeType);
    QCOMPARE(static_cast<QSGClipNode *>(node.get())->geometry(), shape);
    QSGGeometryNode *strip = geometryNode(node->firstChild());
    QVERIFY(strip);
    const QSGGeometry *geometry = strip->geometry();
    // Two attributes: a position and an RGBA colour for each vertex.
    QCOMPARE(geometry->attributeCount(), 2);
    QCOMPARE(geometry->sizeOfVertex(), int(sizeof(QSGGeometry::ColoredPoint2D)));
    QCOMPARE(geometry->vertexCount(), expected.size());
    const QSGGeometry::ColoredPoint2D *vertices = geometry->vertexDataAsColoredPoint2D();
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(QPointF(vertices[i].x, vertices[i].y), expected.at(i));
        // Vertices come in pairs, so vertex i belongs to stop i / 2 and carries its colour.
        const QColor colour = stops.at(i / 2).toMap().value("color").value<QColor>();
        QCOMPARE(QColor(vertices[i].r, vertices[i].g, vertices[i].b, vertices[i].a), colour);
    }
}

// Stops missing a position or a colour are dropped, leaving three stops and six vertices, while a
// colour text that parses to nothing is kept. v[2] opens the second kept stop, at 0.75 × 100 = 75,
// and #8000ff00 reads as alpha 0x80 with full green.
void TestRoundedRectangle::gradientStopsAreRead()
{
    QQmlVerticalGradientMaterial material;
    material.set_gradientStops({
        QVariantMap{{"position", 0.0}, {"color", "red"}},
        QVariantMap{{"color", "blue"}},                       // no position: skipped
        QVariantMap{{"position", 0.5}},                       // no colour: skipped
        QVariantMap{{"position", 0.75}, {"color", "#8000ff00"}},
        QVariantMap{{"position", 1.0}, {"color", "not a colour"}},
    });
    auto *shape = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 3);
    std::unique_ptr<QSGNode> node(material.createNode(shape, QRectF(0, 0, 10, 100)));
    const QSGGeometry *geometry = geometryNode(node->firstChild())->geometry();
    QCOMPARE(geometry->vertexCount(), 6);
    const QSGGeometry::ColoredPoint2D *v = geometry->vertexDataAsColoredPoint2D();
    QCOMPARE(QColor(v[0].r, v[0].g, v[0].b, v[0].a), QColor(Qt::red));
    QCOMPARE(v[2].y, 75.0f);
    // Not premultiplied.
    QCOMPARE(QColor(v[2].r, v[2].g, v[2].b, v[2].a), QColor(0, 255, 0, 128));
    QCOMPARE(v[4].y, 100.0f);
    // A text that names no colour gives the invalid colour, whose components read opaque black.
    QCOMPARE(QColor(v[4].r, v[4].g, v[4].b, v[4].a), QColor(QColor().rgba()));
}

// A new flat material has an invalid colour. Rewriting an equal colour or the same stop list is
// refused and emits nothing, so each material records just one pair of signals.
void TestRoundedRectangle::materialsAnnounceChanges()
{
    QQmlFlatColorMaterial flat;
    QVERIFY(!flat.color().isValid());
    QQmlHorizontalGradientMaterial gradient;
    SignalRecorder recorder;
    recorder.watch(&flat, QStringLiteral("f."));
    recorder.watch(&gradient, QStringLiteral("g."));
    QVERIFY(flat.set_color(Qt::red));
    QVERIFY(!flat.set_color(QColor(255, 0, 0)));
    const QVariantList stops{QVariantMap{{"position", 0.0}, {"color", "red"}}};
    QVERIFY(gradient.set_gradientStops(stops));
    QVERIFY(!gradient.set_gradientStops(stops));
    // The material announces itself first: its constructor connected the property signal.
    QCOMPARE(recorder.names(), QStringList({"f.updated", "f.colorChanged", "g.updated", "g.gradientStopsChanged"}));
}

// Uses a real window, because here the render loop, not build(), must call updatePaintNode.
// settle() waits 50 ms so that frames already scheduled are counted before the next change, which
// must then cause at least one further rebuild.
void TestRoundedRectangle::repaintsFollowMaterials()
{
    QQuickWindow window;
    window.resize(120, 80);
    ProbedRoundedRectangle item(window.contentItem());
    item.setSize(QSizeF(100, 50));
    QQmlFlatColorMaterial first;
    QQmlFlatColorMaterial second;
    item.set_foreground(&first);
    item.complete();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(item.rebuilds > 0);

    auto settle = [&] {
        QTest::qWait(50);
        return item.rebuilds;
    };
    int rebuilds = settle();
    first.set_color(Qt::blue);
    QTRY_VERIFY(item.rebuilds > rebuilds);

    rebuilds = settle();
    item.set_foreground(&second);
    QTRY_VERIFY(item.rebuilds > rebuilds);

    // The replacing material is followed too; the replaced one no longer is.
    rebuilds = settle();
    second.set_color(Qt::green);
    QTRY_VERIFY(item.rebuilds > rebuilds);
    rebuilds = settle();
    first.set_color(Qt::yellow);
    // After a further 50 ms the count must not have moved: a change on the replaced material
    // schedules nothing.
    QCOMPARE(settle(), rebuilds);
}

// Deleting a material the item still uses must clear the item's background property, and the next
// build must add no fill node.
void TestRoundedRectangle::materialDestroyedBeforeTheItem()
{
    ProbedRoundedRectangle item;
    item.setSize(QSizeF(100, 50));
    auto *material = new QQmlFlatColorMaterial;
    item.set_background(material);
    item.complete();
    delete material;
    QVERIFY(!item.background());
    const auto root = item.build();
    QCOMPARE(root->childCount(), 0);
}

QTEST_MAIN(TestRoundedRectangle)
#include "tst_roundedrectangle.moc"
