// schema-dump: prints the whole schema in its TAB-separated text form (see schemadump.h), UTF-8.

#include "schemadump.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray dump = SchemaDump::dumpSchema();
    if (std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout) != size_t(dump.size()) || std::fflush(stdout) != 0) {
        std::fputs("schema-dump: write error\n", stderr);
        return 1;
    }
    return 0;
}
