// The screens and the kit draw only the colours of utils/design_tokens.h:
// a colour written as a number or a "#RRGGBB" text beside them is a copy
// that drifts from the table (and from the other copies of it). This test
// reads every source of pages/, common_widgets/, splash/ and routes/ and
// refuses a colour literal in code (0xAARRGGBB, QColor(0xRRGGBB),
// QColor(r, g, b)) or inside a string (style sheets, rich text). Comments
// may name colours.

#include "source_split.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#ifndef KESTRUM_APP_SOURCE_DIR
#error "KESTRUM_APP_SOURCE_DIR names the app/ folder to check"
#endif

namespace colour_literals {

// The offsets of the colour literals of one source.
QList<qsizetype> colourLiterals(const QString& text)
{
    // 0xAARRGGBB (a QRgb); QColor(0xRRGGBB), QColor::fromRgb(0xRRGGBB) and
    // QColor name(0xRRGGBB); the same with (r, g, b[, a]) numbers, and
    // qRgb(…)/qRgba(…) of numbers.
    static const QRegularExpression kInCode(QStringLiteral(
        R"re((?<![\w.])0[xX][0-9A-Fa-f]{8}[uU]?(?![\w.])|\b(?:QColor::fromRgb|QColor(?:\s+[A-Za-z_]\w*)?|qRgba?)\s*[({]\s*(?:0[xX][0-9A-Fa-f]{6}\b|(?:\d+|0[xX][0-9A-Fa-f]+)\s*,\s*(?:\d+|0[xX][0-9A-Fa-f]+)\s*,\s*(?:\d+|0[xX][0-9A-Fa-f]+)\s*(?:,\s*(?:\d+|0[xX][0-9A-Fa-f]+)\s*)?[)}]))re"));
    // #RGB, #RRGGBB, #AARRGGBB not part of a longer name (an object name
    // selector such as #addButton, or #%1, is not a colour).
    static const QRegularExpression kInString(
        QStringLiteral(R"re(#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(?![0-9A-Za-z_\-])(?!\\[0-9A-Za-z]))re"));
    const source_split::Split s = source_split::split(text);
    QList<qsizetype> at;
    for (auto it = kInCode.globalMatch(s.code); it.hasNext();)
        at << it.next().capturedStart();
    for (auto it = kInString.globalMatch(s.strings); it.hasNext();)
        at << it.next().capturedStart();
    std::sort(at.begin(), at.end());
    return at;
}

} // namespace colour_literals

TEST(ColourLiterals, coloursAreToldApartFromOtherNumbersAndTexts)
{
    const struct {
        const char* source;
        int literals;
    } cases[] = {
        { "label(text, 12, 400, 0xFF1B1B1B);", 1 },
        { "label(text, 12, 400, tokens::kTextOnSurface);", 0 },
        { "p.setBrush(QColor(0, 0, 0, 40));", 1 },
        { "p.setBrush(QColor(255, 249, 254));", 1 },
        { "p.setBrush(QColor(0x21, 0x96, 0xF3, 26));", 1 },
        { "QColor c(0x1B1B1B);", 1 },
        { "return QColor::fromRgb(0x1B1B1B);", 1 },
        { "QColor sc(0, 0, 0, int(22.0 / (i + 1)));", 0 },
        { "return colours.background & 0xFFFFFF;", 0 },
        { "shadow->setColor(QColor(0, 0, 0, alpha));", 0 },
        { R"x(w->setStyleSheet(QStringLiteral("QLabel{color:#E2E8F0;}"));)x", 1 },
        { R"x(w->setStyleSheet(QStringLiteral("QLabel{color:#fff;border:1px solid #80FF0000}"));)x", 2 },
        { R"x(setText(QStringLiteral("<b style=\"color:#1B1B1B\">on</b>"));)x", 1 },
        { R"x(QStringLiteral("#%1{background:%2;}").arg(name, tokens::css(tokens::kWhite)))x", 0 },
        { R"x(QStringLiteral("#leadsSearchBox{border:none;}"))x", 0 },
        { R"x(QStringLiteral("#add-button{border:none;}"))x", 0 },
        { "// drawn in 0xFF1B1B1B, as the table says", 0 },
        { "/* #E2E8F0 */ int n = 0x10;", 0 },
        { "constexpr quint32 kSeed = 0x811C9DC5u;", 1 },
        { R"x(auto sheet = R"(QLabel { color: #334155; })";)x", 1 },
        { R"x(const char quote = '"'; int v = 0xFF;)x", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(colour_literals::colourLiterals(QString::fromUtf8(c.source)).size(), c.literals) << c.source;
}

TEST(ColourLiterals, screensAndKitDrawOnlyTheTokensColours)
{
    const QDir app(QDir::cleanPath(QStringLiteral(KESTRUM_APP_SOURCE_DIR)));
    QStringList wrong;
    int files = 0;
    for (const QString& folder : { QStringLiteral("pages"), QStringLiteral("common_widgets"), QStringLiteral("splash"),
             QStringLiteral("routes") }) {
        if (!app.exists(folder))
            continue;
        QDirIterator it(app.filePath(folder), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            ++files;
            const QString text = QString::fromUtf8(f.readAll());
            for (const qsizetype at : colour_literals::colourLiterals(text)) {
                const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
                const qsizetype end = text.indexOf(u'\n', at);
                wrong << QStringLiteral("app/%1:%2: %3")
                             .arg(app.relativeFilePath(path))
                             .arg(text.left(at).count(u'\n') + 1)
                             .arg(text.mid(start, end < 0 ? -1 : end - start).trimmed());
            }
        }
    }
    ASSERT_GT(files, 100) << "app/ was not found at " << app.path().toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " colour literals outside utils/design_tokens.h (name them there and use "
                                    "tokens::kName, tokens::color(…) or tokens::css(…)):\n"
                                 << wrong.join(u'\n').toStdString();
}
