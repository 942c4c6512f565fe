#pragma once

// A string hash that is the same in every run and on every machine, for
// colours picked from a name (avatars, tags). qHash is seeded per process
// and must not be used for this.

#include <QStringView>

namespace colour_hash {

// Jenkins' one-at-a-time hash over the UTF-16 code units (a character
// outside the basic plane counts as its two surrogates), kept to the low
// 30 bits; 0 becomes 1.
quint32 stableHash(QStringView text);

// stableHash(text) modulo count; 0 when count is not positive.
int paletteIndex(QStringView text, int count);

} // namespace colour_hash
