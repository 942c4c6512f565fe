#pragma once

// The HTML dialect in which template subjects and bodies are stored: seven
// tags (strong, em, u, a href, ol, li, br), written and read by hand, never
// through QTextDocument's HTML.
//
// Writing a run nests, from the outside in: a, strong, em, u, then the list
// or the text. A numbered run is one <ol> of its non-blank lines, each
// without its leading marker ("1. ", the one the reader puts there, so the
// blanks after it stay); one of blank lines only is written as those lines.
// A link whose scheme is not allowed is written as its text alone. In text "<" and ">" are written as entities,
// and "&" only where it would otherwise start one of the six entities the
// reader decodes ("Q&A" stays as it is), so whatever was typed reads back
// the same. In a link target the characters '"', '<' and '>' are
// percent-encoded.
//
// Reading knows only the seven tags (as switches, not counters) and drops
// every other tag, keeping its text; `href` is read only in double quotes;
// &amp; &lt; &gt; &nbsp; &#39; &quot; are decoded in one pass. A link whose
// scheme is not http, https or mailto is dropped.

#include "common_widgets/template_rich_text_editor/rich_text_runs.h"

namespace template_html {

QString runToHtml(const RichTextRun& run);
// The runs' HTML joined without separator.
QString toHtml(const QList<RichTextRun>& runs);
QList<RichTextRun> parse(const QString& html);

// The stored HTML as the text a message carries: the texts of the parsed
// runs (list markers kept, entities decoded, tags gone), nothing else.
QString toPlainText(const QString& html);

// The link schemes a template may carry: http, https and mailto.
bool isAllowedLink(const QString& link);

} // namespace template_html
