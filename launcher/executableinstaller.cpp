#include "launcher/executableinstaller.h"

#include "core/fileutils.h"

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
    // The processor's own class and byte order; the header of that class whole.
    const char elfClass = desk.wide ? 2 : 1;
    const char byteOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 2;
    const qint64 headerBytes = desk.wide ? 64 : 52;
    return desk.elfMachine != 0 && bytes.size() >= headerBytes && bytes.startsWith("\x7f" "ELF") && bytes.at(4) == elfClass
        && bytes.at(5) == byteOrder && numberAt<quint16>(bytes, 18, QSysInfo::ByteOrder) == desk.elfMachine;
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
    // The system takes the interpreter's path up to the line's end: a script saved with Windows
    // line ends names an interpreter ending in a carriage return, which does not exist.
    if (!bytes.startsWith("#!"))
        return false;
    const int lineEnd = bytes.indexOf('\n');
    return !(lineEnd < 0 ? bytes : bytes.left(lineEnd)).endsWith('\r');
}

// A processor as QSysInfo::buildCpuArchitecture() names it, and as each image format does.
struct Processor {
    const char *name;
    quint16 elfMachine;
    quint16 peMachine;
    quint32 machOCpuType;
};

constexpr Processor processors[] = {
    {"x86_64", 62, 0x8664, 0x01000007},
    {"i386", 3, 0x014c, 7},
    {"arm64", 183, 0xaa64, 0x0100000c},
    {"arm", 40, 0x01c4, 12},
};

Desk thisDesk()
{
    Desk desk;
#if defined(Q_OS_WIN)
    desk.system = Desk::Windows;
#elif defined(Q_OS_DARWIN)
    desk.system = Desk::Apple;
#endif
    desk.wide = QT_POINTER_SIZE == 8;
    const QString name = QSysInfo::buildCpuArchitecture();
    for (const Processor &processor : processors) {
        if (name == QLatin1String(processor.name)) {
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
