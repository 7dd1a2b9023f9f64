#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace Ombrel {

// Owner read/write/execute, everyone else read/execute (755): runnable by all, replaceable by
// the owner only.
inline constexpr QFileDevice::Permissions executablePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A desk's system and processor, as each kind of program image names them. The registry answers
// by application key and can serve anything its builds folder holds (an error page, a file of
// another kind, a build for another system or processor): an executable is taken only when the
// desk it is to run on can start it, or the next start would find the old program gone.
struct Desk {
    enum System { Unix, Windows, Apple };
    System system = Unix;
    bool wide = true;          // 64-bit programs
    quint16 elfMachine = 0;    // e_machine; 0 for a processor this build does not know
    quint16 peMachine = 0;     // the COFF header's Machine
    quint32 machOCpuType = 0;  // cputype

    // The desk this program runs on, of the processor its update requests name.
    static const Desk &current();
};

// An image of the desk's format for its processor and word size (an ELF executable whose program
// headers the system can read, a PE, a Mach-O or a universal binary holding one), or, outside
// Windows, a script whose "#!" line names an interpreter by its absolute path, without a carriage
// return. Every read stays within the bytes: a cut header is no program.
bool isProgramFor(const Desk &desk, const QByteArray &bytes);

inline bool isProgramOfThisDesk(const QByteArray &bytes)
{
    return isProgramFor(Desk::current(), bytes);
}

// Installs an executable: the bytes go to a temporary file beside the target, which replaces the
// target only once every byte is on disk, so a failure leaves the old program runnable.
struct ExecutableInstall {
    enum Status {
        Installed,
        OpenFailed,   // the temporary file cannot be created (folder locked, missing ...)
        WriteFailed,  // an error or a short write; nothing replaced
        RenameFailed, // the copy is complete but the target cannot be replaced yet
    };
    Status status = Installed;
    QString error; // for every status but Installed

    static ExecutableInstall write(const QString &path, const QByteArray &bytes);
};

} // namespace Ombrel
