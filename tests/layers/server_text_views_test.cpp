// Server text reaches the screen as rich text only through the one safe
// view. Qt shows any tooltip that looks like markup as rich text, and a rich
// tooltip or a text browser loads the images it names, local files
// included. So every tooltip the code gives (a widget's `setToolTip`, a
// delegate's `QToolTip::showText`, a model's `Qt::ToolTipRole`) is a text
// written in the code or goes through `plainToolTip`; a label of Qt's
// automatic format (one whose format its source never sets) shows only texts
// written in the code; and HTML is shown only by `AppHtmlView`, which loads
// nothing. These tests read every source of app/ and refuse anything else.

#include "app_source_lines.h"
#include "source_split.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace plain_tooltips {

// The index of the first `sep` of `e` outside brackets, or -1.
qsizetype topLevel(const QString& e, QChar sep, qsizetype from = 0)
{
    int depth = 0;
    for (qsizetype i = from; i < e.size(); ++i) {
        const QChar c = e.at(i);
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == sep && depth == 0) {
            // `::` is a scope, not a branch of a choice.
            if (sep == u':' && ((i + 1 < e.size() && e.at(i + 1) == u':') || (i > 0 && e.at(i - 1) == u':')))
                continue;
            return i;
        }
    }
    return -1;
}

// The index of the bracket that closes the one at `open`, or -1.
qsizetype closing(const QString& e, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < e.size(); ++i) {
        const QChar c = e.at(i);
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && --depth == 0)
            return i;
    }
    return -1;
}

// The arguments of the call whose opening bracket is at `open`.
QStringList arguments(const QString& code, qsizetype open)
{
    QStringList out;
    QString current;
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'(' || c == u'[' || c == u'{') {
            if (++depth == 1)
                continue;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0) {
                out << current;
                return out;
            }
        } else if (c == u',' && depth == 1) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

// Whether a tooltip expression (string literals blanked) is plain: a text of
// the code, a number, a named constant, nothing, `plainToolTip(…)`, or a
// choice between such.
bool isPlain(QString e)
{
    e = e.trimmed();
    static const QRegularExpression kWritten(
        QStringLiteral(
            R"(^(?:|(?:QStringLiteral|QLatin1String|QLatin1StringView|tr)\(\s*\)|QString\(\)|QVariant\(\)|\{\}|k[A-Z]\w*|QString::number\(.*\)|plainToolTip\(.*\))$)"),
        QRegularExpression::DotMatchesEverythingOption);
    if (kWritten.match(e).hasMatch())
        return true;
    const qsizetype question = topLevel(e, u'?');
    if (question >= 0) {
        const qsizetype colon = topLevel(e, u':', question + 1);
        return colon >= 0 && isPlain(e.mid(question + 1, colon - question - 1)) && isPlain(e.mid(colon + 1));
    }
    // Written texts and numbers joined.
    if (const qsizetype plus = topLevel(e, u'+'); plus > 0)
        return isPlain(e.left(plus)) && isPlain(e.mid(plus + 1));
    // QVariant(x) or (x): x, when that bracket closes at the end.
    const qsizetype open = e.startsWith(QLatin1String("QVariant(")) ? 8 : e.startsWith(u'(') ? 0 : -1;
    if (open >= 0 && closing(e, open) == e.size() - 1)
        return isPlain(e.mid(open + 1, e.size() - open - 2));
    return false;
}

// The tooltips of one source that are not plain: "line: expression".
QStringList unplainTooltips(const QString& text)
{
    const QString code = source_split::split(text).code;
    const auto lineOf = [&](qsizetype at) { return int(code.left(at).count(u'\n')) + 1; };
    QStringList out;
    const auto check = [&](qsizetype at, const QString& expression) {
        if (!isPlain(expression))
            out << QStringLiteral("%1: %2").arg(lineOf(at)).arg(expression.simplified());
    };
    static const QRegularExpression kSet(QStringLiteral(R"(\bsetToolTip\s*\()"));
    for (auto it = kSet.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        check(m.capturedStart(), arguments(code, m.capturedEnd() - 1).value(0));
    }
    static const QRegularExpression kShow(QStringLiteral(R"(\bQToolTip::showText\s*\()"));
    for (auto it = kShow.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        check(m.capturedStart(), arguments(code, m.capturedEnd() - 1).value(1));
    }
    // A model's tooltip: every return from where the role is named up to the
    // next role, case or the end of the function.
    static const QRegularExpression kRole(QStringLiteral(R"(\bQt::ToolTipRole\b)"));
    static const QRegularExpression kEnd(QStringLiteral(R"(\n\s*(?:case\b|default\s*:)|\brole\s*[!=]=|\n\})"));
    static const QRegularExpression kReturn(QStringLiteral(R"(\breturn\b([^;]*);)"));
    for (auto it = kRole.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype from = m.capturedEnd();
        const auto end = kEnd.match(code, from);
        const QString region = code.mid(from, end.hasMatch() ? end.capturedStart() - from : 600);
        for (auto r = kReturn.globalMatch(region); r.hasNext();)
            check(m.capturedStart(), r.next().captured(1));
    }
    return out;
}

