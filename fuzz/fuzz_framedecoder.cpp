// libFuzzer entry for the frame decoder: every input is read once as a whole message (scrambled,
// compressed body) and once as an uncompressed body. A body that decodes must encode back to a
// body that decodes to the same frame.

#include "client/framecodec.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The decoder's error lines would drown the fuzzer's own output and slow it down.
    qInstallMessageHandler(&silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 16 * 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    Ombrel::Frame frame;
    Ombrel::FrameCodec::decodeMessage(bytes, &frame);

    if (Ombrel::FrameCodec::decodeBody(bytes, &frame)) {
        Ombrel::Frame again;
        if (!Ombrel::FrameCodec::decodeBody(Ombrel::FrameCodec::encodeBody(frame), &again) || again != frame)
            std::abort();
    }
    return 0;
}
