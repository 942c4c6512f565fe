#pragma once

// What a text that carries markup (a search provider's highlights, a mail
// server's error, a message written with tags) says, for a label that shows
// plain text: tags removed, line breaks and list items kept as lines, the
// common entities decoded. A "<" that opens no tag ("3 < 5") stays.

#include <QString>

namespace markup_text {

QString plain(const QString& text);

} // namespace markup_text
