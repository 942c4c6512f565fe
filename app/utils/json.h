#pragma once

// The one JSON road: parsing, writing, and the tolerant reader the models use.
//
// Bodies are always decoded as UTF-8. The reader never throws: a missing or
// null value, or a plain value of another kind than the key holds, reads as
// the default the caller gives (a server that sends a number for a text has
// sent no text there), so one odd key never costs the record. A list or
// object of another kind is a wrong shape: under Strict and Lenient it marks
// the reader failed. What a present value of another kind converts to is
// the reader's rule:
//   Rule::Default  - the wrong kind reads as the default;
//   Rule::Convert  - present values are converted (numbers and booleans to
//                    text, numeric text to numbers);
//   Rule::Strict   - the wrong kind reads as the default, as under Default;
//   Rule::Lenient  - for records of figures: numbers are truncated where
//                    integers stand (12.7 is 12), any scalar reads as its
//                    text, a flag is true only for the boolean true (anything
//                    else is false); a value that is no number where a number
//                    stands marks the reader failed (a figure read as 0 would
//                    be a false one).
// A record is unreadable only for the keys it cannot be shown without, read
// with `requiredId` / `requiredText`: a missing, blank or wrong-kind value
// there marks the reader failed (`failed()`), and the list reader leaves the
// record out and counts it (`PagedResponse::unreadable`). A figure the record
// shows, read with `figureInteger` / `figureNumber`, fails it the same way
// when it is of another kind (never a false 0), and reads as none when
// missing.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace json {

using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

// What keeps a shared body's arena alive.
using Keeper = std::shared_ptr<const void>;
// A part a record keeps as sent, shared by its copies (utils/json_shared.h).
template <class Part> class SharedPart;
using SharedValue = SharedPart<Value>;
using SharedArray = SharedPart<Array>;

std::optional<Value> parse(QByteArrayView utf8, QString* error = nullptr);
// Parses and requires an object at the top.
std::optional<Object> parseObject(QByteArrayView utf8, QString* error = nullptr);
// `parseObject` for a body that is read into records within one call (a list
// page): its nodes come from one arena of the call, not one allocation each,
// and go with it when `read` returns. What `read` keeps of the object must be
// copied out with `detached`. False, with `error`, when the body is no JSON
// object (`read` is not called).
bool readTransientObject(QByteArrayView utf8, const std::function<void(const Object&)>& read, QString* error = nullptr);
// The same for a body of any kind at the top (a bare list); false, with
// `error`, when it is no JSON.
bool readTransientValue(QByteArrayView utf8, const std::function<void(const Value&)>& read, QString* error = nullptr);
// A deep copy in the default storage.
Value detached(const Value& value);
Array detached(const Array& array);
QByteArray serialize(const Value& value);

QString toQString(boost::json::string_view s);
boost::json::string toJsonString(const QString& s);
Value fromQString(const QString& s);
Value fromStringList(const QStringList& list);

// A value as display text: strings unchanged, integers in decimal, doubles
// without a trailing ".0" only when integral, booleans "true"/"false", null
// and containers as the empty text.
QString displayText(const Value& v);
// The whole-integer rule of `Reader::wholeInteger` for one value (0 for null).
qint64 wholeInteger(const Value& v);

enum class Rule { Default, Convert, Strict, Lenient };

// The texts that repeat down the rows of one page (a country, an industry, a
// source), each decoded once and shared by every row that holds it: a page of
// 500 companies names a few dozen industries, not 500. It keeps its own copy
// of each text's bytes as the key, so it may outlive what it read.
class TextPool {
public:
    QString text(boost::json::string_view utf8);

private:
    struct Entry {
        std::string utf8; // empty: a free slot
        QString text;
    };
    // An open-addressed table, made at the first text; past three quarters
    // full, further new texts are decoded without being kept.
    static constexpr std::size_t kSlots = 256;
    std::vector<Entry> m_slots;
    std::size_t m_used = 0;
};

// The keys a record's reader asks for, named once (a static of the model).
// A Reader made with a table walks the object's members once and answers
// those keys from what it collected, instead of one keyed look-up per read:
// a record of fifty keys read in the table's order costs about one string
// comparison a key. Keys outside the table are still looked up.
class KeyTable {
public:
    KeyTable(std::initializer_list<std::string_view> keys);
    // `kept`: the keys whose nested values the record keeps as they are
    // (`Reader::share`); a page read as parsed builds those of all its rows
    // in one arena that the parts kept hold, rather than a few allocations
    // of their own for each node.
    KeyTable(std::initializer_list<std::string_view> keys, std::initializer_list<std::string_view> kept);

