#include "utils/json.h"

#include "utils/json_nested_rows.h"
#include "utils/json_shared.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/parser.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/serializer.hpp>
#include <boost/json/value_stack.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace json {

namespace {

// Some servers and proxies write one before the JSON, which has none.
QByteArrayView withoutByteOrderMark(QByteArrayView utf8)
{
    return utf8.startsWith("\xef\xbb\xbf") ? utf8.sliced(3) : utf8;
}

} // namespace

std::optional<Value> parse(QByteArrayView utf8, QString* error)
{
    utf8 = withoutByteOrderMark(utf8);
    boost::system::error_code ec;
    Value v = boost::json::parse(boost::json::string_view(utf8.data(), size_t(utf8.size())), ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return std::nullopt;
    }
    return v;
}

std::optional<Object> parseObject(QByteArrayView utf8, QString* error)
{
    auto v = parse(utf8, error);
    if (!v)
        return std::nullopt;
    if (!v->is_object()) {
        if (error)
            *error = QStringLiteral("expected a JSON object");
        return std::nullopt;
    }
    return std::move(v->as_object());
}

namespace {

// The arena of a reading call: blocks handed out in order, never given
// back one by one. Its blocks are kept per thread between calls (up to
// kKept bytes): a page's nodes need as much as a few hundred small pieces
// freed just before (the answer's previous reading, the request's
// buffers), and asking the C library for large blocks anew each time makes
// it sweep those freed pieces together first. A reading that needs more
// than the kept blocks hold takes new ones, kept in their turn, so a page
// read again is read in the blocks of the last time.
class KeptArena final : public boost::json::memory_resource {
public:
    static constexpr std::size_t kKept = std::size_t(4) << 20;

    explicit KeptArena(std::size_t wanted)
        : m_nextSize(std::max<std::size_t>(wanted, kMinBlock))
    {
    }
    ~KeptArena() override
    {
        // Every block is kept when the thread holds little enough; else the
        // larger ones (the first to serve a large page again).
        std::vector<Block>* spare = spareBlocks();
        if (!spare)
            return; // the thread is ending: its blocks go with it
        std::sort(m_blocks.begin(), m_blocks.end(), [](const Block& a, const Block& b) { return a.size > b.size; });
        for (Block& b : m_blocks) {
            std::size_t held = 0;
            for (const Block& s : *spare)
                held += s.size;
            if (held + b.size <= kKept)
                spare->push_back(std::move(b));
        }
    }
    KeptArena(const KeptArena&) = delete;
    KeptArena& operator=(const KeptArena&) = delete;

private:
    static constexpr std::size_t kMinBlock = 16 * 1024;
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t size = 0;
    };
    // The thread's kept blocks; none once the thread's own objects are
    // gone (a record held by a static may go after them, at the exit).
    struct Spare {
        std::vector<Block> blocks;
        ~Spare() { t_spareGone = true; }
    };
    static thread_local bool t_spareGone;
    static thread_local Spare t_spare;
    static std::vector<Block>* spareBlocks() { return t_spareGone ? nullptr : &t_spare.blocks; }

    void* do_allocate(std::size_t n, std::size_t align) override
    {
        if (void* p = std::align(align, n, m_at, m_left)) {
            m_at = static_cast<unsigned char*>(p) + n;
            m_left -= n;
            return p;
        }
        const std::size_t need = n + align;
        // The smallest kept block that holds this piece, else a new one of
        // the next size.
        std::vector<Block>* spare = spareBlocks();
        Block block;
        auto best = spare ? spare->end() : std::vector<Block>::iterator();
        if (spare)
            for (auto it = spare->begin(); it != spare->end(); ++it)
                if (it->size >= need && (best == spare->end() || it->size < best->size))
                    best = it;
        if (spare && best != spare->end()) {
            block = std::move(*best);
            spare->erase(best);
        } else {
            block.size = std::max(m_nextSize, need);
            block.bytes.reset(new unsigned char[block.size]);
        }
        m_nextSize = std::max(m_nextSize, block.size) * 2;
        m_at = block.bytes.get();
        m_left = block.size;
        m_blocks.push_back(std::move(block));
        void* p = std::align(align, n, m_at, m_left);
        m_at = static_cast<unsigned char*>(p) + n;
        m_left -= n;
        return p;
    }
    void do_deallocate(void*, std::size_t, std::size_t) override { }
    bool do_is_equal(const boost::json::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<Block> m_blocks;
    void* m_at = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextSize;
};

thread_local bool KeptArena::t_spareGone = false;
thread_local KeptArena::Spare KeptArena::t_spare;

// What a page of `size` bytes takes as nodes: a little more than its text.
std::size_t arenaSize(QByteArrayView utf8)
{
    return std::size_t(utf8.size()) * 2;
}

} // namespace
} // namespace json

// The arena gives nothing back piece by piece: a tree in it goes without a
// walk over its nodes.
template <> struct boost::json::is_deallocate_trivial<json::KeptArena> : std::true_type {
};

