// libFuzzer entry for the reading of picture headers: every input is read as a JPEG's markers and
// as a GIF's screen (AddressSanitizer checks that no read leaves the bytes), and what they find is
// compared with Qt's own reading of the same bytes: a frame size that libjpeg reads (it reads up to
// the first scan) is the one the walk found, with a scan; a GIF small enough to decode here decodes
// at the screen its header gives. A difference would let the picture rule count less than the
// decoder allocates.

#include "core/picturecost.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Ombrel;

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{
}

[[noreturn]] void differ(const char *what, const QSize &read, const QSize &decoder)
{
    std::fprintf(stderr, "%s: the header reads %dx%d, Qt %dx%d\n", what, read.width(), read.height(), decoder.width(),
                 decoder.height());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The image plugins are found through the application's library paths.
    static QCoreApplication application(*argc, *argv);
    // libjpeg's warnings would drown the fuzzer's own output and slow it down.
    qInstallMessageHandler(&silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const JpegMarkers markers = JpegMarkers::read(bytes);
    const QSize screen = gifScreen(bytes);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    if (bytes.startsWith("\xff\xd8")) {
        QImageReader reader(&device, "jpeg");
        const QSize read = reader.size();
        if (read.isValid() && (read != markers.size || markers.scans < 1))
            differ("JPEG frame", markers.size, read);
    } else if (!screen.isEmpty() && qint64(screen.width()) * screen.height() <= 256 * 256) {
        QImageReader reader(&device, "gif");
        const QImage image = reader.read();
        if (!image.isNull() && image.size() != screen)
            differ("GIF screen", screen, image.size());
    }
    // The whole rule: the format as Qt detects it, then the header of that format.
    PictureCost::of(bytes).refusal();
    return 0;
}
