/*
 * Checks the text side of the widget kit: text shorthands and small layout helpers, the HTML view,
 * the clamped text with its "read more" dialog, the notification banner, and how texts of
 * megabytes are cut to what can show. Tests build a widget, usually put it in the fixture's window
 * with place(), then read its laid-out lines, document runs, size answers or rendered pixels.
 * Several compare the widget with a second one built as a reference, so they hold without fixed
 * pixel numbers. Where a size or state depends on pending events, flushEvents() has to come
 * between the resize or click and the expectation.
 */
#include "display_fixture.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/base_extenstions/text_shorthands.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/text_content_dialog/text_content_dialog.h"
#include "utils/app_text_style.h"
#include "utils/screen_util.h"
#include "utils/shown_text.h"

#include <QTextBlock>
#include <QAbstractButton>
#include <QPainter>
#include <QTcpServer>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

using testing_support::flushEvents;

namespace {

// Qt keeps a <br> inside a paragraph as this separator, not as "\n", so expected run texts must be
// joined with it. Only toPlainText() turns it into a newline.
const QChar kLineBreak(QChar::LineSeparator);

// A pixel of the widget as it shows on a white page.
QColor pixel(QWidget* w, QPoint at)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Passing DrawChildren alone leaves out DrawWindowBackground, so the white fill stays visible
    // wherever the widget paints nothing or paints with partial alpha.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(at);
}

} // namespace

class TextShorthandsTest : public DisplayWindowTest { };

// Each shorthand is built once, and whatever a call leaves out is checked as a default.
// textRegular without a size must give 12, and textSemibold without a colour must give 0xFF2A2A2A.
TEST_F(TextShorthandsTest, defaultsOfTheTextShorthands)
{
    // The shorthands are made without a parent, so each row owns its text through the unique_ptr.
    // Rows can therefore not be copied, which is why the loop below takes them by reference.
    struct Case {
        std::unique_ptr<AppText> text;
        QRgb color;
        int weight;
        double size;
        bool poppins;
    };
    const QColor grey = QColor::fromRgba(0xFF677489);
    Case cases[] = {
        { std::unique_ptr<AppText>(WidgetTextX::textRegular(QStringLiteral("a"), grey)), 0xFF677489, 400, 12, false },
        { std::unique_ptr<AppText>(WidgetTextX::textMedium(QStringLiteral("a"), grey)), 0xFF677489, 500, 12, false },
        { std::unique_ptr<AppText>(WidgetTextX::textSemibold(QStringLiteral("a"), 16)), 0xFF2A2A2A, 600, 16, false },
        { std::unique_ptr<AppText>(WidgetTextX::textBoldLocal(QStringLiteral("a"), 18)), 0xFF1B1B1B, 700, 18, false },
        { std::unique_ptr<AppText>(WidgetTextX::textRegularLocal(QStringLiteral("a"), grey, 13)), 0xFF677489, 400, 13,
            false },
        { std::unique_ptr<AppText>(WidgetTextX::textMediumLocal(QStringLiteral("a"), grey, 13)), 0xFF677489, 500, 13,
            false },
        { std::unique_ptr<AppText>(WidgetTextX::textSemiboldLocal(QStringLiteral("a"), grey, 15)), 0xFF677489, 600, 15,
            false },
        { std::unique_ptr<AppText>(WidgetTextX::textRegularLocalSecondary(QStringLiteral("a"), grey)), 0xFF677489, 400,
            12, true },
        { std::unique_ptr<AppText>(WidgetTextX::textMediumLocalSecondary(QStringLiteral("a"))), 0xFF2A2A2A, 500, 12,
            true },
        { std::unique_ptr<AppText>(WidgetTextX::textBoldLocalSecondary(QStringLiteral("a"), grey, 20)), 0xFF677489, 700,
            20, true },
        { std::unique_ptr<AppText>(WidgetTextX::textSemiboldLocalSecondary(QStringLiteral("a"), grey, 14)), 0xFF677489,
            600, 14, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text->color(), QColor::fromRgba(c.color));
        EXPECT_EQ(c.text->font().weight(), QFont::Weight(c.weight));
        // The table holds unscaled sizes. The font's pixel size is the scaled one rounded to a
        // whole pixel, so the expectation goes through the same sp() and qRound().
        EXPECT_EQ(c.text->font().pixelSize(), qRound(ScreenUtil::sp(c.size)));
        // The two booleans are compared, so a row with poppins false also fails if the family is
        // Poppins. The family found is printed because the booleans alone would not tell it.
        EXPECT_EQ(c.text->font().family() == QStringLiteral("Poppins"), c.poppins)
            << c.text->font().family().toStdString();
        // Zero stands for no line limit here, not for no lines.
        EXPECT_EQ(c.text->maxLines(), 0);
        EXPECT_EQ(c.text->alignment(), Qt::AlignLeft);
    }
}

