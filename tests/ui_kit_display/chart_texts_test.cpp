// Qt Charts lays out every text it draws (axis labels, legends, titles) as
// HTML, and an HTML image names a file it then reads. The texts a chart is
// given are names from the server or the user: each kind of chart is given
// one that carries an image of a local file, which must never be opened,
// and the text must be drawn as it was written.

#include "display_fixture.h"

#include "common_widgets/lazy_module/charts_module.h"
#include "utils/lazy_module.h"

#include <QFile>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

using testing_support::flushEvents;

namespace {

// Tells whether a file was opened since it was made: the kernel reports
// every open of it, by anyone, through the watch.
class OpenWatch {
public:
    explicit OpenWatch(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return m_fd >= 0 && m_watch >= 0; }
    // Whether the file was opened or read since the last call.
    bool opened()
    {
        alignas(inotify_event) char buffer[4096];
        bool any = false;
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            any = true;
        return any;
    }

private:
    int m_fd;
    int m_watch = -1;
};

// The texts the chart drew, as a reader sees them.
QStringList drawnTexts(QWidget* chart)
{
    QStringList out;
    auto* view = qobject_cast<QGraphicsView*>(chart);
    if (!view || !view->scene())
        return out;
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            out << text->toPlainText();
    return out;
}

// Whether `label` is among the texts drawn as written: whole, or cut where
// the chart had no room for it ("..." for the rest, markup and all).
bool drawnAsWritten(const QStringList& drawn, const QString& label)
{
    return std::any_of(drawn.begin(), drawn.end(), [&](const QString& text) {
        return text == label
            || (text.endsWith(QStringLiteral("...")) && text.size() > 12 && label.startsWith(text.chopped(3)));
    });
}

} // namespace

class ChartTextsTest : public DisplayWindowTest { };

TEST_F(ChartTextsTest, everyChartDrawsItsTextsAsWrittenAndOpensNoFileTheyName)
{
    ChartsModule* charts = lazy_module::get<ChartsModule>(lazy_module::kCharts);
    ASSERT_TRUE(charts);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    OpenWatch watch(picture);
    ASSERT_TRUE(watch.watching());

    const QString tag = QStringLiteral("<img src=\"file://%1\" width=\"40\">").arg(picture);
    const QString first = QStringLiteral("Spring <b>&amp;</b> ") + tag;
    const QString second = tag + QStringLiteral(" a < b");

    const struct {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
    } kinds[] = {
        { "stacked bars",
            [&](QWidget* parent) {
                ChartsModule::StackedBars c;
                c.sets = { { first, Qt::blue, { 1, 2 } }, { second, Qt::gray, { 2, 1 } } };
                c.xLabels = { { first, 0 }, { second, 1 } };
                c.xMin = -0.5;
                c.xMax = 1.5;
                c.yMax = 4;
                return charts->createStackedBars(c, {}, {}, parent);
            } },
        { "area",
            [&](QWidget* parent) {
                ChartsModule::Area c;
                c.categories = { first, second };
                c.values = { 1, 2 };
                c.outline = { { 0, 1 }, { 1, 2 } };
                c.valueAxis = true;
                c.yMax = 3;
                c.lines = { { { { 0, 2 }, { 1, 1 } }, Qt::green, 2 } };
                return charts->createArea(c, {}, parent);
            } },
        { "area, spaced labels",
            [&](QWidget* parent) {
                ChartsModule::Area c;
                c.categories = { QString(), first, QString(), second, QString() };
                c.values = { 1, 2, 1, 2, 1 };
                c.outline = { { 0, 1 }, { 1, 2 }, { 2, 1 }, { 3, 2 }, { 4, 1 } };
                c.yMax = 3;
                return charts->createArea(c, {}, parent);
            } },
        { "lines",
            [&](QWidget* parent) {
                ChartsModule::CategoryChart c;
                c.categories = { first, second };
                c.series = { { first, Qt::blue, { 1, 2 } }, { second, Qt::green, { 2, 1 } } };
                c.valueAxis = true;
                c.yMax = 3;
                return charts->createLines(c, {}, parent);
            } },
        { "points",
            [&](QWidget* parent) {
                ChartsModule::CategoryChart c;
                c.categories = { first, second };
                c.series = { { first, Qt::blue, { 1, 2 } } };
                c.yMax = 3;
                return charts->createPoints(c, {}, parent);
            } },
        { "grouped columns",
            [&](QWidget* parent) {
                ChartsModule::CategoryChart c;
                c.categories = { first, second };
                c.series = { { first, Qt::blue, { 1, 2 } }, { second, Qt::green, { 2, 1 } } };
                c.valueAxis = true;
                c.yMax = 3;
                return charts->createGroupedColumns(c, {}, parent);
            } },
        { "horizontal bars",
            [&](QWidget* parent) {
                ChartsModule::HorizontalBars c;
                c.bars = { { first, 3, Qt::blue }, { second, 5, Qt::green } };
                return charts->createHorizontalBars(c, {}, parent);
            } },
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        QWidget* chart = place(k.make(window.get()), QSize(1240, 360));
        ASSERT_TRUE(chart);
        testing_support::saveScreenshot(chart,
            QStringLiteral("chart_texts_")
                + QString::fromLatin1(k.kind).replace(QStringLiteral(", "), QStringLiteral("_")).replace(u' ', u'_'));
        const QStringList drawn = drawnTexts(chart);
        EXPECT_TRUE(drawnAsWritten(drawn, first)) << drawn.join(u'|').toStdString();
        EXPECT_TRUE(drawnAsWritten(drawn, second)) << drawn.join(u'|').toStdString();
        EXPECT_FALSE(watch.opened()) << "the chart read " << picture.toStdString();
        delete chart;
        flushEvents();
    }
}
