// Preparing a phone photo for upload as the upload helper does it on the GUI thread: decode a
// JPEG, scale it smoothly into the 3000 × 3000 box, encode it as JPEG at quality 85. The three
// stages are timed apart (a full decode, as every picture once was) beside prepareImage itself,
// for the usual 4000 × 3000 photo and for an 8000 × 6000 one, which the helper decodes at a
// reduced size. Each figure is the best and the median of several rounds.

#include "client/fileuploadhelper.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Ombrel;

namespace {

// A photo-like picture: gradients and noise, so the JPEG has a realistic size.
QByteArray makePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(7);
    for (int i = 0; i < 4000; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), random.bounded(60) + 5, random.bounded(60) + 5);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double best(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

void measure(int width, int height)
{
    const QByteArray photo = makePhoto(width, height);
    std::printf("input: %dx%d JPEG, %d bytes\n", width, height, photo.size());
    const int rounds = 7;
    std::vector<double> decode, scale, encode, total;
    QSize outputSize;
    int outputBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        QBuffer source;
        source.setData(photo);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        const double t1 = clock.nsecsElapsed() / 1e6;
        const QImage scaled = image.scaled(3000, 3000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const double t2 = clock.nsecsElapsed() / 1e6;
        QByteArray out;
        QBuffer target(&out);
        target.open(QIODevice::WriteOnly);
        QImageWriter writer(&target, "JPG");
        writer.setQuality(85);
        writer.write(scaled);
        const double t3 = clock.nsecsElapsed() / 1e6;
        decode.push_back(t1);
        scale.push_back(t2 - t1);
        encode.push_back(t3 - t2);

        clock.restart();
        const QByteArray prepared = FileUploadHelper::prepareImage(photo);
        total.push_back(clock.nsecsElapsed() / 1e6);
        outputBytes = prepared.size();
        outputSize = QImage::fromData(prepared).size();
    }
    std::printf("  full decode  best %7.1f ms  median %7.1f ms\n", best(decode), median(decode));
    std::printf("  scale        best %7.1f ms  median %7.1f ms\n", best(scale), median(scale));
    std::printf("  encode       best %7.1f ms  median %7.1f ms\n", best(encode), median(encode));
    std::vector<double> stages;
    for (int i = 0; i < rounds; ++i)
        stages.push_back(decode[i] + scale[i] + encode[i]);
    std::printf("  three stages best %7.1f ms  median %7.1f ms\n", best(stages), median(stages));
    std::printf("  prepareImage best %7.1f ms  median %7.1f ms (%.2f of the stages), output %d bytes (%dx%d)\n", best(total),
                median(total), median(total) / median(stages), outputBytes, outputSize.width(), outputSize.height());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    measure(4000, 3000);
    measure(8000, 6000);
    return 0;
}