namespace json {
namespace {

// `utf8` parsed into `arena`; none, with `error`, when it is no JSON.
std::optional<Value> parseInto(KeptArena& arena, QByteArrayView utf8, QString* error)
{
    utf8 = withoutByteOrderMark(utf8);
    // The parser's own stack (a list's elements wait on it until the list
    // closes) grows past the scratch into the arena too: a page's rows
    // would otherwise ask the C library for a few larger pieces on the way.
    unsigned char scratch[4096];
    boost::json::parser parser(boost::json::storage_ptr(&arena), boost::json::parse_options(), scratch);
    parser.reset(&arena);
    boost::system::error_code ec;
    parser.write(utf8.data(), std::size_t(utf8.size()), ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return std::nullopt;
    }
    return parser.release();
}

// A body parsed into an arena of its own, held by the records that keep
// parts of it. The tree is declared after the arena, so it goes first.
struct SharedDocument {
    explicit SharedDocument(std::size_t size)
        : arena(size)
    {
    }
    KeptArena arena;
    std::optional<Value> root;
};

} // namespace

bool readTransientValue(QByteArrayView utf8, const std::function<void(const Value&)>& read, QString* error)
{
    // One arena a little larger than the text holds every node of a page.
    // It is nobody's but this call's: the nodes count no references to it,
    // and it goes whole at the end without a walk of the tree.
    KeptArena arena(arenaSize(utf8));
    const std::optional<Value> v = parseInto(arena, utf8, error);
    if (!v)
        return false;
    read(*v);
    return true;
}

bool readSharedValue(QByteArrayView utf8, const std::function<void(const Value&, const Keeper&)>& read, QString* error)
{
    auto document = std::make_shared<SharedDocument>(arenaSize(utf8));
    std::optional<Value> v = parseInto(document->arena, utf8, error);
    if (!v)
        return false;
    document->root.emplace(std::move(*v)); // moved within the arena: no copy
    const Keeper keeper = document;
    read(*document->root, keeper);
    return true;
}

bool readTransientObject(QByteArrayView utf8, const std::function<void(const Object&)>& read, QString* error)
{
    bool object = false;
    if (!readTransientValue(
            utf8,
            [&](const Value& v) {
                object = v.is_object();
                if (object)
                    read(v.get_object());
            },
            error))
        return false;
    if (!object && error)
        *error = QStringLiteral("expected a JSON object");
    return object;
}

// The arena of a page's kept parts, and what keeps it.
struct Reader::KeptParts {
    Keeper keeper;
    boost::json::memory_resource* arena = nullptr;
};

namespace {

// `text` into `v`; a value that holds a text already keeps its buffer.
void putText(Value& v, boost::json::string_view text)
{
    if (v.is_string())
        v.get_string().assign(text);
    else
        v.emplace_string().assign(text);
}

// The members of one record read as parsed (a row, or a record of a list
// inside a row): its values by the positions of its table, null when absent,
// and the members outside the table.
struct ParsedRecord {
    ParsedRecord(const KeyTable& table, const boost::json::storage_ptr& values, boost::json::storage_ptr others)
        : keys(&table)
        , others(std::move(others))
        , values(std::size_t(table.size()), Value(values))
        , present(std::size_t(table.size()), nullptr)
        , texts(std::size_t(table.size()))
    {
    }

    const KeyTable* keys;
    Object others;
    std::vector<Value> values;
    std::vector<Value*> present;
    std::vector<std::string_view> texts; // a slot's text where it lies in the page, see PageHandler::text()
    int slot = -1; // of the member being read
    std::vector<int> order; // the slots of the last record's keys, in their order
    std::size_t at = 0; // the place of the record's next key in that order
    std::string otherKey;

    void begin()
    {
        slot = -1;
        at = 0;
    }
    void key(std::string_view k)
    {
        // The records of a list come with their keys in one order: the key
        // the record before had here is tried first, then the one after
        // the key just read.
        const int guess = at < order.size() ? order[at] : slot + 1;
        slot = keys->indexOf(k, guess);
        if (at == order.size())
            order.push_back(slot);
        else
            order[at] = slot;
        ++at;
        if (slot < 0)
            otherKey = k;
    }
    // The slot of the member being read, marked present; its last value
    // (a record before) is overwritten.
    Value* claim()
    {
        Value* v = &values[std::size_t(slot)];
        present[std::size_t(slot)] = v;
        texts[std::size_t(slot)] = {};
        return v;
    }
    void member(Value v)
    {
        if (slot >= 0) {
            // Made anew, so that the value keeps its own storage.
            Value* at = &values[std::size_t(slot)];
            std::destroy_at(at);
            std::construct_at(at, std::move(v));
            present[std::size_t(slot)] = at;
            texts[std::size_t(slot)] = {};
        } else {
            others[otherKey] = std::move(v);
        }
    }
    Reader reader(Rule rule, const Reader::KeptParts* kept)
    {
        return Reader(others, *keys, present.data(), texts.data(), kept, rule);
    }
    void clear()
    {
        std::fill(present.begin(), present.end(), nullptr);
        std::fill(texts.begin(), texts.end(), std::string_view());
        others.clear();
        for (Value& v : values)
            v = nullptr;
    }
};

// The events of one page, routed: the rows of the top-level list under the
// rows key to a reader each, everything else to the document of the rest.
// Below a row's members, nested values are built whole, in an arena that
// starts over with each row; the records of the row's nested list, where
// the sinks name one, are read as parsed as the rows are.
class PageHandler {
public:
    // As the document parser's own handler, so the same texts fail alike.
    static constexpr std::size_t max_object_size = Object::max_size();
    static constexpr std::size_t max_array_size = Array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    struct Sinks {
        std::string_view rowsKey;
        const KeyTable* rowKeys;
        Rule rowRule;
        const PageSinks* to;
        std::string_view text; // the whole page
        const NestedRowSinks* nested; // none: a row's lists are built as values
    };

    // `document`: where the envelope is built, and a row's keys outside its
    // table. What a row holds below its members is built in the handler's
    // own arena, which starts over after each row.
    PageHandler(boost::json::storage_ptr document, const Sinks& sinks)
        : m_documentStorage(std::move(document))
        , m_sinks(sinks)
        , m_row(*sinks.rowKeys, m_rowStorage, m_documentStorage)
        , m_nestedSlot(sinks.nested && sinks.nested->keys && sinks.nested->record
                  ? sinks.rowKeys->indexOf(sinks.nested->key)
                  : -1)
    {
        m_document.reset(m_documentStorage);
        // Its members outside its table go with the row's: the row's arena
        // starts over under them.
        if (m_nestedSlot >= 0)
            m_inner.emplace(*sinks.nested->keys, m_rowStorage, m_documentStorage);
    }

