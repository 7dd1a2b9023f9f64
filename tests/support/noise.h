#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// `size` bytes of noise, the same for the same seed: a message made of them does not compress.
inline QByteArray noiseBytes(int size, quint32 seed)
{
    QByteArray noise(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &c : noise)
        c = char(generator.bounded(256));
    return noise;
}