// The labels of one source that may show a text not written in the code
// as markup: "line: expression". A label made here (`new QLabel`, the kit's
// `DtMeasuredLabel`) keeps Qt's automatic format, which renders any text
// that looks like markup, unless its format is set in the same source; so
// every text it is given, made with it or set later, must then be a text of
// the code, a number, or a choice or join of such. A label made with one
// argument is taken to be made with its parent when that is a bare name.
QStringList unplainLabels(const QString& text)
{
    const QString code = source_split::split(text).code;
    const auto lineOf = [&](qsizetype at) { return int(code.left(at).count(u'\n')) + 1; };
    QStringList out;
    static const QRegularExpression kMade(
        QStringLiteral(R"((?:([A-Za-z_][\w.]*(?:->\w+)?)\s*=\s*)?\bnew\s+(?:QLabel|DtMeasuredLabel)\s*\()"));
    static const QRegularExpression kBareName(QStringLiteral(R"(^\s*(?:[A-Za-z_]\w*(?:->\w+\(\))?)?\s*$)"));
    for (auto it = kMade.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        const QStringList made = arguments(code, m.capturedEnd() - 1);
        QStringList texts;
        if (made.size() >= 2 || (made.size() == 1 && !kBareName.match(made.first()).hasMatch()))
            texts << made.first();
        if (!name.isEmpty()) {
            const QString at = QRegularExpression::escape(name) + QStringLiteral(R"(\s*(?:->|\.)\s*)");
            if (QRegularExpression(at + QStringLiteral(R"(setTextFormat\s*\()")).match(code).hasMatch())
                continue;
            const QRegularExpression set(at + QStringLiteral(R"(setText\s*\()"));
            for (auto s = set.globalMatch(code); s.hasNext();)
                texts << arguments(code, s.next().capturedEnd() - 1).value(0);
        }
        for (const QString& t : texts)
            if (!isPlain(t))
                out << QStringLiteral("%1: %2").arg(lineOf(m.capturedStart())).arg(t.simplified());
    }
    return out;
}

} // namespace plain_tooltips