    bool rowsTwice() const { return m_rowsTwice; }
    Value release() { return m_document.release(); }

    bool on_document_begin(boost::system::error_code&) { return true; }
    bool on_document_end(boost::system::error_code&) { return true; }
    bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }

    bool on_object_begin(boost::system::error_code&)
    {
        open(true);
        ++m_depth;
        return true;
    }
    bool on_object_end(std::size_t n, boost::system::error_code&)
    {
        close(true, n);
        return true;
    }
    bool on_array_begin(boost::system::error_code&)
    {
        if (m_mode == Mode::Document && m_depth == 1 && m_keyIsRows) {
            m_mode = Mode::Rows;
            m_index = 0;
            ++m_depth;
            return true;
        }
        if (m_mode == Mode::Row && m_row.slot >= 0 && m_row.slot == m_nestedSlot) {
            // The row holds an empty list there; its records go to the sink.
            m_row.member(Array(m_rowStorage));
            m_mode = Mode::InnerRows;
            m_innerIndex = 0;
            if (m_sinks.nested->begin)
                m_sinks.nested->begin();
            ++m_depth;
            return true;
        }
        open(false);
        ++m_depth;
        return true;
    }
    bool on_array_end(std::size_t n, boost::system::error_code&)
    {
        close(false, n);
        return true;
    }

    bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&)
    {
        if (m_mode == Mode::Document || m_mode == Mode::Nested)
            stack().push_chars(s);
        if (keyMatters())
            m_key.append(s.data(), s.size());
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&)
    {
        if (m_mode == Mode::Document || m_mode == Mode::Nested)
            stack().push_key(s);
        if (!keyMatters())
            return true;
        // A key in one piece is read where it lies; one in pieces, joined.
        if (!m_key.empty())
            m_key.append(s.data(), s.size());
        const std::string_view key = m_key.empty() ? std::string_view(s.data(), s.size()) : std::string_view(m_key);
        if (m_mode == Mode::Document) {
            m_keyIsRows = key == m_sinks.rowsKey;
            if (m_keyIsRows && m_sawRows)
                m_rowsTwice = true;
            m_sawRows = m_sawRows || m_keyIsRows;
        } else {
            if (m_index == 0)
                mark(s);
            record().key(key);
        }
        m_key.clear();
        return true;
    }

    bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&)
    {
        if (m_mode == Mode::Document || m_mode == Mode::Nested)
            stack().push_chars(s);
        else if (inRecord())
            m_text.append(s.data(), s.size());
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&)
    {
        if (m_mode == Mode::Document || m_mode == Mode::Nested) {
            stack().push_string(s);
            nestedMaybeDone();
        } else if (inRecord()) {
            if (m_index == 0)
                mark(s);
            if (m_text.empty()) {
                text(s);
            } else {
                m_text.append(s.data(), s.size());
                text(m_text);
                m_text.clear();
            }
        } else {
            scalar();
        }
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::system::error_code&)
    {
        return put(i, [&](boost::json::value_stack& st) { st.push_int64(i); });
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::system::error_code&)
    {
        return put(u, [&](boost::json::value_stack& st) { st.push_uint64(u); });
    }
    bool on_double(double d, boost::json::string_view, boost::system::error_code&)
    {
        return put(d, [&](boost::json::value_stack& st) { st.push_double(d); });
    }
    bool on_bool(bool b, boost::system::error_code&)
    {
        return put(b, [&](boost::json::value_stack& st) { st.push_bool(b); });
    }
    bool on_null(boost::system::error_code&)
    {
        return put(nullptr, [&](boost::json::value_stack& st) { st.push_null(); });
    }

