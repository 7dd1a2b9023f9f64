/*
 * Builds the byte images of programs for tests: small ELF executables that the system loads but
 * cannot start, PE and Mach-O headers, and universal Mach-O files, each followed by inert filler
 * text. The ELF images copy the running test program's own class, byte order and machine from its
 * header, which is read once from /proc/self/exe. When that file cannot be read, the header is
 * empty, class and machine are 0, and the byte order byte falls back to 1.
 */
#include "support/programimages.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace ProgramImages {

namespace {

QByteArray inertBytes()
{
    // 29 bytes repeated 64 times: 1856 bytes of text after each header.
    return QByteArray("inert payload, not a program\n").repeated(64);
}

QByteArray ownElfHeader()
{
    // Read on first use only. 64 bytes hold the whole header of either class.
    static const QByteArray header = []() {
        QFile self(QStringLiteral("/proc/self/exe"));
        return self.open(QIODevice::ReadOnly) ? self.read(64) : QByteArray();
    }();
    return header;
}

bool isWide(int elfClass)
{
    return elfClass == 2;
}

} // namespace

int ownElfClass()
{
    const QByteArray header = ownElfHeader();
    // The class byte follows the four magic bytes.
    return header.size() > 4 ? header.at(4) : 0;
}

quint16 ownElfMachine()
{
    const QByteArray header = ownElfHeader();
    // The machine field is read in the host's byte order, which is the running program's own.
    return header.size() < 20 ? 0 : qFromUnaligned<quint16>(header.constData() + 18);
}

QByteArray elfFor(quint16 machine, int elfClass)
{
    // A position-independent executable of one program header, naming an interpreter that no
    // system has: the system reads it whole, then refuses to start it for want of its interpreter.
    const bool wide = isWide(elfClass);
    // A 64-bit image puts its one program header at 64 and the interpreter at 120; a 32-bit image
    // puts them at 52 and 84.
    const int headerBytes = wide ? 64 : 52;
    const int entryBytes = wide ? 56 : 32;
    const QByteArray interpreter("/nonexistent/inert-interpreter\0", 31);
    QByteArray image(headerBytes + entryBytes, '\0');
    char *at = image.data();
    std::memcpy(at, "\x7f" "ELF", 4);
    at[4] = char(elfClass);
    // The byte order is copied from the running program, since the fields below are written in the
    // host's order.
    at[5] = ownElfHeader().size() > 5 ? ownElfHeader().at(5) : 1;
    at[6] = 1; // version
    const auto put16 = [&](int offset, quint16 value) { qToUnaligned(value, at + offset); };
    const auto put32 = [&](int offset, quint32 value) { qToUnaligned(value, at + offset); };
    const auto put64 = [&](int offset, quint64 value) { qToUnaligned(value, at + offset); };
    put16(16, 3); // position-independent
    put16(18, machine);
    // Version 1; the entry point stays 0.
    put32(20, 1);
    const quint32 interpreterAt = quint32(headerBytes + entryBytes);
    // Program header type 3 names the interpreter segment.
    constexpr quint32 interpreterSegment = 3;
    if (wide) {
        // The offset of the program headers, then the header size, the entry size and a count of
        // one.
        put64(32, quint64(headerBytes)); // program headers
        put16(52, quint16(headerBytes));
        put16(54, quint16(entryBytes));
        put16(56, 1);
        // Type, flags, offset, file and memory sizes, then alignment 1. The 64-bit layout puts the
        // flags second.
        put32(64, interpreterSegment);
        put32(68, 4); // readable
        put64(72, interpreterAt);
        put64(96, quint64(interpreter.size()));
        put64(104, quint64(interpreter.size()));
        put64(112, 1);
    } else {
        // The 32-bit layout puts the flags after the sizes, at 76.
        put32(28, quint32(headerBytes));
        put16(40, quint16(headerBytes));
        put16(42, quint16(entryBytes));
        put16(44, 1);
        put32(52, interpreterSegment);
        put32(56, interpreterAt);
        put32(68, quint32(interpreter.size()));
        put32(72, quint32(interpreter.size()));
        put32(76, 4);
        put32(80, 1);
    }
    // The interpreter path with its closing zero, then the filler.
    return image + interpreter + inertBytes();
}

QByteArray ownElf()
{
    return elfFor(ownElfMachine(), ownElfClass());
}

QByteArray elfOfAnotherProcessor()
{
    // Always 64-bit, whatever the running program's class.
    return elfFor(ownElfMachine() == elfAArch64 ? elfX86_64 : elfAArch64, 2);
}

QByteArray elf32OfAnotherProcessor()
{
    // Always 32-bit. ARM is chosen only when the running program is itself 32-bit i386.
    return elfFor(ownElfClass() == 1 && ownElfMachine() == elfI386 ? elfArm : elfI386, 1);
}

QByteArray withElfField(QByteArray image, int offset, quint16 value)
{
    // `image` is taken by value, so the caller's image stays unchanged.
    qToUnaligned(value, image.data() + offset);
    return image;
}

QByteArray windowsImage(quint16 machine, quint32 signatureAt)
{
    QByteArray image(0x80 + 24, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    // Only the pointer at 0x3c follows `signatureAt`. The signature and machine always sit at 0x80
    // and 0x84, so any other value points a reader at other bytes.
    qToLittleEndian(signatureAt, image.data() + 0x3c);
    std::memcpy(image.data() + 0x80, "PE\0\0", 4);
    qToLittleEndian(machine, image.data() + 0x84);
    return image + inertBytes();
}

QByteArray machO(quint32 cpuType)
{
    // magic, cputype, cpusubtype, filetype (executable), no load commands, flags, reserved
    QByteArray image(32, '\0');
    const quint32 fields[] = {0xfeedfacf, cpuType, 3, 2, 0, 0, 0, 0};
    for (int index = 0; index < 8; ++index)
        qToLittleEndian(fields[index], image.data() + 4 * index);
    return image + inertBytes();
}

QByteArray universalMachO(const QList<quint32> &cpuTypes)
{
    constexpr int page = 4096;
    // The first page holds the universal header and its records, and each slice gets a page of its
    // own. Two CPU types make 12 KiB, with slices at 4096 and 8192.
    QByteArray image(page * (cpuTypes.size() + 1), '\0');
    // The universal header and records are big-endian, unlike the slices.
    qToBigEndian(quint32(0xcafebabe), image.data());
    qToBigEndian(quint32(cpuTypes.size()), image.data() + 4);
    for (int index = 0; index < cpuTypes.size(); ++index) {
        const QByteArray slice = machO(cpuTypes.at(index));
        // CPU type, subtype 3, offset, size, and the alignment as a power of two: 2^12 is the
        // page.
        const quint32 record[] = {cpuTypes.at(index), 3, quint32(page * (index + 1)), quint32(slice.size()), 12};
        for (int field = 0; field < 5; ++field)
            qToBigEndian(record[field], image.data() + 8 + 20 * index + 4 * field);
        // A slice is 1888 bytes, so it fits its page and the image keeps its size.
        image.replace(page * (index + 1), slice.size(), slice);
    }
    return image;
}

} // namespace ProgramImages