// The same sentence is laid out twice at 160 px, once limited to one line and once free, so the
// cut comes from the limit and not from the text or the width.
TEST_F(TextShorthandsTest, oneLineWithEllipsisCutsLongText)
{
    auto* text = place(WidgetTextX::textMedium(QStringLiteral("A long account description that cannot fit on one "
                                                              "line of a narrow card in the list"),
                           Qt::black, { .maxLines = 1, .overflow = TextOverflow::ellipsis }),
        QSize(160, 30));
    const QStringList lines = text->visibleLines();
    // This has to be an ASSERT, since first() below must not run on an empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QChar(0x2026)));
    EXPECT_TRUE(text->didExceedMaxLines());
    // Without a limit the text wraps and shows all of itself.
    auto* free = place(WidgetTextX::textMedium(text->text(), Qt::black), QSize(160, 200));
    EXPECT_GT(free->visibleLines().size(), 1);
    // Joining the wrapped lines with single spaces gives the text back only if each break fell on
    // a space and no word was split or dropped.
    EXPECT_EQ(free->visibleLines().join(u' '), text->text());
}

namespace {

// What a widget paints itself, over transparency (grab() would fill the
// window background first).
QImage ownPixels(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With no window background drawn and a transparent start, alpha 0 means that neither the
    // widget nor its children painted there. The margin and tint checks rely on that.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST_F(TextShorthandsTest, gapsRadiiBoxesAndTintedImages)
{
    std::unique_ptr<QWidget> v(DoubleExtension::toVSB(12));
    std::unique_ptr<QWidget> h(DoubleExtension::toHSB(7));
    EXPECT_EQ(v->sizeHint().height(), 12);
    EXPECT_EQ(v->maximumHeight(), 12);
    EXPECT_EQ(h->maximumWidth(), 7);
    const BorderRadius r = DoubleExtension::toAllBorderRadius(6);
    EXPECT_EQ(r.topLeft, 6);
    EXPECT_EQ(r.topRight, 6);
    EXPECT_EQ(r.bottomLeft, 6);
    EXPECT_EQ(r.bottomRight, 6);

    // The rounded corner view is a white box with square corners and fixed spacing.
    auto* row = new QVBoxLayout;
    row->addWidget(DoubleExtension::toVSB(20));
    auto* view = place(RoundedCornerWidgetX::roundedCornerView(row), QSize(300, 100));
    flushEvents();
    // The view's layout margins are the sum of an outer margin (14 and 6) and a padding of 16,
    // each scaled and rounded before adding. At a scale of 1 that gives 30 at the sides and 22 at
    // top and bottom.
    const int side = qRound(ScreenUtil::r(14));
    const int vertical = qRound(ScreenUtil::r(6));
    EXPECT_EQ(view->layout()->contentsMargins(),
        QMargins(side, vertical, side, vertical)
            + QMargins(qRound(ScreenUtil::r(16)), qRound(ScreenUtil::r(16)), qRound(ScreenUtil::r(16)),
                qRound(ScreenUtil::r(16))));
    const QImage shot = ownPixels(view);
    // This is the first pixel inside the outer margin, the very tip of the box. A rounded corner
    // would leave it transparent or half covered.
    EXPECT_EQ(shot.pixelColor(side, vertical), QColor(Qt::white)); // the corner is square
    EXPECT_EQ(shot.pixelColor(side - 1, vertical).alpha(), 0); // the margin shows the parent

    // Tinting keeps each painted pixel's coverage and replaces its colour.
    std::unique_ptr<QWidget> own(ImageExtension::toSvgImage(QStringLiteral("assets/svg/company_blue.svg")));
    std::unique_ptr<QWidget> tinted(
        ImageExtension::toSvgImage(QStringLiteral("assets/svg/company_blue.svg"), QColor(Qt::red), 48.0, 48.0));
    EXPECT_EQ(own->size(), QSize(24, 24)); // its own size
    EXPECT_EQ(tinted->size(), QSize(48, 48));
    const QImage a = ownPixels(own.get());
    const QImage b = ownPixels(tinted.get());
    // The counters prove that the pixel loops met something. Without them a picture that failed to
    // load would leave no opaque pixel to compare, and the test would pass.
    int blue = 0;
    int red = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QColor c = b.pixelColor(x, y);
            // Nearly transparent edge pixels are skipped, because premultiplied storage rounds
            // their colour and an exact comparison with red could fail there.
            if (c.alpha() > 200) {
                EXPECT_EQ(c.rgb(), QColor(Qt::red).rgb());
                ++red;
            }
        }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelColor(x, y).alpha() > 200 && a.pixelColor(x, y).blue() > 200)
                ++blue;
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    std::unique_ptr<QWidget> square(
        ImageExtension::toSvgImageSize(QStringLiteral("assets/svg/company_list.svg"), Qt::green, 30));
    EXPECT_EQ(square->size(), QSize(30, 30));
}

