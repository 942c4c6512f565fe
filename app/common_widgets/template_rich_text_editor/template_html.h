#pragma once

// The HTML dialect in which template subjects and bodies are stored: seven
// tags (strong, em, u, a href, ol, li, br), written and read by hand, never
// through QTextDocument's HTML.
//
// Writing goes by lines. A line that starts in a numbered run and is not
// blank is a list item, written without its leading marker ("1. ", the one
// the reader puts there, so the blanks after it stay); items in a row are one
// <ol>, but for an item that starts with "1. ", which opens a list of its own.
// A blank line of a numbered run between two items of one list is dropped;
// any other line is text, each break a <br>. A list stands on lines of its
// own: the break that ends its last line is not written again, nor a
// numbered break before it after text (the reader puts that one back).
// Each piece of one look nests, from the outside in: a, strong, em, u, then
// the text; inside a list the pieces stand in their items, and a list whose
// every character looks the same (markers too) is wrapped whole, as
// "<u><ol>…</ol></u>". A link whose scheme is not allowed is written as its
// text alone. In text "<" and ">" are written as entities,
// and "&" only where it would otherwise start one of the six entities the
// reader decodes ("Q&A" stays as it is), so whatever was typed reads back
// the same. In a link target the characters '"', '<' and '>' are
// percent-encoded.
//
// Reading knows only the seven tags (as switches, not counters) and drops
// every other tag, keeping its text; `href` is read only in double quotes;
// &amp; &lt; &gt; &nbsp; &#39; &quot; are decoded in one pass. A link whose
// scheme is not http, https or mailto is dropped. An <ol> after text that does
// not end its line begins with a break.

#include "common_widgets/template_rich_text_editor/rich_text_runs.h"

namespace template_html {

QString runToHtml(const RichTextRun& run);
QString toHtml(const QList<RichTextRun>& runs);
// For runs whose text ends with a line break: the number the list item
// begun on the new line gets when written and read back (1 when the line
// before it ends no list).
int nextListNumber(const QList<RichTextRun>& runs);
QList<RichTextRun> parse(const QString& html);

// The stored HTML as the text a message carries: the texts of the parsed
// runs (list markers kept, entities decoded, tags gone), nothing else.
QString toPlainText(const QString& html);

// The link schemes a template may carry: http, https and mailto.
bool isAllowedLink(const QString& link);

} // namespace template_html