private:
    // Document: everything outside the rows. Rows: between the elements of
    // the rows list. Row: a row's own members. InnerRows: between the
    // elements of a row's nested list. InnerRow: the members of one of its
    // records. Nested: a value below the members of either. Skip: an
    // element of either list that is a list.
    enum class Mode { Document, Rows, Row, InnerRows, InnerRow, Nested, Skip };
    // The rows list's elements sit at this depth, a row's members one below,
    // the elements of its nested list one further.
    static constexpr int kRowsDepth = 2;
    static constexpr int kInnerRowsDepth = kRowsDepth + 2;

    boost::json::value_stack& stack() { return m_mode == Mode::Nested ? m_nested : m_document; }
    bool inRecord() const { return m_mode == Mode::Row || m_mode == Mode::InnerRow; }
    bool keyMatters() const { return (m_mode == Mode::Document && m_depth == 1) || inRecord(); }
    ParsedRecord& record() { return m_mode == Mode::InnerRow ? *m_inner : m_row; }

    // A container begins: a row or a record of its list, a value nested in
    // one, or a list to skip.
    void open(bool isObject)
    {
        if (m_mode == Mode::Rows || m_mode == Mode::InnerRows) {
            m_skipFrom = m_mode;
            m_base = m_depth;
            if (!isObject) {
                m_mode = Mode::Skip;
            } else if (m_mode == Mode::Rows) {
                m_mode = Mode::Row;
                m_row.begin();
            } else {
                m_mode = Mode::InnerRow;
                m_inner->begin();
            }
        } else if (inRecord()) {
            m_nestedFrom = m_mode;
            const ParsedRecord& r = record();
            // A value the row keeps is built where the row keeps it.
            const bool kept = m_mode == Mode::Row && r.slot >= 0 && r.keys->kept(r.slot);
            m_mode = Mode::Nested;
            m_base = m_depth;
            m_nested.reset(kept ? keptStorage() : m_rowStorage);
        }
    }

    // A container ends: the rows list or a row's nested list (only a list
    // ends between elements), a row or a record of its list (in Row and
    // InnerRow only the record itself ends), or a value nested or skipped.
    void close(bool isObject, std::size_t n)
    {
        --m_depth;
        const auto push = [&](boost::json::value_stack& st) { isObject ? st.push_object(n) : st.push_array(n); };
        switch (m_mode) {
        case Mode::Rows:
            m_mode = Mode::Document;
            m_document.push_array(0);
            break;
        case Mode::InnerRows:
            m_mode = Mode::Row;
            break;
        case Mode::Row:
            if (m_depth == kRowsDepth)
                endRow();
            break;
        case Mode::InnerRow:
            if (m_depth == kInnerRowsDepth)
                endInnerRow();
            break;
        case Mode::Nested:
            push(m_nested);
            nestedMaybeDone();
            break;
        case Mode::Skip:
            skipMaybeDone();
            break;
        case Mode::Document:
            push(m_document);
        }
    }

    template <class T, class Push> bool put(T v, Push push)
    {
        if (m_mode == Mode::Document || m_mode == Mode::Nested) {
            push(stack());
            nestedMaybeDone();
        } else if (inRecord()) {
            ParsedRecord& r = record();
            if (r.slot >= 0)
                *r.claim() = v;
            else
                r.others[r.otherKey] = v;
        } else {
            scalar();
        }
        return true;
    }

    // A scalar element of the rows list or of a row's nested list (left out).
    void scalar()
    {
        if (m_mode == Mode::Rows)
            m_sinks.to->other(m_index++);
        else if (m_mode == Mode::InnerRows)
            innerOther();
    }

    bool inPage(boost::json::string_view s) const
    {
        const char* begin = m_sinks.text.data();
        return s.data() >= begin && s.data() + s.size() <= begin + m_sinks.text.size();
    }

    // A text member. One that lies whole in the page is kept where it lies
    // (the page outlives the row's reading); one unescaped into the
    // parser's buffer is copied, into a slot that keeps its buffer.
    void text(boost::json::string_view s)
    {
        ParsedRecord& r = record();
        if (r.slot < 0) {
            r.others[r.otherKey] = s;
            return;
        }
        if (inPage(s) && !s.empty()) {
            r.claim();
            r.texts[std::size_t(r.slot)] = std::string_view(s.data(), s.size());
            return;
        }
        putText(*r.claim(), s);
    }

    // Where the rows' kept parts are built: one arena for the page, made at
    // the first, that the parts the rows keep hold (`Reader::share`). Its
    // blocks grow from a small first one: a single row that keeps a part
    // holds the whole arena, and a long page's parts take a few blocks.
    boost::json::storage_ptr keptStorage()
    {
        if (!m_keptArena) {
            constexpr std::size_t kFirstBlock = 16 * 1024;
            m_keptArena = std::make_shared<boost::json::monotonic_resource>(
                std::clamp<std::size_t>(m_sinks.text.size() / 8, 1024, kFirstBlock));
            m_kept = { m_keptArena, m_keptArena.get() };
        }
        return boost::json::storage_ptr(m_keptArena.get());
    }

    // Where the first row's texts lie in the page, to judge its length by.
    void mark(boost::json::string_view s)
    {
        if (!inPage(s))
            return; // unescaped into the parser's own buffer
        if (!m_firstAt)
            m_firstAt = s.data();
        m_lastAt = s.data() + s.size();
    }

    void nestedMaybeDone()
    {
        if (m_mode == Mode::Nested && m_depth == m_base) {
            m_mode = m_nestedFrom;
            record().member(m_nested.release());
        }
    }

    void skipMaybeDone()
    {
        if (m_depth == m_base) {
            m_mode = m_skipFrom;
            if (m_mode == Mode::Rows)
                m_sinks.to->other(m_index++);
            else
                innerOther();
        }
    }

    // An element of a row's nested list that is no object.
    void innerOther()
    {
        if (m_sinks.nested->other)
            m_sinks.nested->other(m_innerIndex);
        ++m_innerIndex;
    }

    void endInnerRow()
    {
        m_mode = Mode::InnerRows;
        m_sinks.nested->record(m_inner->reader(m_sinks.rowRule, nullptr), m_innerIndex++);
        m_inner->clear();
    }

    void endRow()
    {
        m_mode = Mode::Rows;
        m_sinks.to->row(m_row.reader(m_sinks.rowRule, m_keptArena ? &m_kept : nullptr), m_index);
        if (m_index++ == 0 && m_firstAt && m_lastAt > m_firstAt && m_sinks.to->expect) {
            const std::size_t length = std::size_t(m_lastAt - m_firstAt);
            const char* end = m_sinks.text.data() + m_sinks.text.size();
            m_sinks.to->expect(1 + std::size_t(end - m_lastAt) / length);
        }
        m_row.clear();
        // The row has been read; what it held in the arena goes, so that a
        // page of any length reads in the arena's first block. The arena is
        // made anew rather than released: a released one would keep doubling
        // the size of the next block it asks for, row after row.
        std::destroy_at(&m_rowArena);
        std::construct_at(&m_rowArena, m_rowBuffer, sizeof m_rowBuffer);
    }

    // Declared first: the row slots below are built in it.
    unsigned char m_rowBuffer[8192];
    boost::json::monotonic_resource m_rowArena { m_rowBuffer, sizeof m_rowBuffer };
    boost::json::storage_ptr m_rowStorage { &m_rowArena };
    boost::json::storage_ptr m_documentStorage;
    Sinks m_sinks;
    boost::json::value_stack m_document;
    boost::json::value_stack m_nested;
    Mode m_mode = Mode::Document;
    Mode m_nestedFrom = Mode::Row; // where a nested value returns when it closes
    Mode m_skipFrom = Mode::Rows; // where a skipped list returns
    int m_depth = 0;
    int m_base = 0; // where the value being nested or skipped closes
    bool m_keyIsRows = false;
    bool m_sawRows = false;
    bool m_rowsTwice = false;
    std::string m_key;
    std::string m_text;
    std::size_t m_index = 0;
    const char* m_firstAt = nullptr;
    const char* m_lastAt = nullptr;
    ParsedRecord m_row;
    std::shared_ptr<boost::json::monotonic_resource> m_keptArena; // see keptStorage()
    Reader::KeptParts m_kept;
    int m_nestedSlot; // the row's slot of its nested list, -1: none read as parsed
    std::optional<ParsedRecord> m_inner; // a record of the nested list, where there is one
    std::size_t m_innerIndex = 0;
};

} // namespace

