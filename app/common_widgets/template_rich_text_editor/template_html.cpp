#include "common_widgets/template_rich_text_editor/template_html.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>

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
    if (run.text.isEmpty())
        return {};
    QString inner;
    // The marker is what the reader puts before an item, so blanks typed
    // after it stay the item's own.
    static const QRegularExpression marker(QStringLiteral("^\\d+\\. "));
    const QStringList lines = run.text.split(u'\n');
    // A list of blank lines only is its blank lines: an empty <ol> would read back as nothing.
    const bool isList = run.numbered
        && std::any_of(lines.begin(), lines.end(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    if (isList) {
        inner += QLatin1StringView("<ol>");
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            QString item = line;
            item.remove(marker);
            inner += QLatin1StringView("<li>") + escapeTemplateHtmlText(item) + QLatin1StringView("</li>");
        }
        inner += QLatin1StringView("</ol>");
    } else {
        inner = escapeTemplateHtmlText(run.text);
        inner.replace(u'\n', QLatin1StringView("<br>"));
    }
    if (run.underline)
        inner = QLatin1StringView("<u>") + inner + QLatin1StringView("</u>");
    if (run.italic)
        inner = QLatin1StringView("<em>") + inner + QLatin1StringView("</em>");
    if (run.bold)
        inner = QLatin1StringView("<strong>") + inner + QLatin1StringView("</strong>");
    if (!run.link.isEmpty() && isAllowedLink(run.link))
        inner = QLatin1StringView("<a href=\"") + encodeTemplateHtmlLink(run.link) + QLatin1StringView("\">") + inner
            + QLatin1StringView("</a>");
    return inner;
}

QString toHtml(const QList<RichTextRun>& runs)
{
    QString out;
    for (const RichTextRun& r : runs)
        out += runToHtml(r);
    return out;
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
