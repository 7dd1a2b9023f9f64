// libFuzzer entry for the reading of picture headers: every input is read as a JPEG's markers, as
// a GIF's screen and frames and as SVG text (AddressSanitizer checks that no read leaves the
// bytes), and what they find is compared with the decoders' own reading of the same bytes:
// - a frame size that libjpeg reads (it reads up to the first scan) is the one the walk found,
//   with a scan;
// - the scans libjpeg consumes (every one up to the end of the picture, as a progressive decoder
//   does) are never more than the walk counted, unless the walk stopped at a reserved marker: a
//   scan hidden from the walk would let the picture rule count less work than the decoder does;
// - a GIF the rule passes is one whose frames Qt's own size scan finds as the walk counted them
//   (their number, the size its reader answers), and whose decoder, where its frames are few
//   and small enough to decode here, shows those frames and no other, each announced at the
//   size the walk counted for it: a frame hidden from the walk would be one it never bounded;
// - a GIF small enough to decode here decodes at the screen its header gives, and any picture
//   small enough (512 × 512 or less as stored) that the rule passes decodes within the size it
//   counted, an SVG drawn at the largest size a view draws it (up to 2000 × 2000);
// - the rule itself takes a bounded time a byte on every input, passed or refused: what costs
//   seconds at 20 MiB shows at 1 MiB as time a MiB;
// - what the rule passes and this target decodes takes at most a second of this thread's time,
//   a raster no more a MiB of its bytes than a real picture does, and the rule and the readers
//   together write at most a few log lines for it: a reader that warns once per chunk or
//   attribute the rule let through would flood every opening.
// A difference would let the picture rule count less than the decoder allocates, walks or writes.
// Memory shows in the bounds scripts/fuzz.sh gives libFuzzer.

#include "core/picturecost.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

using namespace Ombrel;

namespace {

// More than a reader's odd warning about a damaged picture, far less than a flood.
constexpr int maxLogLines = 10;
constexpr double maxDecodeSeconds = 1.0;
// The rule's walk: at most 50 ms a MiB of the worst streams in the standard build
// (bench_picturecost), four to seven times that instrumented here; a floor for what any input
// costs (the reader's size, a few allocations), milliseconds, kept far above a loaded machine's
// slowdown of them and far below the seconds the faults it catches took.
constexpr double ruleSecondsPerMiB = 0.5;
constexpr double ruleFloorSeconds = 0.2;
// A raster of at most 512 × 512 decodes in milliseconds whatever its bytes; an SVG's drawing has
// its own bound, whatever its bytes, and is judged by the second alone.
constexpr double decodeSecondsPerMiB = 0.25;
constexpr double decodeFloorSeconds = 0.2;
// The frames of a GIF decoded here, each of its screen: a few milliseconds.
constexpr qint64 maxDecodedGifPixels = qint64(1) << 22;
// The largest an SVG is drawn here: the cover of the largest view.
constexpr qint64 maxDrawnSvgPixels = qint64(SvgDocument::largestView) * SvgDocument::largestView;

int logLines = 0;

// Counts what the rule and the readers write, and keeps it off the fuzzer's own output.
void countLine(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++logLines;
}

// This thread's processor time: another process on the machine does not make a decode slow.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

[[noreturn]] void differ(const char *what, const QSize &read, const QSize &decoder)
{
    std::fprintf(stderr, "%s: the header reads %dx%d, the decoder %dx%d\n", what, read.width(), read.height(), decoder.width(),
                 decoder.height());
    std::abort();
}

struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void jpegWarned(j_common_ptr, int)
{
}

// The start-of-scan markers libjpeg reads from `bytes` when it takes in the whole picture (as a
// progressive decoder does before its output), up to the end of the picture or an error.
int scansDecoded(const QByteArray &bytes)
{
    // On the heap: libjpeg changes it between setjmp and longjmp.
    const auto info = std::make_unique<jpeg_decompress_struct>();
    JpegError error;
    info->err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    error.manager.emit_message = jpegWarned;
    jpeg_create_decompress(info.get());
    info->mem->max_memory_to_use = 64L << 20;
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(info.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
        if (jpeg_read_header(info.get(), TRUE) == JPEG_HEADER_OK)
            jpeg_read_coefficients(info.get());
    }
    const int scans = info->input_scan_number;
    jpeg_destroy_decompress(info.get());
    return scans;
}

// The frames of a GIF the rule passed, as Qt's reader finds and decodes them, against the walk's.
// The rule refuses a GIF whose frames Qt's scan counts otherwise, or whose first it sizes
// otherwise: those two checks fail only where that refusal is lost. Decoding the frames checks the
// walk past what the scan tells before any pixel: the size the reader announces for each frame
// once the frames before it are decoded, and that no frame more comes.
void compareGifFrames(const QByteArray &bytes)
{
    const GifFrames walked = GifFrames::read(bytes);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "gif");
    if (reader.imageCount() != walked.frames()) {
        std::fprintf(stderr, "GIF frames: the walk counts %d, Qt's scan finds %d\n", walked.frames(), reader.imageCount());
        std::abort();
    }
    if (reader.size() != walked.announced())
        differ("GIF first frame", walked.announced(), reader.size());
    if (qint64(walked.screen.width()) * walked.screen.height() * walked.frames() > maxDecodedGifPixels)
        return;
    for (int frame = 0;; ++frame) {
        const QSize announced = reader.size();
        const QImage image = reader.read();
        if (image.isNull())
            return;
        if (frame >= walked.frames()) {
            std::fprintf(stderr, "GIF frames: the walk counts %d, Qt's decoder shows more\n", walked.frames());
            std::abort();
        }
        if (announced != walked.sizes.at(frame))
            differ("GIF frame", walked.sizes.at(frame), announced);
    }
}

