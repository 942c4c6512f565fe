#pragma once

// The one URL-query encoder. Two encodings, named as the server expects them:
//  - form encoding (`encodeQueryComponent`): keeps A-Z a-z 0-9 - . _ ~,
//    writes a blank as "+" and everything else (including "+") as %XX;
//  - component encoding (`encodeComponent`): keeps A-Z a-z 0-9 - _ . ! ~ * ' ( ),
//    writes a blank as %20.
// Both encode UTF-8 bytes with upper-case hex digits.

#include <QList>
#include <QPair>
#include <QString>

namespace query {

QString encodeQueryComponent(const QString& text);
QString encodeComponent(const QString& text);
// Decodes %XX sequences (and "+" as a blank when `plusIsSpace`).
QString decode(const QString& text, bool plusIsSpace = false);

using Pairs = QList<QPair<QString, QString>>;
// "a=1&b=two+words", form-encoded keys and values, in the given order.
QString build(const Pairs& pairs);

} // namespace query
