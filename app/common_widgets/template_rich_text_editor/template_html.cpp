#include "common_widgets/template_rich_text_editor/template_html.h"

#include <QRegularExpression>
#include <QUrl>

#include <array>
#include <optional>

namespace {

// The entities the reader decodes, without their "&".
constexpr std::array<std::pair<const char*, char16_t>, 6> kTemplateHtmlEntities { {
    { "amp;", u'&' },
    { "lt;", u'<' },
    { "gt;", u'>' },
    { "nbsp;", u' ' },
    { "#39;", u'\'' },
    { "quot;", u'"' },
} };

// The entity starting at `at` (just after an "&"): its length, 0 for none.
qsizetype templateHtmlEntityAt(QStringView text, qsizetype at, char16_t* decoded)
{
    for (const auto& [name, ch] : kTemplateHtmlEntities) {
        const QLatin1StringView n(name);
        if (text.mid(at).startsWith(n)) {
            if (decoded)
                *decoded = ch;
            return n.size();
        }
    }
    return 0;
}

QString escapeTemplateHtmlText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<')
            out += QLatin1StringView("&lt;");
        else if (c == u'>')
            out += QLatin1StringView("&gt;");
        else if (c == u'&' && templateHtmlEntityAt(text, i + 1, nullptr) > 0)
            out += QLatin1StringView("&amp;");
        else
            out += c;
    }
    return out;
}

QString encodeTemplateHtmlLink(const QString& link)
{
    QString out;
    out.reserve(link.size());
    for (const QChar c : link) {
        if (c == u'"')
            out += QLatin1StringView("%22");
        else if (c == u'<')
            out += QLatin1StringView("%3C");
        else if (c == u'>')
            out += QLatin1StringView("%3E");
        else
            out += c;
    }
    return out;
}

QString decodeTemplateHtmlEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t decoded = 0;
        const qsizetype n = text[i] == u'&' ? templateHtmlEntityAt(text, i + 1, &decoded) : 0;
        if (n > 0) {
            out += QChar(decoded);
            i += n;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What a character looks like in the HTML: its wrappers. The link is the
// target as written (encoded), empty when it would not be written.
struct TemplateLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString link;

    bool operator==(const TemplateLook&) const = default;
};

QString wrapInLook(QString inner, const TemplateLook& look)
{
    if (look.underline)
        inner = QLatin1StringView("<u>") + inner + QLatin1StringView("</u>");
    if (look.italic)
        inner = QLatin1StringView("<em>") + inner + QLatin1StringView("</em>");
    if (look.bold)
        inner = QLatin1StringView("<strong>") + inner + QLatin1StringView("</strong>");
    if (!look.link.isEmpty())
        inner = QLatin1StringView("<a href=\"") + look.link + QLatin1StringView("\">") + inner
            + QLatin1StringView("</a>");
    return inner;
}

// The runs seen as lines, which is how the writer groups them. A line is
// an item when it starts in a numbered run (an empty line: when its break
// is numbered) and is not blank; a blank line of a numbered run between two
// items of one list is dropped. Items in a row are one list, but for an item
// that starts with "1. ", which begins a list of its own: so two lists typed
// one after the other stay two, and a list that changes style inside stays one.
class TemplateLines {
public:
    struct Block {
        bool isList = false;
        qsizetype from = 0; // text, for a block that is not a list
        qsizetype to = 0;
        QList<int> items; // line numbers, for a list
    };

    explicit TemplateLines(const QList<RichTextRun>& runs)
    {
        for (const RichTextRun& r : runs) {
            if (r.text.isEmpty())
                continue;
            TemplateLook look { r.bold, r.italic, r.underline, encodeTemplateHtmlLink(r.link) };
            if (r.link.isEmpty() || !template_html::isAllowedLink(look.link))
                look.link.clear();
            m_looks.append(look);
            for (qsizetype i = 0; i < r.text.size(); ++i) {
                m_lookOf.append(int(m_looks.size() - 1));
                m_numbered.append(r.numbered);
            }
            m_text += r.text;
        }
        qsizetype start = 0;
        for (;;) {
            const qsizetype end = m_text.indexOf(u'\n', start);
            m_lines.append({ start, end < 0 ? m_text.size() : end });
            if (end < 0)
                break;
            start = end + 1;
        }
        for (Line& line : m_lines) {
            const qsizetype first = line.start < line.end ? line.start : line.end;
            const bool numbered = first < m_text.size() && m_numbered[first];
            const bool blank = QStringView(m_text).mid(line.start, line.end - line.start).trimmed().isEmpty();
            line.kind = !numbered ? Line::Plain : (blank ? Line::ListBlank : Line::Item);
            line.marker = line.kind == Line::Item ? markerLength(line) : 0;
            line.startsList = line.kind == Line::Item
                && QStringView(m_text).mid(line.start, line.end - line.start).startsWith(QLatin1StringView("1. "));
        }
    }