    int size() const { return int(m_keys.size()); }
    bool kept(int i) const { return !m_kept.empty() && m_kept[std::size_t(i)]; }
    // The position of `key`, `hint` tried first; -1 when not in the table.
    // A record reads its keys with the literals its table was made of, so
    // the key at the hint is mostly the same text at the same address.
    int indexOf(std::string_view key, int hint = 0) const
    {
        if (hint >= 0 && hint < size()) {
            const std::string_view expected = m_keys[std::size_t(hint)];
            if (expected.data() == key.data() && expected.size() == key.size())
                return hint;
        }
        return find(key, hint);
    }

private:
    int find(std::string_view key, int hint) const;
    static std::size_t bucketOf(std::string_view key);

    std::vector<std::string_view> m_keys;
    // Positions by a hash of each key's length and three of its bytes, open
    // addressed (-1: free), at least twice as many buckets as keys: a key
    // read out of order costs one or two comparisons, not a search.
    std::vector<int> m_buckets;
    std::vector<bool> m_kept;
};

class Reader {
public:
    explicit Reader(const Value& value, Rule rule = Rule::Default);
    explicit Reader(const Object& object, Rule rule = Rule::Default);
    Reader(const Value* value, Rule rule = Rule::Default);
    // One pass over the members for the keys of `keys` (which must outlive
    // the reader).
    Reader(const Object& object, const KeyTable& keys, Rule rule = Rule::Default);
    // A record whose values were collected by the positions of `keys` as
    // they were parsed (`slots`, keys.size() of them, null when absent),
    // with the members outside the table in `others`. Both must outlive the
    // reader.
    Reader(const Object& others, const KeyTable& keys, const Value* const* slots, Rule rule);
    // The same over values the reader may give away (`share`), those built
    // in the arena of `kept`. A slot whose `texts` entry is set holds that
    // text, which lies in the parsed page: it is read from there, and copied
    // into the slot only when the value itself is asked for (`get`).
    struct KeptParts;
    Reader(const Object& others, const KeyTable& keys, Value* const* slots, std::string_view* texts,
        const KeptParts* kept, Rule rule);

    bool isObject() const { return m_object != nullptr; }
    const Object* object() const { return m_object; }
    Rule rule() const { return m_rule; }

    // Present and not null.
    bool has(std::string_view key) const;
    const Value* get(std::string_view key) const; // present, possibly null
    // A text's UTF-8 as sent, where it lies (for as long as the record
    // does): none when absent or of another kind. Unlike `get`, a text still
    // in the parsed page is not copied into its value to be looked at.
    std::optional<std::string_view> textView(std::string_view key) const;

    QString string(std::string_view key, const QString& fallback = {}) const;
    qint64 integer(std::string_view key, qint64 fallback = 0) const;
    double number(std::string_view key, double fallback = 0) const;
    bool boolean(std::string_view key, bool fallback = false) const;
    std::optional<QString> optString(std::string_view key) const;
    // The same, a text taken from `pool` (for the keys whose values repeat);
    // without a pool (null), decoded as above.
    QString string(std::string_view key, TextPool* pool) const;
    std::optional<QString> optString(std::string_view key, TextPool* pool) const;
    std::optional<qint64> optInteger(std::string_view key) const;
    std::optional<double> optNumber(std::string_view key) const;

    // A nested object or array; an empty reader / nullptr when absent, null
    // or of another kind. Of another kind, it is the record's shape that is
    // wrong: a Strict or Lenient reader is then marked failed.
    Reader child(std::string_view key) const;
    // The same, read in one pass over the keys of `keys` (which must outlive
    // the reader).
    Reader child(std::string_view key, const KeyTable& keys) const;
    const Array* array(std::string_view key) const;
    QStringList stringList(std::string_view key) const;
    // A value the record keeps as sent, copied into the default storage
    // (null when absent; a list: empty when absent or null, and of another
    // kind as `array`).
    Value take(std::string_view key) const;
    Array takeArray(std::string_view key) const;
    // The same, a part the record only reads: given away where the reader
    // may (a page read as parsed: the part stays in the page's arena of kept
    // parts, which it holds, and the key then reads as null), copied
    // otherwise.
    SharedValue share(std::string_view key) const;
    SharedArray shareArray(std::string_view key) const;