namespace {

PageRead readPage(QByteArrayView utf8, std::string_view rowsKey, const KeyTable& rowKeys, Rule rowRule,
    const PageSinks& sinks, const NestedRowSinks* nested, QString* error)
{
    // Before the handler takes the text: texts are read where they lie in it.
    utf8 = withoutByteOrderMark(utf8);
    // The envelope and a row's keys outside its table: a few nodes.
    unsigned char buffer[4096];
    boost::json::monotonic_resource arena(buffer, sizeof buffer);
    const boost::json::storage_ptr storage(&arena);
    boost::json::basic_parser<PageHandler> parser(boost::json::parse_options(), storage,
        PageHandler::Sinks {
            rowsKey, &rowKeys, rowRule, &sinks, std::string_view(utf8.data(), std::size_t(utf8.size())), nested });
    boost::system::error_code ec;
    const std::size_t n = parser.write_some(false, utf8.data(), std::size_t(utf8.size()), ec);
    if (!ec && n < std::size_t(utf8.size()))
        ec = boost::json::error::extra_data;
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return PageRead::NoObject;
    }
    if (parser.handler().rowsTwice())
        return PageRead::RowsTwice;
    const Value v = parser.handler().release();
    if (!v.is_object()) {
        if (error)
            *error = QStringLiteral("expected a JSON object");
        return PageRead::NoObject;
    }
    sinks.envelope(v.get_object());
    return PageRead::Read;
}

} // namespace

PageRead readTransientPage(QByteArrayView utf8, std::string_view rowsKey, const KeyTable& rowKeys, Rule rowRule,
    const PageSinks& sinks, QString* error)
{
    return readPage(utf8, rowsKey, rowKeys, rowRule, sinks, nullptr, error);
}

PageRead readTransientPage(QByteArrayView utf8, std::string_view rowsKey, const KeyTable& rowKeys, Rule rowRule,
    const PageSinks& sinks, const NestedRowSinks& nested, QString* error)
{
    return readPage(utf8, rowsKey, rowKeys, rowRule, sinks, &nested, error);
}

Value detached(const Value& value)
{
    return Value(value, boost::json::storage_ptr());
}

Array detached(const Array& array)
{
    return Array(array, boost::json::storage_ptr());
}

QByteArray serialize(const Value& value)
{
    // Written straight into the bytes returned, not through a string.
    boost::json::serializer writer;
    writer.reset(&value);
    QByteArray out;
    qsizetype used = 0;
    while (!writer.done()) {
        if (out.size() - used < 4096)
            out.resize(std::max<qsizetype>(out.size() * 2, 4096));
        used += qsizetype(writer.read(out.data() + used, std::size_t(out.size() - used)).size());
    }
    out.resize(used);
    return out;
}

QString toQString(boost::json::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

boost::json::string toJsonString(const QString& s)
{
    // ASCII, as most keys' texts are, goes straight in, without a UTF-8
    // copy in between.
    const ushort* p = s.utf16();
    const std::size_t n = std::size_t(s.size());
    std::size_t i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    if (i == n) {
        boost::json::string out;
        out.resize(n);
        char* d = out.data();
        for (std::size_t k = 0; k < n; ++k)
            d[k] = char(p[k]);
        return out;
    }
    const QByteArray u = s.toUtf8();
    return boost::json::string(u.constData(), size_t(u.size()));
}

Value fromQString(const QString& s)
{
    return Value(toJsonString(s));
}

Value fromStringList(const QStringList& list)
{
    Array a;
    a.reserve(size_t(list.size()));
    for (const auto& s : list)
        a.emplace_back(toJsonString(s));
    return a;
}

QString displayText(const Value& v)
{
    switch (v.kind()) {
    case boost::json::kind::string:
        return toQString(v.get_string());
    case boost::json::kind::int64:
        return QString::number(v.get_int64());
    case boost::json::kind::uint64:
        return QString::number(v.get_uint64());
    case boost::json::kind::double_: {
        const double d = v.get_double();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', 17);
    }
    case boost::json::kind::bool_:
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

namespace {
const Object* asObject(const Value* v)
{
    return v && v->is_object() ? &v->get_object() : nullptr;
}
} // namespace

KeyTable::KeyTable(std::initializer_list<std::string_view> keys)
    : m_keys(keys)
{
    std::size_t buckets = 8;
    while (buckets < 2 * m_keys.size())
        buckets *= 2;
    m_buckets.assign(buckets, -1);
    const std::size_t mask = buckets - 1;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // A key named twice answers at its first position.
        for (std::size_t b = bucketOf(m_keys[i]) & mask;; b = (b + 1) & mask) {
            if (m_buckets[b] < 0) {
                m_buckets[b] = int(i);
                break;
            }
            if (m_keys[std::size_t(m_buckets[b])] == m_keys[i])
                break;
        }
    }
}

std::size_t KeyTable::bucketOf(std::string_view key)
{
    const std::size_t n = key.size();
    if (n == 0)
        return 0;
    const auto byte = [&](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(key[i])); };
    const std::uint64_t h = n | byte(0) << 8 | byte(n / 2) << 16 | byte(n - 1) << 24;
    return std::size_t((h * 0x9E3779B97F4A7C15ULL) >> 40);
}

KeyTable::KeyTable(std::initializer_list<std::string_view> keys, std::initializer_list<std::string_view> kept)
    : KeyTable(keys)
{
    m_kept.assign(m_keys.size(), false);
    for (const std::string_view k : kept) {
        const int i = indexOf(k);
        Q_ASSERT(i >= 0);
        if (i >= 0)
            m_kept[std::size_t(i)] = true;
    }
}

namespace {

// Keys are short: up to 16 bytes they are compared as two words that
// overlap, which saves a call per key.
bool sameText(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n >= 8 && n <= 16)
        return word(a.data()) == word(b.data()) && word(a.data() + n - 8) == word(b.data() + n - 8);
    if (n >= 4 && n < 8)
        return half(a.data()) == half(b.data()) && half(a.data() + n - 4) == half(b.data() + n - 4);
    return std::memcmp(a.data(), b.data(), n) == 0;
}

} // namespace