    QList<Block> blocks() const
    {
        QList<Block> out;
        const int n = int(m_lines.size());
        for (int k = 0; k < n;) {
            if (m_lines[k].kind == Line::Item) {
                Block list { true };
                list.items.append(k);
                int j = k + 1;
                for (;;) {
                    int next = j;
                    while (next < n && m_lines[next].kind == Line::ListBlank)
                        ++next;
                    if (next >= n || m_lines[next].kind != Line::Item || m_lines[next].startsList)
                        break;
                    list.items.append(next);
                    j = next + 1;
                }
                k = list.items.last() + 1;
                out.append(std::move(list));
                continue;
            }
            int m = k;
            while (m < n && m_lines[m].kind != Line::Item)
                ++m;
            Block text { false, m_lines[k].start, m_lines[m - 1].end };
            // The break before a list: the reader puts a numbered one there
            // itself after text that does not end its line; any other is written.
            if (m < n) {
                const Line& last = m_lines[m - 1];
                const bool implied = last.start < last.end && m_numbered[last.end];
                if (!implied)
                    text.to = last.end + 1;
            }
            out.append(text);
            k = m;
        }
        return out;
    }

    qsizetype itemStart(int line) const { return m_lines[line].start + m_lines[line].marker; }
    qsizetype lineEnd(int line) const { return m_lines[line].end; }

    // The look every character of the items has (markers included), if there is one.
    std::optional<TemplateLook> commonLook(const QList<int>& items) const
    {
        std::optional<int> look;
        for (int line : items) {
            for (qsizetype i = m_lines[line].start; i < m_lines[line].end; ++i) {
                if (!look)
                    look = m_lookOf[i];
                else if (m_looks[m_lookOf[i]] != m_looks[*look])
                    return std::nullopt;
            }
        }
        if (!look)
            return std::nullopt;
        return m_looks[*look];
    }

    QString textToHtml(qsizetype from, qsizetype to) const
    {
        QString out = escapeTemplateHtmlText(QStringView(m_text).mid(from, to - from));
        out.replace(u'\n', QLatin1StringView("<br>"));
        return out;
    }

    // [from, to) as pieces of one look each, every break a <br>.
    QString piecesToHtml(qsizetype from, qsizetype to) const
    {
        QString out;
        for (qsizetype i = from; i < to;) {
            qsizetype j = i + 1;
            while (j < to && m_looks[m_lookOf[j]] == m_looks[m_lookOf[i]])
                ++j;
            out += wrapInLook(textToHtml(i, j), m_looks[m_lookOf[i]]);
            i = j;
        }
        return out;
    }

    // The items of the list that the line before the last one ends, counted
    // back to its start as blocks() would group them; 0 when it ends none.
    int itemsBeforeLastLine() const
    {
        int count = 0;
        for (int k = int(m_lines.size()) - 2; k >= 0; --k) {
            if (m_lines[k].kind == Line::ListBlank)
                continue;
            if (m_lines[k].kind != Line::Item)
                break;
            ++count;
            if (m_lines[k].startsList)
                break;
        }
        return count;
    }

private:
    struct Line {
        enum Kind { Plain, ListBlank, Item };
        qsizetype start = 0;
        qsizetype end = 0; // the break's position, or the text's end
        Kind kind = Plain;
        qsizetype marker = 0; // the leading "N. " an item is written without
        bool startsList = false;
    };

    qsizetype markerLength(const Line& line) const
    {
        // The marker the reader puts before an item, so blanks typed after it stay the item's own.
        static const QRegularExpression marker(QStringLiteral("^\\d+\\. "));
        return marker.match(QStringView(m_text).mid(line.start, line.end - line.start)).capturedLength();
    }