double mebibytes(const QByteArray &bytes)
{
    return double(bytes.size()) / (1024 * 1024);
}

// The thread time of `work`; one measured slow is measured again, twice at most, the least kept:
// the sanitizer's allocator now and then recycles its quarantine in the thread that frees, and a
// busy machine slows a thread's own time too (shared caches, a core's clock), which a single
// measure would take for the work itself.
template <typename Work>
double measured(Work work, double allowed)
{
    double seconds = -1;
    for (int round = 0; round < 3 && (seconds < 0 || seconds > allowed); ++round) {
        const double start = threadSeconds();
        work();
        const double taken = threadSeconds() - start;
        seconds = seconds < 0 ? taken : std::min(seconds, taken);
    }
    return seconds;
}

// `bytes` decoded as a view does, at `size` when one is given.
QImage decoded(const QByteArray &bytes, const QSize &size)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    if (!PictureCost::read(reader, bytes).refusal().isEmpty())
        return QImage();
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The image plugins are found through the application's library paths.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(&countLine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const JpegMarkers markers = JpegMarkers::read(bytes);
    const QSize screen = gifScreen(bytes);
    PictureCost cost;
    const double ruleAllowed = ruleFloorSeconds + ruleSecondsPerMiB * mebibytes(bytes);
    const double ruleSeconds = measured([&]() { cost = PictureCost::of(bytes); }, ruleAllowed);
    if (ruleSeconds > ruleAllowed) {
        std::fprintf(stderr, "the rule took %.3f s for %d bytes (%.3f s a MiB), at most %.3f s\n", ruleSeconds, bytes.size(),
                     ruleSeconds / std::max(mebibytes(bytes), 1e-6), ruleAllowed);
        std::abort();
    }
    const bool small = cost.pixels >= 0 && cost.pixels <= 512 * 512;
    // An SVG is counted at the largest size a view draws it, and decoded at it below.
    const bool smallAsStored = !cost.stored.isEmpty() && qint64(cost.stored.width()) * cost.stored.height() <= 512 * 512;
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    if (bytes.startsWith("\xff\xd8")) {
        QImageReader reader(&device, "jpeg");
        const QSize read = reader.size();
        if (read.isValid() && (read != markers.size || markers.scans < 1))
            differ("JPEG frame", markers.size, read);
        if (markers.reservedMarker == 0 && small) {
            const int scans = scansDecoded(bytes);
            if (scans > markers.scans) {
                std::fprintf(stderr, "JPEG scans: the walk counts %d, libjpeg reads %d\n", markers.scans, scans);
                std::abort();
            }
        }
    } else if (!screen.isEmpty() && qint64(screen.width()) * screen.height() <= 256 * 256) {
        QImageReader reader(&device, "gif");
        const QImage image = reader.read();
        if (!image.isNull() && image.size() != screen)
            differ("GIF screen", screen, image.size());
    }
    if (cost.format == "gif" && cost.refusal().isEmpty())
        compareGifFrames(bytes);
    // What the rule passes decodes within what it counted, quickly and quietly.
    if (smallAsStored && cost.refusal().isEmpty()) {
        const QSize drawn = cost.format == "svg" ? SvgDocument::read(bytes).drawn : QSize();
        const bool drawnLarger = !drawn.isEmpty() && qint64(drawn.width()) * drawn.height() <= maxDrawnSvgPixels;
        QImage image;
        const double allowed = cost.format == "svg" ? maxDecodeSeconds
                                                    : std::min(maxDecodeSeconds, decodeFloorSeconds + decodeSecondsPerMiB * mebibytes(bytes));
        logLines = 0;
        int lines = -1;
        const double seconds = measured(
            [&]() {
                image = decoded(bytes, drawnLarger ? drawn : QSize());
                if (lines < 0)
                    lines = logLines;
            },
            allowed);
        // Read upright, as every place reads it: a photo turned a quarter has its sides swapped.
        const QSize within = drawnLarger ? drawn : cost.upright(cost.stored);
        if (image.width() > within.width() || image.height() > within.height())
            differ(cost.format.constData(), within, image.size());
        if (seconds > allowed || lines > maxLogLines) {
            std::fprintf(stderr, "%s of %dx%d passed: read and decoded in %.2f s with %d log lines\n", cost.format.constData(),
                         cost.stored.width(), cost.stored.height(), seconds, lines);
            std::abort();
        }
    }
    return 0;
}
