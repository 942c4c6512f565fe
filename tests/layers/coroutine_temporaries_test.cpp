// GCC 12 destroys some temporaries of a `co_await` expression twice: a
// lambda's closure converted to a std::function parameter, and the array
// behind a braced list. A closure holding a QPointer then leaves the
// object's guard count one short (a later QPointer frees it under the
// others); one holding a QString releases its text twice. The mend is to
// name the callback or the list, or to make the task in a statement of
// its own and await it after (`auto shown = show(…); co_await
// std::move(shown);`). This test reads every source file of app/ and fails
// on a `co_await` expression that still builds such a temporary.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#ifndef KESTRUM_APP_SOURCE_DIR
#error "KESTRUM_APP_SOURCE_DIR names the app/ folder to check"
#endif

namespace {

// The text with comments, string and character literals blanked (newlines
// kept, so offsets still give line numbers).
QString codeOnly(const QString& text)
{
    QString out = text;
    enum class In { code, line, block, str, chr, raw } in = In::code;
    QString rawEnd;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        const auto blank = [&](qsizetype at) {
            if (out.at(at) != u'\n')
                out[at] = u' ';
        };
        switch (in) {
        case In::code:
            if (c == u'/' && next == u'/') {
                in = In::line;
                blank(i);
            } else if (c == u'/' && next == u'*') {
                in = In::block;
                blank(i);
            } else if (c == u'R' && next == u'"') {
                const qsizetype open = out.indexOf(u'(', i + 2);
                rawEnd = u')' + out.mid(i + 2, open - i - 2) + u'"';
                in = In::raw;
                i = open;
            } else if (c == u'"') {
                in = In::str;
            } else if (c == u'\'' && !(i > 0 && out.at(i - 1).isDigit() && next.isLetterOrNumber())) {
                in = In::chr; // u'x' too, but not a digit separator (1'000)
            }
            break;
        case In::line:
            if (c == u'\n')
                in = In::code;
            else
                blank(i);
            break;
        case In::block:
            if (c == u'*' && next == u'/') {
                blank(i);
                blank(i + 1);
                ++i;
                in = In::code;
            } else {
                blank(i);
            }
            break;
        case In::str:
        case In::chr:
            if (c == u'\\') {
                blank(i);
                if (i + 1 < out.size())
                    blank(++i);
            } else if ((in == In::str && c == u'"') || (in == In::chr && c == u'\'')) {
                in = In::code;
            } else {
                blank(i);
            }
            break;
        case In::raw:
            if (out.mid(i, rawEnd.size()) == rawEnd) {
                i += rawEnd.size() - 1;
                in = In::code;
            } else {
                blank(i);
            }
            break;
        }
    }
    return out;
}

// The end of the expression a `co_await` at `from` starts: a `;` or an
// unmatched closing bracket or comma at its own depth.
qsizetype expressionEnd(const QString& code, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}') {
            if (--depth < 0)
                return i;
        } else if ((c == u';' || c == u',') && depth == 0)
            return i;
    }
    return code.size();
}

// What in `expression` is a temporary the compiler may destroy twice: a
// lambda capturing anything but `this` or references, or a braced list
// of a Qt container. Empty when there is none.
QString doubleDestroyedTemporary(const QString& expression)
{
    static const QRegularExpression lambda(QStringLiteral(R"(([(,={]|\breturn)\s*\[([^\[\]]*)\]\s*[({])"));
    for (auto it = lambda.globalMatch(expression); it.hasNext();) {
        const auto m = it.next();
        for (QString capture : m.captured(2).split(u',', Qt::SkipEmptyParts)) {
            capture = capture.trimmed();
            if (capture != u"this" && !capture.startsWith(u'&'))
                return QStringLiteral("a lambda capturing ") + capture;
        }
    }
    static const QRegularExpression list(
        QStringLiteral(R"(\b(QList|QStringList|QVector|QVariantList|QVariantMap|QMap|QHash)\b(\s*<[^;{}]*>)?\s*\{)"));
    if (const auto m = list.match(expression); m.hasMatch())
        return QStringLiteral("a braced ") + m.captured(1);
    return {};
}

struct Finding {
    QString where;
    QString what;
};

QList<Finding> findingsIn(const QString& path, const QString& text)
{
    QList<Finding> out;
    const QString code = codeOnly(text);
    static const QRegularExpression await(QStringLiteral(R"(\bco_await\b)"));
    for (auto it = await.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype end = expressionEnd(code, m.capturedEnd());
        const QString what = doubleDestroyedTemporary(code.mid(m.capturedEnd(), end - m.capturedEnd()));
        if (!what.isEmpty())
            out.append({ path + u':' + QString::number(code.left(m.capturedStart()).count(u'\n') + 1), what });
    }
    return out;
}

} // namespace

TEST(CoroutineTemporariesTest, theCheckFindsWhatTheCompilerDestroysTwiceAndNothingElse)
{
    struct Case {
        const char* code;
        bool found;
    };
    const Case cases[] = {
        { "co_await show([guard](int p) { return p; });", true },
        { "co_await show(label, [name](const T& t) { use(name, t); });", true },
        { "const bool ok = co_await ask({ QStringLiteral(\"a\") }, QStringList { x });", true },
        { "co_await save(QList<int> { 1, 2 });", true },
        { "co_await show([](int p) { return p; });", false },
        { "co_await show([this](int p) { return p; });", false },
        { "co_await show([&](int p) { return p; });", false },
        { "co_await load(ids[0]); auto f = [guard] { };", false },
        { "auto shown = show([guard] { }); co_await std::move(shown);", false },
        { "// co_await show([guard] { });\nx();", false },
        { "log(\"co_await show([guard] { })\");", false },
        { "split(u'+'); co_await show(u',', [guard] { }); int n = 1'000;", true },
        { "if (co_await check(a)) run([guard] { });", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(!findingsIn(QStringLiteral("case"), QString::fromUtf8(c.code)).isEmpty(), c.found) << c.code;
}

TEST(CoroutineTemporariesTest, noAwaitInAppBuildsATemporaryTheCompilerDestroysTwice)
{
    QStringList found;
    QDirIterator it(QStringLiteral(KESTRUM_APP_SOURCE_DIR), { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
        QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const Finding& f :
            findingsIn(path.mid(qsizetype(sizeof(KESTRUM_APP_SOURCE_DIR))), QString::fromUtf8(file.readAll())))
            found << f.where + QStringLiteral(": ") + f.what;
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << "name these before the co_await:\n" << found.join(u'\n').toStdString();
}