int KeyTable::find(std::string_view key, int hint) const
{
    // The text at the hint (keys read from a page lie in the page), then the
    // key before it: the one just read, asked again (`has` before `child`).
    const auto at = [&](int i) {
        if (i < 0 || i >= size())
            return false;
        const std::string_view expected = m_keys[std::size_t(i)];
        return expected.data() == key.data() ? expected.size() == key.size() : sameText(expected, key);
    };
    if (at(hint))
        return hint;
    if (at(hint - 1))
        return hint - 1;
    const std::size_t mask = m_buckets.size() - 1;
    for (std::size_t b = bucketOf(key) & mask;; b = (b + 1) & mask) {
        const int i = m_buckets[b];
        if (i < 0)
            return -1;
        if (sameText(m_keys[std::size_t(i)], key))
            return i;
    }
}

Reader::Reader(const Value& value, Rule rule)
    : Reader(&value, rule)
{
}

Reader::Reader(const Object& object, Rule rule)
    : m_object(&object)
    , m_rule(rule)
{
}

Reader::Reader(const Value* value, Rule rule)
    : m_object(asObject(value))
    , m_rule(rule)
{
}

Reader::Reader(const Object& object, const KeyTable& keys, Rule rule)
    : m_object(&object)
    , m_rule(rule)
    , m_table(&keys)
{
    std::fill_n(m_slots.begin(), inlineSlots(), nullptr);
    if (keys.size() > kInlineSlots)
        m_moreSlots.assign(std::size_t(keys.size() - kInlineSlots), nullptr);
    int hint = 0;
    for (const auto& member : object) {
        const boost::json::string_view k = member.key();
        const int i = keys.indexOf(std::string_view(k.data(), k.size()), hint);
        if (i >= 0) {
            if (i < kInlineSlots)
                m_slots[std::size_t(i)] = &member.value();
            else
                m_moreSlots[std::size_t(i - kInlineSlots)] = &member.value();
            hint = i + 1;
        }
    }
}

Reader::Reader(const Object& others, const KeyTable& keys, const Value* const* slots, Rule rule)
    : m_object(&others)
    , m_rule(rule)
    , m_table(&keys)
{
    const int n = keys.size();
    std::copy_n(slots, inlineSlots(), m_slots.begin());
    if (n > kInlineSlots)
        m_moreSlots.assign(slots + kInlineSlots, slots + n);
}

Reader::Reader(const Object& others, const KeyTable& keys, Value* const* slots, std::string_view* texts,
    const KeptParts* kept, Rule rule)
    : Reader(others, keys, const_cast<const Value* const*>(slots), rule)
{
    m_texts = texts;
    m_kept = kept;
}

Reader::Reader(const Reader& other)
    : m_object(other.m_object)
    , m_rule(other.m_rule)
    , m_state(other.state())
    , m_table(other.m_table)
    , m_moreSlots(other.m_moreSlots)
    , m_next(other.m_next)
    , m_texts(other.m_texts)
    , m_kept(other.m_kept)
{
    std::copy_n(other.m_slots.begin(), inlineSlots(), m_slots.begin());
}

Reader& Reader::operator=(const Reader& other)
{
    if (this != &other) {
        m_object = other.m_object;
        m_rule = other.m_rule;
        m_state = other.state();
        m_table = other.m_table;
        std::copy_n(other.m_slots.begin(), inlineSlots(), m_slots.begin());
        m_moreSlots = other.m_moreSlots;
        m_next = other.m_next;
        m_texts = other.m_texts;
        m_kept = other.m_kept;
    }
    return *this;
}

Reader::Reader(Reader&& other) noexcept
    : m_object(other.m_object)
    , m_rule(other.m_rule)
    , m_state(std::move(other.m_state))
    , m_table(other.m_table)
    , m_moreSlots(std::move(other.m_moreSlots))
    , m_next(other.m_next)
    , m_texts(other.m_texts)
    , m_kept(other.m_kept)
{
    std::copy_n(other.m_slots.begin(), inlineSlots(), m_slots.begin());
}