class AppHtmlViewTest : public DisplayWindowTest { };

// Each case is split by the view into plain runs and chips, which are compared in order with the
// expected list. Only line break tags act as markup in this mode; a <p> stays in the text as
// typed.
TEST_F(AppHtmlViewTest, variableModeShowsChipsAndLeavesMarkupAsWritten)
{
    struct Run {
        bool chip;
        QString text;
    };
    // An absent map and a given map are different cases. Without a map the chip shows the
    // placeholder on grey; with one it shows the value on pale blue, and a name the map lacks,
    // such as company, keeps its braces on that same blue. chipColor is 0 in rows that expect no
    // chip and is not read for them.
    struct Case {
        QString html;
        std::optional<QMap<QString, QString>> variables;
        QList<Run> expected;
        QRgb chipColor;
    };
    const QMap<QString, QString> sample { { QStringLiteral("first_name"), QStringLiteral("Maria") },
        { QStringLiteral("evil"), QStringLiteral("<b>bold</b>") } };
    const Case cases[] = {
        { QStringLiteral("Hi {{first_name}},<br>Thanks"), std::nullopt,
            { { false, QStringLiteral("Hi ") }, { true, QStringLiteral("{{first_name}}") },
                { false, QStringLiteral(",") + kLineBreak + QStringLiteral("Thanks") } },
            0xFFEEEEEE },
        { QStringLiteral("Hi {{first_name}} from {{company}}"), sample,
            { { false, QStringLiteral("Hi ") }, { true, QStringLiteral("Maria") }, { false, QStringLiteral(" from ") },
                { true, QStringLiteral("{{company}}") } },
            0x192196F3 },
        { QStringLiteral("{{first name}} and {{first-name}} stay"), sample,
            { { false, QStringLiteral("{{first name}} and {{first-name}} stay") } }, 0 },
        { QStringLiteral("<p>kept</p><br/>x"), std::nullopt,
            { { false, QStringLiteral("<p>kept</p>") + kLineBreak + QStringLiteral("x") } }, 0 },
        // A value put in by the client is text, never markup.
        { QStringLiteral("{{evil}}"), sample, { { true, QStringLiteral("<b>bold</b>") } }, 0x192196F3 },
        { QStringLiteral("{{a}}{{b}}"), std::nullopt,
            { { true, QStringLiteral("{{a}}") }, { true, QStringLiteral("{{b}}") } }, 0xFFEEEEEE },
    };
    for (const auto& c : cases) {
        AppHtmlView view(c.html, { .highlightVariables = true, .variables = c.variables });
        const auto runs = view.runs();
        // The loop indexes both lists by the same i, so the sizes must agree before it starts.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.html.toStdString();
        for (qsizetype i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].chip, c.expected[i].chip) << c.html.toStdString() << " #" << i;
            EXPECT_EQ(runs[i].text, c.expected[i].text) << c.html.toStdString() << " #" << i;
            if (runs[i].chip) {
                EXPECT_EQ(runs[i].background.rgba(), c.chipColor) << c.html.toStdString();
            }
        }
    }
}

