#include "launcher/executableinstaller.h"

#include "core/fileutils.h"
#include "core/platform.h"

#include <QFile>
#include <QSaveFile>
#include <QSysInfo>
#include <QtEndian>

#include <optional>

namespace Ombrel {

namespace ProgramImageDetail {

// The unsigned number at `offset`; nothing where the bytes end before it.
template <typename T>
std::optional<T> numberAt(const QByteArray &bytes, qint64 offset, QSysInfo::Endian order)
{
    if (offset < 0 || offset > bytes.size() - qint64(sizeof(T)))
        return std::nullopt;
    const void *at = bytes.constData() + offset;
    return order == QSysInfo::BigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
}

bool isElfFor(const Desk &desk, const QByteArray &bytes)
{
    // The processor's own class and byte order; the header of that class whole. The system
    // starts only an executable or a position-independent one whose program headers it can read:
    // of their class's size, at least one, at most 64 KiB of them, all within the file.
    const char elfClass = desk.wide ? 2 : 1;
    const char byteOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 2;
    const qint64 headerBytes = desk.wide ? 64 : 52;
    constexpr quint16 executable = 2;
    constexpr quint16 positionIndependent = 3;
    if (desk.elfMachine == 0 || bytes.size() < headerBytes || !bytes.startsWith("\x7f" "ELF") || bytes.at(4) != elfClass
        || bytes.at(5) != byteOrder || numberAt<quint16>(bytes, 18, QSysInfo::ByteOrder) != desk.elfMachine)
        return false;
    const quint16 type = *numberAt<quint16>(bytes, 16, QSysInfo::ByteOrder);
    const quint64 programHeaders = desk.wide ? *numberAt<quint64>(bytes, 32, QSysInfo::ByteOrder)
                                             : *numberAt<quint32>(bytes, 28, QSysInfo::ByteOrder);
    const quint16 entryBytes = *numberAt<quint16>(bytes, desk.wide ? 54 : 42, QSysInfo::ByteOrder);
    const quint16 entries = *numberAt<quint16>(bytes, desk.wide ? 56 : 44, QSysInfo::ByteOrder);
    constexpr quint64 maxTableBytes = 65536;
    const quint64 tableBytes = quint64(entries) * entryBytes;
    return (type == executable || type == positionIndependent) && entryBytes == (desk.wide ? 56 : 32) && entries > 0
        && tableBytes <= maxTableBytes && programHeaders <= quint64(bytes.size())
        && tableBytes <= quint64(bytes.size()) - programHeaders;
}

bool isPeFor(const Desk &desk, const QByteArray &bytes)
{
    // The DOS header's last field points at the signature, which the COFF header follows.
    constexpr qint64 signatureField = 0x3c;
    constexpr qint64 coffHeaderBytes = 20;
    const std::optional<quint32> signature = numberAt<quint32>(bytes, signatureField, QSysInfo::LittleEndian);
    return desk.peMachine != 0 && bytes.startsWith("MZ") && signature
        && qint64(*signature) + 4 + coffHeaderBytes <= bytes.size()
        && bytes.mid(int(*signature), 4) == QByteArray("PE\0\0", 4)
        && numberAt<quint16>(bytes, qint64(*signature) + 4, QSysInfo::LittleEndian) == desk.peMachine;
}

bool isThinMachOFor(const Desk &desk, const QByteArray &bytes)
{
    // A Mach-O is written in its processor's byte order.
    const quint32 magic = desk.wide ? 0xfeedfacf : 0xfeedface;
    const qint64 headerBytes = desk.wide ? 32 : 28;
    return desk.machOCpuType != 0 && bytes.size() >= headerBytes
        && numberAt<quint32>(bytes, 0, QSysInfo::ByteOrder) == magic
        && numberAt<quint32>(bytes, 4, QSysInfo::ByteOrder) == desk.machOCpuType;
}

bool isUniversalMachOFor(const Desk &desk, const QByteArray &bytes)
{
    // Big-endian whatever the processors: a count, then one record per slice (cputype, subtype,
    // offset, size, alignment). The count is held to the records the bytes have room for.
    constexpr quint32 fatMagic = 0xcafebabe;
    constexpr qint64 headerBytes = 8;
    constexpr qint64 recordBytes = 20;
    const std::optional<quint32> count = numberAt<quint32>(bytes, 4, QSysInfo::BigEndian);
    if (numberAt<quint32>(bytes, 0, QSysInfo::BigEndian) != fatMagic || !count
        || qint64(*count) > (bytes.size() - headerBytes) / recordBytes)
        return false;
    for (qint64 record = headerBytes; record < headerBytes + *count * recordBytes; record += recordBytes) {
        if (numberAt<quint32>(bytes, record, QSysInfo::BigEndian) != desk.machOCpuType)
            continue;
        const qint64 offset = *numberAt<quint32>(bytes, record + 8, QSysInfo::BigEndian);
        const qint64 size = *numberAt<quint32>(bytes, record + 12, QSysInfo::BigEndian);
        if (offset + size <= bytes.size()
            && isThinMachOFor(desk, QByteArray::fromRawData(bytes.constData() + offset, int(size))))
            return true;
    }
    return false;
}

bool isScript(const QByteArray &bytes)
{
    // The system takes the interpreter's path, which must be absolute, up to the line's end: a
    // script saved with Windows line ends names an interpreter ending in a carriage return (or
    // an argument holding one), which does not exist.
    if (!bytes.startsWith("#!"))
        return false;
    const int lineEnd = bytes.indexOf('\n');
    const QByteArray line = bytes.mid(2, lineEnd < 0 ? -1 : lineEnd - 2);
    int interpreter = 0;
    while (interpreter < line.size() && (line.at(interpreter) == ' ' || line.at(interpreter) == '\t'))
        ++interpreter;
    return interpreter < line.size() && line.at(interpreter) == '/' && !line.contains('\r');
}

// A processor as the update request names it, and as each image format does.
struct Processor {
    Architecture::Type architecture;
    bool wide;
    quint16 elfMachine;
    quint16 peMachine;
    quint32 machOCpuType;
};

constexpr Processor processors[] = {
    {Architecture::X86_64, true, 62, 0x8664, 0x01000007},
    {Architecture::X86_32, false, 3, 0x014c, 7},
    {Architecture::ARM_64, true, 183, 0xaa64, 0x0100000c},
    {Architecture::ARM_32, false, 40, 0x01c4, 12},
};

Desk thisDesk()
{
    Desk desk;
#if defined(Q_OS_WIN)
    desk.system = Desk::Windows;
#elif defined(Q_OS_DARWIN)
    desk.system = Desk::Apple;
#endif
    // The processor the update request names, so that the build the registry answers with is
    // the one taken: a 32-bit launcher on a 64-bit Windows asks for, and takes, a 64-bit build.
    desk.wide = QT_POINTER_SIZE == 8;
    for (const Processor &processor : processors) {
        if (processor.architecture == currentArchitecture()) {
            desk.wide = processor.wide;
            desk.elfMachine = processor.elfMachine;
            desk.peMachine = processor.peMachine;
            desk.machOCpuType = processor.machOCpuType;
            break;
        }
    }
    return desk;
}

} // namespace ProgramImageDetail

const Desk &Desk::current()
{
    static const Desk desk = ProgramImageDetail::thisDesk();
    return desk;
}

bool isProgramFor(const Desk &desk, const QByteArray &bytes)
{
    using namespace ProgramImageDetail;
    switch (desk.system) {
    case Desk::Windows:
        return isPeFor(desk, bytes);
    case Desk::Apple:
        return isThinMachOFor(desk, bytes) || isUniversalMachOFor(desk, bytes) || isScript(bytes);
    case Desk::Unix:
        break;
    }
    return isElfFor(desk, bytes) || isScript(bytes);
}

ExecutableInstall ExecutableInstall::write(const QString &path, const QByteArray &bytes)
{
    ExecutableInstall result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.status = OpenFailed;
        result.error = file.errorString();
        return result;
    }
    // A short write (a full disk, a size limit) is no error to the file object, and the last
    // bytes wait in its buffer until the commit, which would not say that a full disk refused
    // them: the size on disk is what keeps the old program.
    file.write(bytes);
    if (!commitComplete(file, bytes.size(), &result.error)) {
        result.status = file.error() == QFileDevice::RenameError ? RenameFailed : WriteFailed;
        return result;
    }
    QFile::setPermissions(path, executablePermissions);
    return result;
}

} // namespace Ombrel
