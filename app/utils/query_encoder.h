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
#include <QStringList>

namespace query {

QString encodeQueryComponent(const QString& text);
QString encodeComponent(const QString& text);
// Decodes %XX sequences (and "+" as a blank when `plusIsSpace`).
QString decode(const QString& text, bool plusIsSpace = false);

using Pairs = QList<QPair<QString, QString>>;
// "a=1&b=two+words", form-encoded keys and values, in the given order.
QString build(const Pairs& pairs);

// The address of a list request: a catalogue path, then its query
// parameters in the order they are added. The path may end in "/" (a "?"
// is put after it), in "?" or "&" (parameters follow at once), or with a
// query of its own ("&" joins). Values are component-encoded unless a
// method says otherwise; keys are written as given (they are fixed names).
class ListUrl {
public:
    explicit ListUrl(QString path);

    ListUrl& page(int page); // "page=<n>"
    ListUrl& pageSize(int size); // "page_size=<n>"
    // "search=<text>", left out when the text is empty.
    ListUrl& search(const QString& text);
    ListUrl& param(const QString& key, const QString& value);
    // Form encoding (a blank as "+"), for the endpoints that read it so.
    ListUrl& formParam(const QString& key, const QString& value);
    // A query already encoded by its builder ("&a=1&b=2" or "a=1"), such as
    // a list's filter suffix; empty adds nothing.
    ListUrl& encoded(const QString& query);

    QString toString() const;

private:
    QString m_path;
    QStringList m_items;
};

} // namespace query