    QString m_text;
    QList<TemplateLook> m_looks;
    QList<int> m_lookOf; // per character
    QList<bool> m_numbered; // per character
    QList<Line> m_lines;
};

} // namespace

namespace template_html {

QString toPlainText(const QString& html)
{
    // A list stands on lines of its own, as it does in the editor.
    QString out;
    bool afterList = false;
    for (const RichTextRun& run : parse(html)) {
        if (run.text.isEmpty())
            continue;
        const bool breakBefore = run.numbered || afterList;
        if (breakBefore && !out.isEmpty() && !out.endsWith(u'\n') && !run.text.startsWith(u'\n'))
            out += u'\n';
        out += run.text;
        afterList = run.numbered;
    }
    return out;
}

bool isAllowedLink(const QString& link)
{
    const QString scheme = QUrl(link.trimmed()).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

QString runToHtml(const RichTextRun& run)
{
    return toHtml({ run });
}

QString toHtml(const QList<RichTextRun>& runs)
{
    const TemplateLines lines(runs);
    QString out;
    for (const TemplateLines::Block& block : lines.blocks()) {
        if (!block.isList) {
            out += lines.piecesToHtml(block.from, block.to);
            continue;
        }
        // A list whose every character looks the same (its markers too) is
        // wrapped whole; otherwise each item holds its pieces in their looks.
        const std::optional<TemplateLook> common = lines.commonLook(block.items);
        QString inner = QStringLiteral("<ol>");
        for (int line : block.items) {
            const qsizetype from = lines.itemStart(line), to = lines.lineEnd(line);
            inner += QLatin1StringView("<li>");
            inner += common ? lines.textToHtml(from, to) : lines.piecesToHtml(from, to);
            inner += QLatin1StringView("</li>");
        }
        inner += QLatin1StringView("</ol>");
        out += common ? wrapInLook(inner, *common) : inner;
    }
    return out;
}

int nextListNumber(const QList<RichTextRun>& runs)
{
    return TemplateLines(runs).itemsBeforeLastLine() + 1;
}

QList<RichTextRun> parse(const QString& html)
{
    QList<RichTextRun> runs;
    if (html.isEmpty())
        return runs;
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    RichTextStyle style;
    QString buffer;
    int counter = 0;
    auto flush = [&] {
        if (buffer.isEmpty())
            return;
        runs.append(RichTextRun::styled(decodeTemplateHtmlEntities(buffer), style));
        buffer.clear();
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c != u'<') {
            buffer += c;
            continue;
        }
        const qsizetype close = html.indexOf(u'>', i + 1);
        if (close < 0) {
            buffer += c;
            continue;
        }
        QStringView tag = QStringView(html).mid(i + 1, close - i - 1);
        i = close;
        const bool closing = tag.startsWith(u'/');
        if (closing)
            tag = tag.mid(1);
        qsizetype nameEnd = 0;
        while (nameEnd < tag.size() && !tag[nameEnd].isSpace() && tag[nameEnd] != u'/' && tag[nameEnd] != u'>')
            ++nameEnd;
        const QString name = tag.left(nameEnd).toString().toLower();
        if (name == u"strong" || name == u"em" || name == u"u") {
            flush();
            bool& flag = name == u"strong" ? style.bold : (name == u"em" ? style.italic : style.underline);
            flag = !closing;
        } else if (name == u"ol") {
            counter = 0;
            flush();
            style.numbered = !closing;
            // A list stands on lines of its own: after text that does not
            // end its line, the list's run begins with the break.
            if (!closing && !runs.isEmpty() && !runs.last().text.endsWith(u'\n'))
                buffer += u'\n';
        } else if (name == u"li") {
            if (closing) {
                buffer += u'\n';
            } else {
                ++counter;
                buffer += QString::number(counter) + QLatin1StringView(". ");
            }
        } else if (name == u"br") {
            if (!closing)
                buffer += u'\n';
        } else if (name == u"a") {
            flush();
            style.link.clear();
            if (!closing) {
                const QRegularExpressionMatch m = href.match(tag);
                if (m.hasMatch() && isAllowedLink(m.captured(1)))
                    style.link = m.captured(1);
            }
        }
    }
    flush();
    return runs;
}

} // namespace template_html