Reader& Reader::operator=(Reader&& other) noexcept
{
    if (this != &other) {
        m_object = other.m_object;
        m_rule = other.m_rule;
        m_state = std::move(other.m_state);
        m_table = other.m_table;
        std::copy_n(other.m_slots.begin(), inlineSlots(), m_slots.begin());
        m_moreSlots = std::move(other.m_moreSlots);
        m_next = other.m_next;
        m_texts = other.m_texts;
        m_kept = other.m_kept;
    }
    return *this;
}

const std::shared_ptr<Reader::State>& Reader::state() const
{
    if (!m_state)
        m_state = std::make_shared<State>();
    return m_state;
}

const Value* Reader::slot(int i) const
{
    return i < kInlineSlots ? m_slots[std::size_t(i)] : m_moreSlots[std::size_t(i - kInlineSlots)];
}

void Reader::markWrongShape(std::string_view key, const char* expected) const
{
    if (m_rule == Rule::Strict || m_rule == Rule::Lenient)
        markUnreadable(key, expected);
}

void Reader::markUnreadable(std::string_view key, const char* expected) const
{
    State& s = *state();
    if (!s.failed)
        s.error = QStringLiteral("%1: expected %2")
                      .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QLatin1String(expected));
    s.failed = true;
}

const Value* Reader::lookUp(std::string_view key, std::string_view** text) const
{
    *text = nullptr;
    if (!m_object)
        return nullptr;
    if (m_table) {
        const int i = m_table->indexOf(key, m_next);
        if (i >= 0) {
            m_next = i + 1;
            if (m_texts && m_texts[i].data())
                *text = &m_texts[i];
            return slot(i);
        }
    }
    auto it = m_object->find(boost::json::string_view(key.data(), key.size()));
    return it == m_object->end() ? nullptr : &it->value();
}

const Value* Reader::get(std::string_view key) const
{
    std::string_view* text = nullptr;
    const Value* v = lookUp(key, &text);
    if (text) {
        // The slot's owner lent it to be filled: the value is asked for itself.
        putText(*const_cast<Value*>(v), boost::json::string_view(text->data(), text->size()));
        *text = {};
    }
    return v;
}

std::optional<std::string_view> Reader::textView(std::string_view key) const
{
    std::string_view* text = nullptr;
    const Value* v = lookUp(key, &text);
    if (text)
        return *text;
    if (v && v->is_string())
        return std::string_view(v->get_string().data(), v->get_string().size());
    return std::nullopt;
}

bool Reader::has(std::string_view key) const
{
    std::string_view* text = nullptr;
    const Value* v = lookUp(key, &text);
    return text || (v && !v->is_null());
}

QString TextPool::text(boost::json::string_view utf8)
{
    const std::string_view key(utf8.data(), utf8.size());
    if (key.empty())
        return toQString(utf8);
    if (m_slots.empty())
        m_slots.resize(kSlots);
    const std::size_t hash = std::hash<std::string_view>()(key);
    for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        Entry& e = m_slots[i];
        if (e.utf8.empty()) {
            if (m_used >= kSlots / 4 * 3)
                return toQString(utf8);
            e.utf8.assign(key);
            e.text = toQString(utf8);
            ++m_used;
            return e.text;
        }
        if (sameText(e.utf8, key))
            return e.text;
    }
}

std::optional<QString> Reader::optString(std::string_view key) const
{
    return readString(key, nullptr);
}

std::optional<QString> Reader::optString(std::string_view key, TextPool* pool) const
{
    return readString(key, pool);
}

QString Reader::string(std::string_view key, TextPool* pool) const
{
    return readString(key, pool).value_or(QString());
}

std::optional<QString> Reader::readString(std::string_view key, TextPool* pool) const
{
    std::string_view* text = nullptr;
    const Value* v = lookUp(key, &text);
    if (text) {
        const boost::json::string_view utf8(text->data(), text->size());
        return pool ? pool->text(utf8) : toQString(utf8);
    }
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return pool ? pool->text(v->get_string()) : toQString(v->get_string());
    if (m_rule == Rule::Convert && (v->is_number() || v->is_bool()))
        return displayText(*v);
    if (m_rule == Rule::Lenient)
        return displayText(*v);
    return std::nullopt;
}

QString Reader::string(std::string_view key, const QString& fallback) const
{
    return optString(key).value_or(fallback);
}