    // Named rules for a key, the same under every reader rule:
    // - `wholeInteger`: a JSON integer unchanged; any other value's text
    //   parsed as a whole decimal number ("85" is 85); a fraction (85.0,
    //   "85.5") or anything else is 0, never truncated. Missing: none.
    // - `textFlag`: the boolean, or true for the text "true" in any case;
    //   anything else (1, "yes") is false.
    // - `looseText`: a text unchanged, a number or boolean as its text (from
    //   `pool` where one is given, as `string`).
    std::optional<qint64> optWholeInteger(std::string_view key) const;
    qint64 wholeInteger(std::string_view key) const { return optWholeInteger(key).value_or(0); }
    bool textFlag(std::string_view key) const;
    std::optional<QString> looseText(std::string_view key, TextPool* pool = nullptr) const;

    // The keys a record cannot be shown without, under every rule: an id
    // that is a whole number above 0 (`wholeInteger`), a text with more than
    // blanks (a text only: a number is no name). Anything else marks the
    // reader failed, naming the key, and reads as none / the empty text.
    std::optional<qint64> requiredId(std::string_view key) const;
    QString requiredText(std::string_view key, TextPool* pool = nullptr) const;
    // A figure the record shows (a count, a limit, a sum), under every rule:
    // a JSON integer (`figureInteger`) or any number (`figureNumber`);
    // missing or null reads as none. Anything else marks the reader failed,
    // naming the key: read as 0 or as a default, it would be a false figure.
    std::optional<qint64> figureInteger(std::string_view key) const;
    std::optional<double> figureNumber(std::string_view key) const;

    // A copy shares the original's failure, as a child does.
    Reader(const Reader& other);
    Reader& operator=(const Reader& other);
    Reader(Reader&& other) noexcept;
    Reader& operator=(Reader&& other) noexcept;
    ~Reader() = default;

    bool failed() const { return m_state && m_state->failed; }
    QString error() const { return m_state ? m_state->error : QString(); }

private:
    // Shared by a reader and its children: a nested failure fails the record.
    // Made when first needed (a failure, a child, a copy), so a record read
    // without fault costs no allocation for it.
    struct State {
        bool failed = false;
        QString error;
    };
    const std::shared_ptr<State>& state() const;
    std::optional<QString> readString(std::string_view key, TextPool* pool) const;
    const Value* slot(int i) const;
    // The value of `key`, and where it is still a text of the page, that
    // text (else null).
    const Value* lookUp(std::string_view key, std::string_view** text) const;
    // A table of up to this many keys keeps its slots in the reader itself.
    static constexpr int kInlineSlots = 64;

    // Marks the record unreadable: a required key is missing or unusable.
    void markUnreadable(std::string_view key, const char* expected) const;
    // The same under Strict and Lenient, for a list or object of another kind.
    void markWrongShape(std::string_view key, const char* expected) const;

    const Object* m_object = nullptr;
    Rule m_rule;
    mutable std::shared_ptr<State> m_state; // see state()
    const KeyTable* m_table = nullptr;
    // By the table's positions, null when absent: the first kInlineSlots
    // here (only as many as the table has are set), the rest in m_moreSlots.
    std::array<const Value*, kInlineSlots> m_slots;
    int inlineSlots() const { return m_table ? std::min(m_table->size(), kInlineSlots) : 0; }
    std::vector<const Value*> m_moreSlots;
    mutable int m_next = 0; // the table position after the last key asked for
    // By the table's positions, see the constructor; set only over slots the
    // reader may give away (`share`).
    std::string_view* m_texts = nullptr;
    const KeptParts* m_kept = nullptr;
    // Where the value at `v` may be given away, it moved to the arena of
    // kept parts; else null.
    template <class Part> const Part* giveAway(const Part* v) const;
};

// A list page read in one pass over its text. The top-level object is
// parsed as a document except the list under `rowsKey`: each object in it is
// handed to `row` as a reader (`rowKeys`, `rowRule`) over its values as they
// were parsed, without the row being built as an object (no member table,
// no key copies), and each element of another kind to `other`, both with
// the element's index. After the first row, `expect` hears about how many
// rows the page holds, judged by that row's length. `envelope` then gets
// the rest of the document, with an empty list in place of the rows. What
// the callbacks keep must be copied out, as with `readTransientObject`.
struct PageSinks {
    std::function<void(const Reader& row, std::size_t index)> row;
    std::function<void(std::size_t index)> other;
    std::function<void(std::size_t rows)> expect;
    std::function<void(const Object& envelope)> envelope;
};
enum class PageRead {
    Read,
    NoObject, // not JSON, or no object at the top: `error` says which
    RowsTwice, // the rows key more than once: read the document whole instead
};
PageRead readTransientPage(QByteArrayView utf8, std::string_view rowsKey, const KeyTable& rowKeys, Rule rowRule,
    const PageSinks& sinks, QString* error = nullptr);

} // namespace json
