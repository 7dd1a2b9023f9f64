// Preparing a phone photo for upload as the upload helper does it on the GUI thread: decode a
// 4000 × 3000 JPEG, scale it smoothly into the 3000 × 3000 box, encode it as JPEG at quality 85.
// Each figure is the best and the median of several rounds, with the three stages apart.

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
QByteArray makePhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(7);
    for (int i = 0; i < 4000; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(4000), random.bounded(3000)), random.bounded(60) + 5, random.bounded(60) + 5);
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

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QByteArray photo = makePhoto();
    std::printf("input: 4000x3000 JPEG, %d bytes\n", photo.size());
    const int rounds = 7;
    std::vector<double> decode, scale, encode, total;
    int outputSize = 0;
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
        outputSize = FileUploadHelper::prepareImage(photo).size();
        total.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("decode  best %7.1f ms  median %7.1f ms\n", *std::min_element(decode.begin(), decode.end()), median(decode));
    std::printf("scale   best %7.1f ms  median %7.1f ms\n", *std::min_element(scale.begin(), scale.end()), median(scale));
    std::printf("encode  best %7.1f ms  median %7.1f ms\n", *std::min_element(encode.begin(), encode.end()), median(encode));
    std::printf("prepareImage (all three) best %7.1f ms  median %7.1f ms, output %d bytes (3000x2250)\n",
                *std::min_element(total.begin(), total.end()), median(total), outputSize);
    return 0;
}