TEST(PlainTooltips, aTooltipIsAWrittenTextOrGoesThroughTheHelper)
{
    const struct {
        const char* source;
        int unplain;
    } cases[] = {
        { "b->setToolTip(QStringLiteral(\"Delete\"));", 0 },
        { "b->setToolTip(kGuideNotYet);", 0 },
        { "b->setToolTip(QString());", 0 },
        { "b->setToolTip(loading ? QStringLiteral(\"Enriching…\") : QStringLiteral(\"Enrich\"));", 0 },
        { "name->setToolTip(plainToolTip(t.name));", 0 },
        { "name->setToolTip(t.name);", 1 },
        { "name->setToolTip(QStringLiteral(\"Remove %1\").arg(email));", 1 },
        { "name->setToolTip(open ? t.name : QString());", 1 },
        { "QToolTip::showText(event->globalPos(), m_actions.at(i).tip, view);", 1 },
        { "QToolTip::showText(event->globalPos(), plainToolTip(tip), view);", 0 },
        { "case Qt::ToolTipRole:\n    return column == Name ? display(row, column) : QVariant();\ncase Qt::FontRole:",
            1 },
        { "case Qt::ToolTipRole:\n    return column == Name ? QVariant(plainToolTip(display(row, column).toString()))\n"
          "    : QVariant();\ndefault:\n    return display(row, column);",
            0 },
        { "case Qt::ToolTipRole:\n    if (link)\n        return plainToolTip(linkAt(row, column));\n"
          "    return {};\ndefault:",
            0 },
        { "if (role == Qt::ToolTipRole && column == Url)\n    return r.url;\nif (role != Qt::DisplayRole)", 1 },
        { "if (role == Qt::ToolTipRole)\n    return QString::number(r.count);\n}", 0 },
        { "// setToolTip(t.name) is what this must not do", 0 },
        { "label->setText(QStringLiteral(\"setToolTip(t.name)\"));", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain_tooltips::unplainTooltips(QString::fromUtf8(c.source)).size(), c.unplain) << c.source;
}

TEST(PlainLabels, aLabelOfAutomaticFormatIsGivenOnlyTextsOfTheCode)
{
    const struct {
        const char* source;
        int unplain;
    } cases[] = {
        { "auto* l = new QLabel(QStringLiteral(\"Active Hours\"), this);", 0 },
        { "auto* l = new QLabel(this);\nl->setText(QString::number(n) + QStringLiteral(\" emails\"));", 0 },
        { "auto* l = new QLabel(this);\nl->setText(n == 1 ? QStringLiteral(\"a\") : QStringLiteral(\"b\"));", 0 },
        { "auto* l = new QLabel(parent);\nl->setPixmap(p);", 0 },
        { "auto* l = new QLabel(title, this);", 1 },
        { "m_preview = new QLabel(this);\nm_preview->setText(QStringLiteral(\"x \") + previewText());", 1 },
        { "m_preview = new QLabel(this);\nm_preview->setTextFormat(Qt::PlainText);\nm_preview->setText(name);", 0 },
        { "auto* l = new QLabel(card);\nl->setTextFormat(Qt::RichText);\nl->setText(name.toHtmlEscaped());", 0 },
        { "layout->addWidget(new QLabel(m.timeLabel(), this));", 1 },
        { "auto* l = new DtMeasuredLabel(text, parent);", 1 },
        { "// auto* l = new QLabel(title, this);", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain_tooltips::unplainLabels(QString::fromUtf8(c.source)).size(), c.unplain) << c.source;
}

namespace {

// Every source of app/, whole: a call may span lines. Read once for the
// checks of this program.
const QMap<QString, QString>& appSources()
{
    static const QMap<QString, QString> sources = [] {
        QMap<QString, QString> read;
        app_source_lines::forEach([](const QString&) { return false; },
            [&](const QString& rel, int, const QString& line) { read[rel] += line + u'\n'; });
        return read;
    }();
    EXPECT_GT(sources.size(), 100);
    return sources;
}

} // namespace

TEST(PlainTooltips, everyTooltipOfTheProgramIsPlain)
{
    QStringList wrong;
    const QMap<QString, QString>& sources = appSources();
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        for (const QString& at : plain_tooltips::unplainTooltips(it.value()))
            wrong << QStringLiteral("app/%1:%2").arg(it.key(), at);
    EXPECT_TRUE(wrong.isEmpty()) << "Tooltips not through plainToolTip:\n" << wrong.join(u'\n').toStdString();
}

TEST(PlainLabels, everyLabelOfTheProgramShowsItsTextAsWritten)
{
    QStringList wrong;
    const QMap<QString, QString>& sources = appSources();
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        for (const QString& at : plain_tooltips::unplainLabels(it.value()))
            wrong << QStringLiteral("app/%1:%2").arg(it.key(), at);
    EXPECT_TRUE(wrong.isEmpty()) << "Labels of automatic format given a text not of the code (set the format):\n"
                                 << wrong.join(u'\n').toStdString();
}

TEST(SafeHtmlView, htmlIsShownOnlyThroughTheOneSafeView)
{
    // The safe view itself, and the dialog that shows its text as plain text.
    const QString view = QStringLiteral("common_widgets/base_extenstions/app_html_view.");
    const QString plainDialog = QStringLiteral("common_widgets/text_content_dialog/text_content_dialog.cpp");
    static const QRegularExpression kHtml(QStringLiteral(R"(\bsetHtml\s*\()"));
    static const QRegularExpression kBrowser(
        QStringLiteral(R"(\bnew\s+QTextBrowser\b|:\s*(?:public\s+)?QTextBrowser\s*[({])"));
    QStringList wrong;
    const QMap<QString, QString>& sources = appSources();
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        if (it.key().startsWith(view))
            continue;
        const QString code = source_split::split(it.value()).code;
        const auto lineOf = [&](qsizetype at) { return code.left(at).count(u'\n') + 1; };
        for (auto m = kHtml.globalMatch(code); m.hasNext();)
            wrong << QStringLiteral("app/%1:%2: setHtml").arg(it.key()).arg(lineOf(m.next().capturedStart()));
        if (it.key() == plainDialog)
            continue;
        for (auto m = kBrowser.globalMatch(code); m.hasNext();)
            wrong << QStringLiteral("app/%1:%2: a text browser of its own")
                         .arg(it.key())
                         .arg(lineOf(m.next().capturedStart()));
    }
    EXPECT_TRUE(wrong.isEmpty()) << "HTML not through AppHtmlView:\n" << wrong.join(u'\n').toStdString();
}
