/*
 * Substitutes every byte through a 256-entry table taken from the deployment's scrambler table,
 * and back through its inverse. Both tables are built at compile time, and static assertions stop
 * the build unless the table is a permutation and the two undo each other. So
 * unscrambleBytes(scrambleBytes(b)) returns b for any bytes. Each call rewrites the moved-in
 * buffer in place and returns it.
 */
#include "core/scrambler.h"

#include "ombrel_deployment.h"

#include <array>

namespace Ombrel {
namespace {

using ByteTable = std::array<unsigned char, 256>;

constexpr ByteTable scrambleTable()
{
    ByteTable table {};
    for (int i = 0; i < 256; ++i)
        table[i] = Deployment::scramblerTable[i];
    return table;
}

constexpr ByteTable inverseOf(const ByteTable &table)
{
    ByteTable inverse {};
    // Filling slot table[i] with i gives the inverse only because the table is a permutation; a
    // repeated value would leave some slot zero, which the assertions catch.
    for (int i = 0; i < 256; ++i)
        inverse[table[i]] = static_cast<unsigned char>(i);
    return inverse;
}

constexpr bool isPermutation(const ByteTable &table)
{
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) {
        if (seen[table[i]])
            return false;
        seen[table[i]] = true;
    }
    return true;
}

constexpr bool areInverses(const ByteTable &a, const ByteTable &b)
{
    for (int i = 0; i < 256; ++i) {
        if (b[a[i]] != i || a[b[i]] != i)
            return false;
    }
    return true;
}

constexpr ByteTable kScramble = scrambleTable();
constexpr ByteTable kUnscramble = inverseOf(kScramble);
static_assert(isPermutation(kScramble), "the scrambler table must be a permutation of the 256 byte values");
static_assert(areInverses(kScramble, kUnscramble), "the unscrambler table must be the scrambler's inverse");

QByteArray substitute(QByteArray &&bytes, const ByteTable &table)
{
    char *data = bytes.data(); // detaches only when the storage is shared
    for (int i = 0, n = bytes.size(); i < n; ++i)
        data[i] = static_cast<char>(table[static_cast<unsigned char>(data[i])]);
    return std::move(bytes);
}

} // namespace

QByteArray scrambleBytes(QByteArray &&bytes)
{
    return substitute(std::move(bytes), kScramble);
}

QByteArray unscrambleBytes(QByteArray &&bytes)
{
    return substitute(std::move(bytes), kUnscramble);
}

} // namespace Ombrel
