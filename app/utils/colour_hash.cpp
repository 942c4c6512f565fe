/*
 * Mixes a text into a repeatable number and reduces that to a palette index.
 */
#include "utils/colour_hash.h"

namespace colour_hash {

quint32 stableHash(QStringView text)
{
    quint32 h = 0;
    for (const QChar ch : text) {
        h += ch.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFF;
    return h == 0 ? 1 : h;
}

int paletteIndex(QStringView text, int count)
{
    if (count <= 0)
        return 0;
    // An empty text hashes to 1, so it takes index 1 of 8.
    return int(stableHash(text) % quint32(count));
}

} // namespace colour_hash
