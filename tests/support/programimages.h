#pragma once
// Program images as an update may bring them. "This desk" is the machine running the test: its
// processor is read from the running test program's own ELF header, never from the code under
// test, and "another processor" is one that is not this one.

#include <QByteArray>
#include <QList>

namespace ProgramImages {

constexpr quint16 elfX86_64 = 62;
constexpr quint16 elfI386 = 3;
constexpr quint16 elfArm = 40;
constexpr quint16 elfAArch64 = 183;
constexpr quint16 peX86_64 = 0x8664;
constexpr quint16 peArm64 = 0xaa64;
constexpr quint32 machOX86_64 = 0x01000007;
constexpr quint32 machOArm64 = 0x0100000c;

// An ELF of the running program's class, byte order and machine, whole, whose one program header
// names an interpreter no system has: this desk's program, which the system refuses to start.
QByteArray ownElf();
// The header's class (1: 32-bit, 2: 64-bit) and machine.
int ownElfClass();
quint16 ownElfMachine();
// The same image for another machine and class.
QByteArray elfFor(quint16 machine, int elfClass);
// 64-bit: AArch64, or x86-64 where AArch64 runs; 32-bit: i386, or ARM where i386 runs.
QByteArray elfOfAnotherProcessor();
QByteArray elf32OfAnotherProcessor();

// `image` with the 16-bit field at `offset` set to `value` in the desk's byte order, as an ELF
// header's type (16), program header size (54 in the 64-bit class) or count (56) are written.
QByteArray withElfField(QByteArray image, int offset, quint16 value);

// A Windows image for `machine`: DOS header, signature at `signatureAt`, COFF header.
QByteArray windowsImage(quint16 machine, quint32 signatureAt = 0x80);
// A 64-bit little-endian Mach-O executable for `cpuType`.
QByteArray machO(quint32 cpuType);
// A universal binary: one record per slice, each slice a Mach-O on its own 4 KiB page.
QByteArray universalMachO(const QList<quint32> &cpuTypes);

} // namespace ProgramImages