// The variables are passed without highlightVariables, so they must have no effect: the
// placeholder keeps its braces though the map has a value for it, and no run is a chip.
TEST_F(AppHtmlViewTest, htmlModeRendersMarkupUnderOneStyleAndShowsVariablesAsWritten)
{
    auto* view = place(
        new AppHtmlView(QStringLiteral("<p>Hi <b>{{first_name}}</b></p><p>Second</p>"),
            { .variables = QMap<QString, QString> { { QStringLiteral("first_name"), QStringLiteral("Maria") } } }),
        QSize(300, 100));
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Hi {{first_name}}\nSecond"));
    // At least one run must exist, or the loop below would have nothing to check and pass.
    EXPECT_TRUE(view->runs().size() >= 1);
    for (const auto& r : view->runs())
        EXPECT_FALSE(r.chip);
    // This is the first fragment of the first paragraph, the "Hi " before the bold part, so it
    // carries the view's base format without the <b>.
    const QTextCharFormat f = view->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor::fromRgba(0xFF2A2A2A));
    // Qt gives a <p> a top margin by default, so a zero here shows that the view's own style
    // reached the block.
    EXPECT_EQ(view->document()->begin().blockFormat().topMargin(), 0);

    auto* colored = place(new AppHtmlView(QStringLiteral("<span>x</span>"), { .textColor = QColor(Qt::red) }));
    EXPECT_EQ(colored->document()->begin().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
}

TEST_F(AppHtmlViewTest, formattedLinesStandOneAndSevenTenthsOfTheTypeSizeApart)
{
    // 14 px type, line height 1.7: about 24 px a line, not the font's own line height times 1.7.
    auto* view = place(new AppHtmlView(QStringLiteral("<p>One</p><p>Two</p><p>Three</p>")), QSize(300, 200));
    // 14 times 1.7 is 23.8, so three lines come to about 71 px. The bounds of 69 and 77 leave room
    // for rounding each line to 23 or 25 px.
    const int height = view->heightForWidth(300);
    EXPECT_GE(height, 3 * 23);
    EXPECT_LE(height, 3 * 25 + 2);
    // A heading is not squeezed into the body's line.
    auto* heading = place(new AppHtmlView(QStringLiteral("<h1>Big</h1>")), QSize(300, 200));
    // The metrics come from the font the heading was really given in the document, so the check
    // follows the heading's size whatever it is. A fixed body line of about 24 px would cut larger
    // type.
    const QFontMetrics big(heading->document()->begin().begin().fragment().charFormat().font());
    EXPECT_GE(heading->heightForWidth(300), big.height());
}

// Empty input differs by mode: the HTML mode takes no height at all, while the variable mode still
// has a positive height.
TEST_F(AppHtmlViewTest, emptyTextAndLineLimits)
{
    auto* html = place(new AppHtmlView(QString()), QSize(300, 100));
    EXPECT_EQ(html->heightForWidth(300), 0);
    auto* variables = place(new AppHtmlView(QString(), { .highlightVariables = true }), QSize(300, 100));
    EXPECT_GT(variables->heightForWidth(300), 0);

    const QString longText = QStringLiteral("word ").repeated(200);
    auto* limited
        = place(new AppHtmlView(longText, { .maxLines = 2, .overflow = TextOverflow::ellipsis }), QSize(300, 100));
    auto* full = place(new AppHtmlView(longText), QSize(300, 100));
    // A thousand characters at 300 px fill many lines, so two of them must stay under a quarter of
    // the full height.
    EXPECT_LT(limited->heightForWidth(300), full->heightForWidth(300) / 4);
    limited->resize(300, limited->heightForWidth(300));
    flushEvents();
    EXPECT_TRUE(limited->didExceedMaxLines());
}