std::optional<qint64> Reader::optInteger(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // Past the range of a 64-bit integer a number is no integer at all (a
    // wrapped or truncated id would name another record).
    if (v->is_uint64()) {
        if (v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(v->get_uint64());
        if (m_rule == Rule::Lenient) // a figure of another kind is none: no false 0
            markUnreadable(key, "an integer");
        return std::nullopt;
    }
    if (m_rule == Rule::Lenient) {
        constexpr double kLimit = 9223372036854775808.0;
        if (v->is_double() && std::isfinite(v->get_double()) && v->get_double() > -kLimit && v->get_double() < kLimit)
            return qint64(v->get_double());
        if (m_rule == Rule::Lenient) // a figure of another kind is none: no false 0
            markUnreadable(key, "an integer");
        return std::nullopt;
    }
    if (m_rule == Rule::Convert) {
        if (v->is_double()) {
            // 2^63 is exact as a double; every finite double below it fits.
            constexpr double kLimit = 9223372036854775808.0;
            const double d = v->get_double();
            if (std::isfinite(d) && d > -kLimit && d < kLimit)
                return qint64(d);
            return std::nullopt;
        }
        if (v->is_string()) {
            bool ok = false;
            const qint64 n = toQString(v->get_string()).trimmed().toLongLong(&ok);
            if (ok)
                return n;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

qint64 Reader::integer(std::string_view key, qint64 fallback) const
{
    return optInteger(key).value_or(fallback);
}

std::optional<double> Reader::optNumber(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_double())
        return v->get_double();
    if (v->is_int64())
        return double(v->get_int64());
    if (v->is_uint64())
        return double(v->get_uint64());
    if (m_rule == Rule::Convert && v->is_string()) {
        bool ok = false;
        const double d = toQString(v->get_string()).trimmed().toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    if (m_rule == Rule::Lenient)
        markUnreadable(key, "a number");
    return std::nullopt;
}

double Reader::number(std::string_view key, double fallback) const
{
    return optNumber(key).value_or(fallback);
}

bool Reader::boolean(std::string_view key, bool fallback) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return fallback;
    if (v->is_bool())
        return v->get_bool();
    if (m_rule == Rule::Lenient)
        return false;
    if (m_rule == Rule::Convert) {
        if (v->is_string()) {
            const QString s = toQString(v->get_string()).trimmed().toLower();
            if (s == u"true" || s == u"1")
                return true;
            if (s == u"false" || s == u"0")
                return false;
            return fallback;
        }
        if (v->is_int64())
            return v->get_int64() != 0;
    }
    return fallback;
}

Reader Reader::child(std::string_view key) const
{
    const Value* v = get(key);
    if (v && !v->is_null() && !v->is_object())
        markWrongShape(key, "an object");
    Reader r(v, m_rule);
    r.m_state = state(); // failures of nested reads count for the whole record
    return r;
}

Reader Reader::child(std::string_view key, const KeyTable& keys) const
{
    const Value* v = get(key);
    if (v && !v->is_null() && !v->is_object())
        markWrongShape(key, "an object");
    const Object* object = asObject(v);
    Reader r = object ? Reader(*object, keys, m_rule) : Reader(v, m_rule);
    r.m_state = state(); // failures of nested reads count for the whole record
    return r;
}

const Array* Reader::array(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_array()) {
        markWrongShape(key, "a list");
        return nullptr;
    }
    return &v->get_array();
}

Value Reader::take(std::string_view key) const
{
    const Value* v = get(key);
    return v ? detached(*v) : Value();
}

Array Reader::takeArray(std::string_view key) const
{
    const Array* a = array(key);
    return a ? detached(*a) : Array();
}

template <class Part> const Part* Reader::giveAway(const Part* v) const
{
    if (!m_kept || v->storage().get() != m_kept->arena)
        return nullptr;
    // Moved within the arena: no copy, and it goes with the arena, unwalked.
    void* at = m_kept->arena->allocate(sizeof(Part), alignof(Part));
    return ::new (at) Part(std::move(*const_cast<Part*>(v)));
}

SharedValue Reader::share(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return SharedValue();
    if (const Value* kept = giveAway(v))
        return SharedValue(m_kept->keeper, *kept);
    return SharedValue(detached(*v));
}

SharedArray Reader::shareArray(std::string_view key) const
{
    const Array* a = array(key);
    if (!a || a->empty())
        return SharedArray();
    if (const Array* kept = giveAway(a))
        return SharedArray(m_kept->keeper, *kept);
    return SharedArray(detached(*a));
}

QStringList Reader::stringList(std::string_view key) const
{
    QStringList out;
    if (const Array* a = array(key)) {
        for (const auto& item : *a) {
            if (item.is_string())
                out << toQString(item.get_string());
            else if (m_rule == Rule::Convert && !item.is_null() && !item.is_structured())
                out << displayText(item);
            // an element of another kind reads as missing
        }
    }
    return out;
}

qint64 wholeInteger(const Value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return v.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()) ? qint64(v.get_uint64()) : 0;
    // A number with a fraction part (85.0 too) is no whole number.
    if (!v.is_string())
        return 0;
    const QString text = toQString(v.get_string());
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    return ok ? n : 0;
}

std::optional<qint64> Reader::optWholeInteger(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    return json::wholeInteger(*v);
}

bool Reader::textFlag(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return false;
    if (v->is_bool())
        return v->get_bool();
    return v->is_string() && toQString(v->get_string()).compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<qint64> Reader::requiredId(std::string_view key) const
{
    const Value* v = get(key);
    const std::optional<qint64> id = v && !v->is_null() ? std::optional(json::wholeInteger(*v)) : std::nullopt;
    if (id && *id > 0)
        return id;
    markUnreadable(key, "a positive whole number");
    return std::nullopt;
}

std::optional<qint64> Reader::figureInteger(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64() && v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(v->get_uint64());
    markUnreadable(key, "an integer");
    return std::nullopt;
}

std::optional<double> Reader::figureNumber(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_number())
        return v->to_number<double>();
    markUnreadable(key, "a number");
    return std::nullopt;
}

QString Reader::requiredText(std::string_view key, TextPool* pool) const
{
    std::string_view* text = nullptr;
    const Value* v = lookUp(key, &text);
    QString out;
    if (text)
        out = pool ? pool->text(boost::json::string_view(text->data(), text->size()))
                   : toQString(boost::json::string_view(text->data(), text->size()));
    else if (v && v->is_string())
        out = pool ? pool->text(v->get_string()) : toQString(v->get_string());
    if (out.trimmed().isEmpty()) {
        markUnreadable(key, "a text");
        return QString();
    }
    return out;
}

std::optional<QString> Reader::looseText(std::string_view key, TextPool* pool) const
{
    std::string_view* text = nullptr;
    const Value* v = lookUp(key, &text);
    const auto decode = [pool](boost::json::string_view utf8) { return pool ? pool->text(utf8) : toQString(utf8); };
    if (text)
        return decode(boost::json::string_view(text->data(), text->size()));
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return decode(v->get_string());
    return displayText(*v);
}

} // namespace json
