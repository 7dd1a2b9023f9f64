#include "support/programimages.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace ProgramImages {

namespace {

QByteArray inertBytes()
{
    return QByteArray("inert payload, not a program\n").repeated(64);
}

QByteArray ownElfHeader()
{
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
    return header.size() > 4 ? header.at(4) : 0;
}

quint16 ownElfMachine()
{
    const QByteArray header = ownElfHeader();
    return header.size() < 20 ? 0 : qFromUnaligned<quint16>(header.constData() + 18);
}

QByteArray elfFor(quint16 machine, int elfClass)
{
    QByteArray image = ownElfHeader() + inertBytes();
    image[4] = char(elfClass);
    qToUnaligned(machine, image.data() + 18);
    const int phentsize = isWide(elfClass) ? 54 : 42;
    image[phentsize] = 0;
    image[phentsize + 1] = 0;
    return image;
}

QByteArray ownElf()
{
    return elfFor(ownElfMachine(), ownElfClass());
}

QByteArray elfOfAnotherProcessor()
{
    return elfFor(ownElfMachine() == elfAArch64 ? elfX86_64 : elfAArch64, 2);
}

QByteArray elf32OfAnotherProcessor()
{
    return elfFor(ownElfClass() == 1 && ownElfMachine() == elfI386 ? elfArm : elfI386, 1);
}

QByteArray windowsImage(quint16 machine, quint32 signatureAt)
{
    QByteArray image(0x80 + 24, '\0');
    image[0] = 'M';
    image[1] = 'Z';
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
    QByteArray image(page * (cpuTypes.size() + 1), '\0');
    qToBigEndian(quint32(0xcafebabe), image.data());
    qToBigEndian(quint32(cpuTypes.size()), image.data() + 4);
    for (int index = 0; index < cpuTypes.size(); ++index) {
        const QByteArray slice = machO(cpuTypes.at(index));
        const quint32 record[] = {cpuTypes.at(index), 3, quint32(page * (index + 1)), quint32(slice.size()), 12};
        for (int field = 0; field < 5; ++field)
            qToBigEndian(record[field], image.data() + 8 + 20 * index + 4 * field);
        image.replace(page * (index + 1), slice.size(), slice);
    }
    return image;
}

} // namespace ProgramImages