// A layout pass asks a view's height at several widths, each more than
// once; every answer is what a view asked once at that width says, with its
// line limit's state, and the view is left laid out at its own width.
TEST_F(AppHtmlViewTest, heightsAskedAgainAtOtherWidthsAreThoseOfAViewAskedOnce)
{
    // The first paragraph has 760 characters, so its line count changes strongly between 80 and
    // 1400 px and an answer kept for the wrong width would show.
    const QString text = QStringLiteral("<p>") + QStringLiteral("quarterly outreach ").repeated(40)
        + QStringLiteral("</p><p>second paragraph</p>");
    for (const std::optional<int> maxLines : { std::optional<int>(4), std::optional<int>() }) {
        SCOPED_TRACE(maxLines.value_or(0));
        const AppHtmlViewOptions options { .maxLines = maxLines, .overflow = TextOverflow::ellipsis };
        auto* view = place(new AppHtmlView(text, options), QSize(300, 100));
        // More widths than any pass asks, coming back to each.
        for (const int width : { 300, 120, 600, 300, 80, 120, 900, 1400, 600, 80, 300 }) {
            // A new view for each width has no earlier answers to reuse, which makes it the
            // reference. The unique_ptr removes it from the window before the next width is tried.
            std::unique_ptr<AppHtmlView> fresh(place(new AppHtmlView(text, options), QSize(300, 100)));
            EXPECT_EQ(view->heightForWidth(width), fresh->heightForWidth(width)) << width;
            EXPECT_EQ(view->didExceedMaxLines(), fresh->didExceedMaxLines()) << width;
            // Asking for a height lays the text out at the asked width. If the document were left
            // there, the next paint would break lines for a width the view does not have.
            EXPECT_EQ(view->document()->textWidth(), view->viewport()->width()) << width;
        }
    }
}

TEST_F(AppHtmlViewTest, aLocalPictureItNamesIsNeverRead)
{
    // The document's own loader reads local files where the view's gives
    // nothing; the view's document reads none.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture must really exist on disk. With a missing file the resource would be invalid
    // anyway and the expectations below would prove nothing.
    ASSERT_TRUE(picture.save(path));
    const QUrl local = QUrl::fromLocalFile(path);
    auto* view = place(
        new AppHtmlView(QStringLiteral("<p><b>x</b><img src=\"%1\"></p>").arg(local.toString())), QSize(300, 100));
    // Grabbing forces layout and painting, the moment when a document asks for the pictures it
    // names.
    view->grab();
    // The document is asked directly here, not through the view's loadResource(), because its own
    // fallback is what could read the file.
    EXPECT_FALSE(view->document()->resource(QTextDocument::ImageResource, local).isValid());
    EXPECT_FALSE(view->document()->resource(QTextDocument::StyleSheetResource, local).isValid());
    // Only the first character is compared, so whatever stands for the picture in the plain text
    // does not matter.
    EXPECT_EQ(view->toPlainText().trimmed().left(1), QStringLiteral("x"));
}

TEST_F(AppHtmlViewTest, nothingIsFetchedNeitherRemoteNorLocal)
{
    QTcpServer server;
    // Without a port given, the system picks a free one, and serverPort() puts it into the address
    // below. A fixed port could clash with another process.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString remote = QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.serverPort());
    auto* view = place(new AppHtmlView(QStringLiteral("<p>Logo <img src=\"%1\"> and <img src=\"file:///etc/hostname\"> "
                                                      "<a href=\"https://northwind.example\">site</a></p>")
                                           .arg(remote)),
        QSize(300, 100));
    view->grab();
    // A fetch would stay open: the peer never answers.
    ASSERT_TRUE(testing_support::waitForAnswers(std::chrono::seconds(5)));
    // The test never takes a connection from the server, so one that had been made would still be
    // pending here.
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(view->loadResource(QTextDocument::ImageResource, QUrl(remote)).isValid());
    EXPECT_FALSE(
        view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    EXPECT_FALSE(view->openLinks());
    EXPECT_FALSE(view->openExternalLinks());
    EXPECT_FALSE(view->textInteractionFlags() & Qt::LinksAccessibleByMouse);
}

class ReadMoreTest : public DisplayWindowTest { };

// The texts are built at run time from the real font, so the boundary between "fits" and
// "overflows" is exact: fitting is the longest text that fills three lines, and next is the same
// text with one word more.
TEST_F(ReadMoreTest, theLinkAppearsOnlyWhenTheTextOverflowsAtItsWidth)
{
    const TextStyle style = AppTextStyle::text14StyleW400();
    const int width = 260;
    // The longest run of words that still fits in three lines.
    AppText probe(QString(), style);
    QString fitting;
    QString next;
    // Words are added one at a time, "word1", "word1 word2" and so on, until the text exceeds
    // three lines at 260 px. The last candidate that fitted stays in fitting.
    for (int i = 1; i < 200; ++i) {
        const QString candidate = (fitting.isEmpty() ? QString() : fitting + u' ') + QStringLiteral("word%1").arg(i);
        probe.setText(candidate);
        probe.setMaxLines(3);
        if (probe.didExceedMaxLines(width)) {
            next = candidate;
            break;
        }
        fitting = candidate;
    }
    // If 199 words had not overflowed, there would be no text for the link case and the checks
    // below would mean nothing.
    ASSERT_FALSE(next.isEmpty());
    probe.setText(fitting);
    probe.resize(width, 100);
    // Lifting the limit shows how many lines the text takes by itself. Exactly three proves that
    // it sits at the limit and does not merely stay below it.
    probe.setMaxLines(0);
    ASSERT_EQ(probe.visibleLines().size(), 3);

    auto* two
        = place(new ClampedTextReadMore(QStringLiteral("Short text\non two lines"), QStringLiteral("About"), 3, style),
            QSize(width, 200));
    EXPECT_FALSE(two->isLinkShown());
    auto* exact = place(new ClampedTextReadMore(fitting, QStringLiteral("About"), 3, style), QSize(width, 200));
    EXPECT_FALSE(exact->isLinkShown());
    auto* over = place(new ClampedTextReadMore(next, QStringLiteral("About"), 3, style), QSize(width, 200));
    EXPECT_TRUE(over->isLinkShown());
    EXPECT_TRUE(over->textView()->visibleLines().last().endsWith(QChar(0x2026)));
    // Given room, the same text fits and the link goes.
    over->resize(width * 3, 200);
    flushEvents();
    EXPECT_FALSE(over->isLinkShown());

    // Text of spaces alone counts as empty: no text view is made and the widget takes no room, so
    // textView() can be null.
    auto* blank = place(new ClampedTextReadMore(QStringLiteral("   "), QStringLiteral("About"), 3, style));
    EXPECT_EQ(blank->sizeHint(), QSize(0, 0));
    EXPECT_EQ(blank->textView(), nullptr);
}

TEST_F(ReadMoreTest, readMoreOpensTheWholeTextAndBothControlsCloseIt)
{
    const QString text = QStringLiteral("Northwind supplies specialty foods. ").repeated(20).trimmed();
    auto* more = place(
        new ClampedTextReadMore(text, QStringLiteral("About"), 2, AppTextStyle::text14StyleW400()), QSize(300, 200));
    // The click below needs the link, so the test stops here if two lines were enough for the
    // text.
    ASSERT_TRUE(more->isLinkShown());
    QTest::mouseClick(more->link(), Qt::LeftButton);
    flushEvents();
    ASSERT_EQ(host->layers().size(), 1);
    OverlayLayer* layer = host->topLayer();
    EXPECT_DOUBLE_EQ(layer->barrierOpacity(), 0.45);
    auto* dialog = qobject_cast<TextContentDialog*>(layer->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->body()->toPlainText(), text);
    EXPECT_LE(dialog->width(), 640);
    EXPECT_LE(dialog->height(), 560);
    EXPECT_GE(dialog->geometry().left(), 48);
    testing_support::saveScreenshot(window.get(), QStringLiteral("display_text_content_dialog"));

    // The footer's "Close".
    QAbstractButton* footerClose = nullptr;
    // The footer button is found by its text and the header icon further down by its tooltip,
    // which keeps the two ways of closing apart.
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Close"))
            footerClose = b;
    ASSERT_NE(footerClose, nullptr);
    QTest::mouseClick(footerClose, Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(host->layers().isEmpty());

    // The header's close icon, and the awaited show completes.
    bool done = false;
    // A named lambda: a coroutine keeps referring to its closure.
    auto body = [&]() -> QCoro::Task<> {
        // A text of spaces is passed on purpose: the dialog must show its placeholder text in
        // place of a blank body.
        co_await TextContentDialog::show(QStringLiteral("Note"), QStringLiteral("   "));
        done = true;
    };
    // A QCoro task starts running at once, so show() has been called by the time events are
    // flushed. The coroutine then waits at co_await, and done turns true only after the dialog is
    // closed.
    auto task = body();
    flushEvents();
    auto* empty = qobject_cast<TextContentDialog*>(host->topLayer()->content());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->body()->toPlainText(), TextContentDialog::kEmptyText);
    QAbstractButton* icon = nullptr;
    for (auto* b : empty->findChildren<QAbstractButton*>())
        if (b->toolTip() == QStringLiteral("Close"))
            icon = b;
    ASSERT_NE(icon, nullptr);
    QTest::mouseClick(icon, Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(done);
    EXPECT_TRUE(host->layers().isEmpty());
}

class NotificationBannerTest : public DisplayWindowTest { };

TEST_F(NotificationBannerTest, tintsByKindAndWrapsUnderItself)
{
    EXPECT_EQ(NotificationBanner::tint(ToastType::success), QColor::fromRgba(0xFF2196F3));
    EXPECT_EQ(NotificationBanner::tint(ToastType::failed), QColor::fromRgba(0xFFDB0000));
    EXPECT_EQ(NotificationBanner::tint(ToastType::warning), QColor::fromRgba(0xFFE65100));

    auto* banner = place(new NotificationBanner(QStringLiteral("The sheet must be shared with anyone who has the link, "
                                                               "or the import cannot read it at all."),
                             ToastType::success, 12),
        QSize(240, 120));
    // heightForWidth() gives -1 for a widget whose height does not depend on its width, hence the
    // fallback to the size hint.
    banner->resize(240, banner->heightForWidth(240) > 0 ? banner->heightForWidth(240) : banner->sizeHint().height());
    flushEvents();
    EXPECT_GT(banner->messageView()->visibleLines().size(), 1);
    EXPECT_EQ(banner->messageView()->color(), QColor::fromRgba(0xFF2196F3));
    EXPECT_EQ(banner->icon()->iconName(), QStringLiteral("info_outline"));
    // For a size of 12 the icon is 21.6 px, rounded to 22.
    EXPECT_EQ(banner->icon()->width(), qRound(12 * 1.8));
    // The icon stays at the top of the first line.
    EXPECT_EQ(banner->icon()->y(), banner->messageView()->y());
    // A tenth of the tint behind it.
    const QColor fill = pixel(banner, QPoint(banner->width() - 3, banner->height() / 2));
    // The tint's red is 0x21, or 33. A tenth of the way from white is 255 - 222 / 10 = 233, and
    // the tolerance of 3 allows for rounding in alpha and blending.
    EXPECT_NEAR(fill.red(), 255 - (255 - 0x21) / 10, 3);
}

// A text of megabytes in the kit's text: the lines shown are what a short
// text of the same start shows, and the natural width is one bounded line.
TEST(AppTextLongTextTest, aTextOfMegabytesShowsItsLinesAsAShortOneWould)
{
    const QString start = QStringLiteral("Harborpine Holdings quarterly outreach ");
    // After the four words comes one unbroken run of two million letters, so no space offers an
    // early place to stop.
    const QString huge = start + QString(2 * 1024 * 1024, u'x');
    for (const int maxLines : { 1, 2, 3 }) {
        SCOPED_TRACE(maxLines);
        AppText whole(huge);
        whole.setMaxLines(maxLines);
        whole.setOverflow(TextOverflow::ellipsis);
        whole.resize(240, 100);
        // The reference: the same start, a few lines' worth long.
        AppText reference(huge.left(shown_text::budget(maxLines, 240)) + QStringLiteral("xx"));
        reference.setMaxLines(maxLines);
        reference.setOverflow(TextOverflow::ellipsis);
        reference.resize(240, 100);
        EXPECT_EQ(whole.visibleLines(), reference.visibleLines());
        EXPECT_EQ(whole.visibleLines().size(), maxLines);
        EXPECT_TRUE(whole.visibleLines().last().endsWith(QChar(0x2026)));
        EXPECT_TRUE(whole.didExceedMaxLines());
        EXPECT_EQ(whole.heightForWidth(240), reference.heightForWidth(240));
        EXPECT_LE(whole.sizeHint().width(), 4001);
    }
    // As many lines as the text needs: at most the shown characters' worth.
    AppText unlimited(huge);
    unlimited.resize(240, 100);
    qsizetype shown = 0;
    for (const QString& line : unlimited.visibleLines())
        shown += line.size();
    EXPECT_LE(shown, shown_text::kMaxShownCharacters);
    // Even without a line limit the text reports that it was cut, because the bound on shown
    // characters left part of it out.
    EXPECT_TRUE(unlimited.didExceedMaxLines());
}

// Rich text of megabytes in the one HTML view: only what it can show is
// parsed and laid out, and it shows as the same start would.
TEST_F(AppHtmlViewTest, aTextOfMegabytesLaysOutOnlyWhatItShows)
{
    const QString start = QStringLiteral("<p><b>Harborpine</b> quarterly outreach ");
    const QString huge = start + QStringLiteral("word ").repeated(400 * 1024) + QStringLiteral("</p>");
    for (const std::optional<int> maxLines : { std::optional<int>(3), std::optional<int>() }) {
        SCOPED_TRACE(maxLines.value_or(0));
        const AppHtmlViewOptions options { .maxLines = maxLines, .overflow = TextOverflow::ellipsis };
        auto* whole = place(new AppHtmlView(huge, options), QSize(300, 100));
        // No limit is passed to budget() as 0, the same value that means unlimited for a text's
        // maxLines.
        const qsizetype shown = shown_text::budget(maxLines.value_or(0));
        // characterCount() also counts the document's closing paragraph separator, and the added
        // ellipsis is one character more, hence the 2.
        EXPECT_LE(whole->document()->characterCount(), shown + 2);
        EXPECT_EQ(whole->html(), huge); // the text kept is whole
        const QString text = whole->document()->toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Harborpine quarterly outreach word")));
        EXPECT_TRUE(text.endsWith(QChar(0x2026)));
        if (maxLines) {
            // Three lines of the same words: as high as a short text of them.
            auto* reference = place(
                new AppHtmlView(start + QStringLiteral("word ").repeated(200) + QStringLiteral("</p>"), options),
                QSize(300, 100));
            // 200 words are a thousand characters, more than three lines at 300 px, so both views
            // are limited by their lines and must be equally high.
            EXPECT_EQ(whole->heightForWidth(300), reference->heightForWidth(300));
        }
    }
}

// The kit's label with a text of megabytes: on one line it holds what one
// line can show, set to wrap (as its makers do after making it) what a text
// shown whole may show, each ending in "…"; its size hints are those of the
// bounded text, whatever the length past it. A description of a few
// thousand characters that wraps stays whole, and a text its maker set
// itself is left as set.
TEST(KitLabelLongTextTest, aLabelHoldsWhatItsLinesShowAndMeasuresNoMore)
{
    const QString start = QStringLiteral("Harborpine Holdings quarterly outreach ");
    const QString huge = start + QStringLiteral("sequence ").repeated(2 * 1024 * 1024 / 9);
    // The doubled text begins exactly like the single one, so both must be cut to the same text.
    // Any difference in the hints would mean that the length past the cut still counts.
    const QString huger = huge + huge;
    // The order matters: wrapping is set after the label is made and before it is polished, since
    // the amount of text held depends on wrapping. These labels are never shown, so the polish
    // that showing would bring is asked for directly.
    const auto make = [](const QString& text, bool wraps) {
        std::unique_ptr<QLabel> label(dt::label(text, 14, 500, tokens::kTextOnSurface));
        label->setWordWrap(wraps);
        label->ensurePolished();
        return label;
    };
    for (const bool wraps : { false, true }) {
        SCOPED_TRACE(wraps ? "wrapped" : "one line");
        const std::unique_ptr<QLabel> label = make(huge, wraps);
        const std::unique_ptr<QLabel> longer = make(huger, wraps);
        // The extra 1 is the ellipsis put after the cut.
        EXPECT_LE(label->text().size(), (wraps ? shown_text::kMaxShownCharacters : shown_text::budget(1)) + 1);
        EXPECT_TRUE(label->text().startsWith(start));
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
        EXPECT_EQ(label->sizeHint(), longer->sizeHint());
        EXPECT_EQ(label->minimumSizeHint(), longer->minimumSizeHint());
        if (wraps)
            EXPECT_EQ(label->heightForWidth(300), longer->heightForWidth(300));
    }
    const QString description = QStringLiteral("Pipeline review notes for the quarter. ").repeated(100);
    // The description has 3900 characters. It must exceed the budget of one line, or its staying
    // whole would say nothing about wrapping.
    ASSERT_GT(description.size(), shown_text::budget(1));
    EXPECT_EQ(make(description, true)->text(), description);
    EXPECT_EQ(make(QStringLiteral("Harborpine"), false)->text(), QStringLiteral("Harborpine"));
    std::unique_ptr<QLabel> replaced(dt::label(huge, 14, 500, tokens::kTextOnSurface));
    // The text is replaced before the polish, so polishing must not bring the start of the long
    // text back over it.
    replaced->setText(QStringLiteral("Loading…"));
    replaced->setWordWrap(true);
    replaced->ensurePolished();
    EXPECT_EQ(replaced->text(), QStringLiteral("Loading…"));
}
