/*
 * Builds the LinkedIn parts of a contact profile: a block of three graded insight cards and the
 * two career lists, experience and education. For the insights, raw counts from the record are
 * graded and shortened by small pure functions, and the cards only display the results. Both
 * career lists share one section template, which gets the entries and a callback that builds the
 * widget of one entry, and which rebuilds its whole content when the list is expanded or
 * collapsed. Career dates arrive as text, and a single parser decides what counts as a date for
 * the ranges, years and tenures derived from it.
 */
#include "pages/shared/profile/contact_profile_linkedin.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "models/contact/contact_details.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/tap/on_tap.h"
#include "utils/empty_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace linkedin_insights {

// Shortens a count for display. The limits are tested from the largest down, so each branch can
// rely on the number being below the one before.
QString fmtCount(qint64 n)
{
    // Negative counts are shown as "0" as well.
    if (n < 1)
        return QStringLiteral("0");
    // One decimal from a million up: 2,340,000 gives "2.3M".
    if (n >= 1000000)
        return QString::number(double(n) / 1000000.0, 'f', 1) + QLatin1Char('M');
    // From ten thousand up the decimal is dropped, so 12,345 gives "12K", while the branch below
    // turns 1,234 into "1.2K".
    if (n >= 10000)
        return QString::number(double(n) / 1000.0, 'f', 0) + QLatin1Char('K');
    if (n >= 1000)
        return QString::number(double(n) / 1000.0, 'f', 1) + QLatin1Char('K');
    return QString::number(n);
}

// Each limit belongs to the higher tier: 999 followers are EMERGING, 1000 are GROWING and 100000
// are INFLUENCER. The third field, the icon, stays empty because the audience card draws a fixed
// one.
Grade audienceTier(qint64 followers)
{
    if (followers <= 0)
        return { QStringLiteral("NO DATA"), tokens::kDisabledText, {} };
    if (followers < 1000)
        return { QStringLiteral("EMERGING"), tokens::kTextCaptionSlate, {} };
    if (followers < 10000)
        return { QStringLiteral("GROWING"), tokens::kAudienceGrowing, {} };
    if (followers < 100000)
        return { QStringLiteral("ESTABLISHED"), tokens::kLinkedinBlue, {} };
    return { QStringLiteral("INFLUENCER"), tokens::kAudienceInfluencer, {} };
}

// Here the limits belong to the lower level: 2 posts are Occasional, 3 to 9 Active, 10 and more
// Highly active. The icon is filled in because `activityCard` takes its tile from the grade.
Grade activitySignal(qint64 posts)
{
    if (posts <= 0)
        return { QStringLiteral("Inactive"), tokens::kDisabledText, QStringLiteral("remove_circle_outline") };
    if (posts <= 2)
        return { QStringLiteral("Occasional"), tokens::kPremiumAmber, QStringLiteral("schedule") };
    if (posts <= 9)
        return { QStringLiteral("Active"), tokens::kLinkedinBlue, QStringLiteral("trending_up") };
    return { QStringLiteral("Highly active"), tokens::kLiveGreen, QStringLiteral("whatshot") };
}

// The share of the connection cap, held between 0 and 1. A count above the cap gives 1 and a
// negative one gives 0, and both the bar's width and the percentage in the caption rely on that
// range.
double connectionsRatio(qint64 connections)
{
    return std::clamp(double(connections) / double(kConnectionCap), 0.0, 1.0);
}

} // namespace linkedin_insights

namespace career_dates {

namespace detail {

// A day the calendar has; a day or month past its end (15/01/2020 written
// day first) is no date, never a later one.
std::optional<QDate> calendarDay(int year, int month, int day)
{
    // QDate does not roll over: 30 February makes an invalid date, which is turned into no value
    // here, so callers never see an invalid QDate.
    const QDate d(year, month, day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Fixed English names rather than the system's. The list is in calendar order because `monYear`
// indexes it by month minus one.
const QStringList& monthNames()
{
    static const QStringList names { QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
        QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
        QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
        QStringLiteral("Dec") };
    return names;
}

const QString kDash = QStringLiteral(" \u2014 ");

} // namespace detail

using namespace detail;

// Accepts ISO dates, dashed or not, and month/day/year with slashes. Anything else, including a
// year alone or "2020-01", gives no value, and the functions below treat that like a missing date.
std::optional<QDate> parse(const Text& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Groups 1 to 3 hold a dashed date, and 1, 4 and 5 an undashed one. Time and zone are matched
    // but not captured, so the day is taken as written, with no shift: "2020-01-31T23:30:00Z" is
    // 31 January everywhere. In "20200115" the year first grabs six digits, then backs off to four
    // so that month and day can match.
    static const QRegularExpression iso(QStringLiteral(
        R"(^([+-]?\d{4,6})(?:-(\d{2})-(\d{2})|(\d{2})(\d{2}))(?:[T ]\d{2}(?::?\d{2}(?::?\d{2}(?:[.,]\d+)?)?)?)?)"
        R"((?:Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch()) {
        // Group 2 is empty exactly when the undashed alternative matched, which tells which pair
        // of groups to read.
        const bool dashed = !m.captured(2).isEmpty();
        return calendarDay(m.captured(1).toInt(), (dashed ? m.captured(2) : m.captured(4)).toInt(),
            (dashed ? m.captured(3) : m.captured(5)).toInt());
    }
    // The other accepted form needs exactly three pieces, each a whole number.
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The pieces stand as month, day, year: "3/15/2020" fills 3, 15, 2020 and is passed on as year
    // 2020, month 3, day 15.
    return calendarDay(values[2], values[0], values[1]);
}

// Drops the day: "2020-03-15" gives "Mar 2020". The list index stays within 0 to 11 because
// `parse` returns valid dates only.
Text monYear(const Text& text)
{
    const auto d = parse(text);
    if (!d)
        return std::nullopt;
    return monthNames().at(d->month() - 1) + QLatin1Char(' ') + QString::number(d->year());
}

// Joins the two ends, such as "Mar 2020 — Jan 2022". An end that cannot be parsed counts as
// missing, so a start followed by it reads "Mar 2020 — Present".
QString range(const Text& start, const Text& end)
{
    const Text a = monYear(start);
    const Text b = monYear(end);
    if (!a && !b)
        return {};
    // With an end alone, that date stands by itself, without a dash or a guess at the start.
    if (!a)
        return *b;
    if (b)
        return *a + kDash + *b;
    return *a + kDash + QStringLiteral("Present");
}

// Length in calendar months between two dates. A missing or unreadable end is replaced by `now`;
// without a start there is nothing to measure.
Text tenure(const Text& start, const Text& end, const QDate& now)
{
    const auto from = parse(start);
    if (!from)
        return std::nullopt;
    const QDate to = parse(end).value_or(now);
    // Days are ignored, so 31 January to 1 February counts as one month. From March 2020 to May
    // 2022 it is 2 * 12 + 2 = 26, shown as "2y 2mo".
    const int months = (to.year() - from->year()) * 12 + (to.month() - from->month());
    // Start and end in the same month, or an end before the start, give no tenure, and the caller
    // then leaves the pill out.
    if (months <= 0)
        return std::nullopt;
    const int y = months / 12;
    const int m = months % 12;
    if (y == 0)
        return QString::number(m) + QStringLiteral("mo");
    if (m != 0)
        return QString::number(y) + QStringLiteral("y ") + QString::number(m) + QStringLiteral("mo");
    // Reached for whole years only: 12 months give "1 yr", 24 give "2 yrs".
    return y == 1 ? QStringLiteral("1 yr") : QString::number(y) + QStringLiteral(" yrs");
}

Text year(const Text& text)
{
    const auto d = parse(text);
    return d ? Text(QString::number(d->year())) : std::nullopt;
}

// The year-only counterpart of `range`, used for education. It differs in one case: equal years
// are merged into one.
QString yearRange(const Text& start, const Text& end)
{
    const Text a = year(start);
    const Text b = year(end);
    if (!a && !b)
        return {};
    if (!a)
        return *b;
    if (!b)
        return *a + kDash + QStringLiteral("Present");
    // A course that starts and ends in 2019 reads "2019", not the same year twice.
    if (*a == *b)
        return *a;
    return *a + kDash + *b;
}

} // namespace career_dates

namespace profile_linkedin_detail {

QVBoxLayout* stack(QWidget* w, int spacing, int margin = 0)
{
    auto* v = box::column(w, QMargins(margin, margin, margin, margin), spacing);
    return v;
}

QWidget* header(const QString& iconName, const QString& title, tokens::Colour iconColor = tokens::kBrandBlue)
{
    auto* w = new QWidget;
    auto* h = box::row(w, QMargins(0, 0, 0, 0), 6);
    h->addWidget(profile::icon(iconName, 16, iconColor));
    h->addWidget(profile::label(title, 13, 600), 1);
    return w;
}

DtCardLook boxLook(QRgb fill, QRgb border, double radius)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(fill);
    look.border = QColor::fromRgba(border);
    look.radius = radius;
    return look;
}

// These hints show their icon and text on the card itself, without the box.
void unboxHint(QWidget* hint)
{
    // A hint that is not a painted card is left as it is. For a card the whole look is replaced,
    // so nothing of its former border or radius is kept.
    if (auto* card = qobject_cast<DtPaintedCard*>(hint)) {
        DtCardLook look;
        look.fill = Qt::transparent;
        card->setLook(look);
    }
}

DtCardLook fillLook(QRgb fill, double radius)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(fill);
    look.radius = radius;
    return look;
}

DtPaintedCard* box(const QString& name, const DtCardLook& look)
{
    auto* f = new DtPaintedCard(look);
    f->setObjectName(name);
    return f;
}

QWidget* iconTile(const QString& iconName, tokens::Colour color, const QColor& background)
{
    return profile::tile(iconName, 30, 16, color, background, 7);
}

// The 6 px connections bar: a grey track filled from the left to the ratio.
class ConnectionsBar : public QWidget {
public:
    // Expects a ratio between 0 and 1, as `connectionsRatio` gives it; the painting does not limit
    // it again. The ratio never changes later, so the bar needs no update call.
    explicit ConnectionsBar(double ratio)
        : m_ratio(ratio)
    {
        setObjectName(QStringLiteral("connectionsBar"));
        setProperty("ratio", ratio);
        // The same 0.9 limit picks the colours in `paintEvent`; the two must change together, or
        // the property no longer tells what is drawn.
        setProperty("warning", ratio >= 0.9);
        setFixedHeight(6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(tokens::kBorderGrey));
        p.drawRoundedRect(rect(), 3, 3);
        // The fill in whole pixels: a 200 px wide bar at 0.45 gets 90 px. When it rounds to 0 only
        // the track is drawn.
        const int w = int(std::round(width() * m_ratio));
        if (w <= 0)
            return;
        // The gradient runs over the filled part, not the whole track, so the end colour is
        // reached at the tip whatever the ratio.
        QLinearGradient g(0, 0, w, 0);
        const bool warn = m_ratio >= 0.9;
        g.setColorAt(0, QColor::fromRgba(warn ? tokens::kAccentAmber : tokens::kConnectionsBarStart));
        g.setColorAt(1, QColor::fromRgba(warn ? tokens::kPremiumAmber : tokens::kLiveGreen));
        p.setBrush(g);
        p.drawRoundedRect(QRect(0, 0, w, height()), 3, 3);
    }

private:
    double m_ratio;
};

// Takes the tier and the shortened number ready made; the pill's text and colour both come from
// the tier, so they cannot disagree.
QWidget* audienceHeroCard(const linkedin_insights::Grade& tier, const QString& count)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(tokens::kLinkedinBlue);
    look.fillEnd = QColor::fromRgba(tokens::kProfileNavy);
    DtPaintedCard* card = box(QStringLiteral("audienceCard"), look);
    auto* v = stack(card, 8, 12);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(iconTile(QStringLiteral("people"), tokens::kWhite, profile::tint(tokens::kWhite, 0.18)));
    top->addWidget(profile::label(QStringLiteral("Audience reach"), 12, 600, tokens::kWhite), 1);
    DtCardLook pillLook;
    pillLook.radius = 9;
    QLabel* pill
        = profile::boxedLabel(tier.label, 9, 800, tokens::Colour { tier.color }, pillLook, QMargins(7, 2, 7, 2), card);
    pill->setObjectName(QStringLiteral("audienceTier"));
    top->addWidget(pill);
    v->addLayout(top);
    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(6);
    QLabel* n = profile::label(count, 28, 800, tokens::kWhite);
    n->setObjectName(QStringLiteral("followerCount"));
    // Number and word are aligned at the bottom, so the small "followers" sits low beside the 28
    // px figure instead of at mid-height.
    numbers->addWidget(n, 0, Qt::AlignBottom);
    numbers->addWidget(
        profile::label(QStringLiteral("followers"), 12, 500, tokens::kTextOnBlueMuted), 0, Qt::AlignBottom);
    numbers->addStretch(1);
    v->addLayout(numbers);
    return card;
}

// `ratio` and `count` must come from the same number. The count can pass the cap, while bar and
// caption stop at full.
QWidget* connectionsProgressCard(double ratio, const QString& count)
{
    DtPaintedCard* card = box(QStringLiteral("connectionsCard"), boxLook(tokens::kWhite, tokens::kBorderGrey, 10));
    auto* v = stack(card, 8, 12);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(iconTile(QStringLiteral("hub"), tokens::kLiveGreen, QColor::fromRgba(tokens::kConnectionsTileFill)));
    top->addWidget(profile::label(QStringLiteral("Connections"), 12, 600), 1);
    QLabel* n = profile::label(count, 17, 700);
    n->setObjectName(QStringLiteral("connectionsCount"));
    top->addWidget(n);
    v->addLayout(top);
    v->addWidget(new ConnectionsBar(ratio));
    // Rounded to a whole percent: a ratio of 0.454 reads "45%". The cap in this text is written
    // out by hand and does not follow the constant used for the ratio.
    QLabel* caption
        = profile::label(QString::number(std::round(ratio * 100), 'f', 0) + QStringLiteral("% of LinkedIn cap (30K)"),
            10, 500, tokens::kTextCaptionSlate);
    caption->setObjectName(QStringLiteral("connectionsCaption"));
    v->addWidget(caption);
    return card;
}

// One grade supplies the tile's icon, the accent colour and the wording, so a new level needs a
// change in `activitySignal` only.
QWidget* activityCard(const linkedin_insights::Grade& level, const QString& count)
{
    DtPaintedCard* card = box(QStringLiteral("activityCard"), boxLook(tokens::kWhite, tokens::kBorderGrey, 10));
    auto* h = box::row(card, QMargins(12, 12, 12, 12), 10);
    h->addWidget(iconTile(level.icon, tokens::Colour { level.color }, profile::tint(level.color, 0.12)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(profile::label(QStringLiteral("Recent posts"), 12, 600));
    QLabel* l = profile::label(level.label, 11, 700, tokens::Colour { level.color });
    l->setObjectName(QStringLiteral("activityLevel"));
    texts->addWidget(l);
    h->addLayout(texts, 1);
    QLabel* n = profile::label(count, 17, 700);
    n->setObjectName(QStringLiteral("postCount"));
    h->addWidget(n);
    return card;
}

// The rail of a timeline row: a dot and the connector down to the next row.
class TimelineRail : public QWidget {
public:
    TimelineRail(bool highlighted, bool last)
        : m_highlighted(highlighted)
        , m_last(last)
    {
        // The drawing below depends on this width: the dot spans 4.5 to 15.5, which centres it at
        // 10, where the connector runs too.
        setFixedWidth(20);
        setObjectName(QStringLiteral("timelineRail"));
        setProperty("highlighted", highlighted);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF dot(4.5, 6, 11, 11);
        // The last row has nothing below to connect to. In the others the line starts at the dot's
        // lower edge and follows the rail's height, which the row's layout sets from the entry
        // beside it.
        if (!m_last) {
            p.setPen(QPen(QColor::fromRgba(tokens::kBorderGrey), 2));
            p.drawLine(QPointF(10, dot.bottom()), QPointF(10, height()));
        }
        if (m_highlighted) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(tokens::kLinkedinHalo));
            // The halo reaches 2 px beyond the dot on each side and has to be painted first, since
            // the dot is drawn over it.
            p.drawEllipse(dot.adjusted(-2, -2, 2, 2));
            p.setBrush(QColor::fromRgba(profile::kLinkedInBlue));
            p.drawEllipse(dot);
        } else {
            p.setPen(QPen(QColor::fromRgba(tokens::kSlateBorder), 2));
            p.setBrush(Qt::white);
            // The 2 px outline straddles its path, so the circle is inset by 1 px: 9 px plus the
            // pen gives the same 11 px as the filled dot.
            p.drawEllipse(dot.adjusted(1, 1, -1, -1));
        }
    }

private:
    bool m_highlighted;
    bool m_last;
};

// Puts the rail beside an entry that is already built. `last` ends the connector and also removes
// the 12 px gap below the row.
QWidget* timelineEntry(bool highlighted, bool last, QWidget* body)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("timelineEntry"));
    auto* h = box::row(row, QMargins(0, 0, 0, last ? 0 : 12), 10);
    h->addWidget(new TimelineRail(highlighted, last));
    h->addWidget(body, 1);
    return row;
}

// A 28 px logo square: the picture when it loads, else the name's first letter.
QWidget* companyLogo(const QString& name, const std::optional<QString>& url)
{
    // The letter is set up first and stays when there is no address or the picture is null, so the
    // square is never blank.
    const QString trimmed = name.trimmed();
    QLabel* square = profile::boxedLabel(trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper(), 12, 700,
        tokens::kBrandBlue, boxLook(tokens::kCompanyLogoFill, tokens::kBorderGrey, 6), QMargins());
    square->setObjectName(QStringLiteral("companyLogo"));
    square->setFixedSize(28, 28);
    square->setAlignment(Qt::AlignCenter);
    const QString address = url.value_or(QString()).trimmed();
    if (!address.isEmpty()) {
        // The entry can be deleted before the picture arrives, for example when the section is
        // rebuilt, so the callback tests a guarded pointer and does not hold the label itself.
        QPointer<QLabel> guard(square);
        NetworkImageCache::instance().load(QUrl(address), square, [guard](const QImage& image) {
            if (!guard || image.isNull())
                return;
            const QSize size = guard->size();
            QPixmap pm(size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            // The same 6 px corner radius as the square's own look, since the picture covers it
            // completely.
            clip.addRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
            p.setClipPath(clip);
            // Scales until the square is covered, then centres and crops: a 100 x 50 picture
            // becomes 56 x 28 and is drawn at x = (28 - 56) / 2 = -14.
            const QImage scaled = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled);
            // The painter has to be finished before the pixmap it paints on is handed to the
            // label.
            p.end();
            guard->setPixmap(pm);
        });
    }
    return square;
}

// A small icon with a line of text, used for dates and places. `elide` does no shortening here; it
// only leaves word wrap off, so the text stays on one line.
QWidget* iconText(const QString& iconName, const QString& text, const QString& objectName, bool elide = false)
{
    auto* w = new QWidget;
    auto* h = box::row(w, QMargins(0, 0, 0, 0), 4);
    h->addWidget(profile::icon(iconName, 12, tokens::kDisabledText));
    QLabel* l = profile::label(text, 11, 500, tokens::kTextSecondarySlate);
    l->setObjectName(objectName);
    if (!elide)
        l->setWordWrap(true);
    h->addWidget(l, 1);
    return w;
}

// Builds the card of one job. `current` comes from the section's callback and selects the band
// colours and the tag; the dates are not consulted for it here.
QWidget* experienceEntry(const ContactExperience& e, bool current)
{
    DtPaintedCard* card = box(QStringLiteral("experienceEntry"),
        current ? boxLook(tokens::kSelectionBand, tokens::kSelectionBandBorder, 8)
                : boxLook(tokens::kSurfaceMuted, tokens::kBorderGrey, 8));
    card->setProperty("current", current);
    auto* v = stack(card, 4, 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // The logo gets this same text, so its letter belongs to the title that is shown.
    const QString company = orDash(e.company.value_or(QString()).trimmed());
    top->addWidget(companyLogo(company, e.companyPictureUrl));
    QLabel* name = profile::label(company, 12, 700);
    name->setObjectName(QStringLiteral("careerTitle"));
    top->addWidget(name, 1);
    if (current) {
        QLabel* tag = profile::boxedLabel(QStringLiteral("CURRENT"), 8, 800, tokens::kWhite,
            fillLook(tokens::kLinkedinBlue, 3), QMargins(4, 1, 4, 1), card);
        tag->setObjectName(QStringLiteral("currentTag"));
        top->addWidget(tag);
    }
    v->addLayout(top);
    // Tests through `value_or`, so the optional is dereferenced only when it holds text that is
    // not blank.
    if (!e.position.value_or(QString()).trimmed().isEmpty()) {
        QLabel* p = profile::label(e.position->trimmed(), 11, 600, tokens::kTextPrimarySlate);
        p->setObjectName(QStringLiteral("careerSubtitle"));
        p->setWordWrap(true);
        v->addWidget(p);
    }
    const QString when = career_dates::range(e.start, e.end);
    if (!when.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(iconText(QStringLiteral("event"), when, QStringLiteral("careerRange")), 1);
        // The pill sits inside the date row because a tenure needs a readable start, and with one
        // the range is never empty. An end date alone gives the row without a pill.
        if (const auto t = career_dates::tenure(e.start, e.end)) {
            QLabel* pill = profile::boxedLabel(*t, 10, 600, tokens::kTextSecondarySlate,
                boxLook(tokens::kWhite, tokens::kBorderGrey, 8), QMargins(6, 1, 6, 1), card);
            pill->setObjectName(QStringLiteral("careerTenure"));
            row->addWidget(pill);
        }
        v->addLayout(row);
    }
    if (!e.location.value_or(QString()).trimmed().isEmpty())
        v->addWidget(iconText(QStringLiteral("place"), e.location->trimmed(), QStringLiteral("careerLocation"), true));
    return card;
}

// Like the job card, but without a current state or a tenure, and with years in place of months.
QWidget* educationEntry(const ContactEducation& e)
{
    DtPaintedCard* card = box(QStringLiteral("educationEntry"), boxLook(tokens::kSurfaceMuted, tokens::kBorderGrey, 8));
    auto* v = stack(card, 4, 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    const QString school = orDash(e.school.value_or(QString()).trimmed());
    top->addWidget(companyLogo(school, e.schoolPicture));
    QLabel* name = profile::label(school, 12, 700);
    name->setObjectName(QStringLiteral("careerTitle"));
    name->setWordWrap(true);
    top->addWidget(name, 1);
    v->addLayout(top);
    QStringList parts;
    // Blank parts are skipped before joining, so "BSc" and "Physics" give "BSc · Physics", and a
    // single one appears without a separator.
    for (const auto& p : { e.degree, e.fieldOfStudy })
        if (!p.value_or(QString()).trimmed().isEmpty())
            parts.append(p->trimmed());
    if (!parts.isEmpty()) {
        QLabel* d = profile::label(parts.join(QStringLiteral(" · ")), 11, 600, tokens::kTextPrimarySlate);
        d->setObjectName(QStringLiteral("careerSubtitle"));
        d->setWordWrap(true);
        v->addWidget(d);
    }
    const QString years = career_dates::yearRange(e.start, e.end);
    if (!years.isEmpty())
        v->addWidget(iconText(QStringLiteral("event"), years, QStringLiteral("careerRange")));
    return card;
}

// A label that acts as a link: the base class gets the callback to run on a click. Plain text
// format keeps the caption from being read as markup.
class ShowMoreLink : public OnTap<QLabel> {
public:
    ShowMoreLink(const QString& text, std::function<void()> onClick)
        : OnTap(std::move(onClick))
    {
        setObjectName(QStringLiteral("showMoreLink"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setCursor(Qt::PointingHandCursor);
        profile::setTextLook(this, 11, 600, tokens::kBrandBlue);
    }
};

// A career section: the first two entries, or all once expanded.
template <class Entry> class CareerSection : public QWidget {
public:
    using Body = std::function<QWidget*(const Entry&, bool& highlighted)>;

    // The layout has to exist before `rebuild`, which fills it for the first time. `body` is kept
    // and called again on each rebuild, so it must return a new widget every time.
    CareerSection(const QString& name, QString iconName, QString title, QString emptyIcon, QString emptyText,
        QList<Entry> entries, Body body)
        : m_icon(std::move(iconName))
        , m_title(std::move(title))
        , m_emptyIcon(std::move(emptyIcon))
        , m_emptyText(std::move(emptyText))
        , m_entries(std::move(entries))
        , m_body(std::move(body))
    {
        setObjectName(name);
        m_layout = stack(this, 10);
        rebuild();
    }

private:
    // Empties the section and builds it again from the stored entries and `m_expanded`. It runs
    // once from the constructor and then at each click on the link.
    void rebuild()
    {
        while (QLayoutItem* item = m_layout->takeAt(0)) {
            // Taking an item out of the layout does not delete its widget. Deletion is deferred
            // because this runs inside the click handler of a link that is itself among the
            // removed widgets.
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        m_layout->addWidget(header(m_icon, m_title));
        // Without entries the section is the header and a hint; the return skips both the list and
        // the link.
        if (m_entries.isEmpty()) {
            QWidget* hint = profile::emptyHint(m_emptyIcon, m_emptyText);
            hint->setObjectName(QStringLiteral("careerEmpty"));
            unboxHint(hint);
            m_layout->addWidget(hint);
            return;
        }
        auto* list = new QWidget;
        auto* lv = stack(list, 0);
        // Collapsed, at most two entries are built; the hidden ones have no widgets and so load no
        // pictures until the list is expanded.
        const qsizetype shown = m_expanded ? m_entries.size() : std::min<qsizetype>(2, m_entries.size());
        for (qsizetype i = 0; i < shown; ++i) {
            bool highlighted = false;
            // The callback also reports through `highlighted` whether the row's dot is filled, so
            // it has to run before the row is made.
            QWidget* b = m_body(m_entries.at(i), highlighted);
            // "Last" means the last one shown, not the last in the list, so the rail also ends
            // properly after the second entry of a collapsed section.
            lv->addWidget(timelineEntry(highlighted, i == shown - 1, b));
        }
        m_layout->addWidget(list);
        if (m_entries.size() > 2) {
            // The number is what stays hidden: with five entries the link reads "+ Show 3 more".
            const QString text = m_expanded
                ? QStringLiteral("Show less")
                : QStringLiteral("+ Show ") + QString::number(m_entries.size() - 2) + QStringLiteral(" more");
            // The 30 px indent is the rail's 20 px plus the row spacing of 10 px, which lines the
            // link up with the entry cards.
            auto* row = box::row(nullptr, QMargins(30, 0, 0, 0));
            row->addWidget(new ShowMoreLink(text, [this] {
                m_expanded = !m_expanded;
                rebuild();
            }));
            row->addStretch(1);
            // The row is wrapped in a widget because the clearing loop above removes widgets only;
            // a bare nested layout would leave its link behind.
            auto* holder = new QWidget;
            holder->setLayout(row);
            m_layout->addWidget(holder);
        }
    }

    QString m_icon, m_title, m_emptyIcon, m_emptyText;
    // The section's own list, so expanding works after the caller's record has been replaced.
    QList<Entry> m_entries;
    Body m_body;
    QVBoxLayout* m_layout = nullptr;
    // Survives a rebuild of the content, but belongs to this widget: a newly built section starts
    // collapsed.
    bool m_expanded = false;
};

} // namespace profile_linkedin_detail

// Reads the three counts once, then shows either a single hint or all three cards.
QWidget* buildLinkedInStats(const ContactDetails& d)
{
    using namespace linkedin_insights;
    namespace ld = profile_linkedin_detail;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("linkedInStats"));
    auto* v = ld::stack(w, 10);
    v->addWidget(ld::header(QStringLiteral("insights"), QStringLiteral("LinkedIn Insights"), profile::kLinkedInBlue));
    // A missing count is treated as 0, so absent and zero look the same from here on.
    const qint64 followers = d.followerCount.value_or(0);
    const qint64 connections = d.connectionsCount.value_or(0);
    const qint64 posts = d.recentPostCount.value_or(0);
    // The hint appears only when none of the three is positive. With 500 followers and nothing
    // else, all cards are shown, the activity card reading "Inactive" with "0".
    if (followers <= 0 && connections <= 0 && posts <= 0) {
        QWidget* hint = profile::emptyHint(
            QStringLiteral("cloud_off"), QStringLiteral("No LinkedIn data yet. Enrich this contact to see insights."));
        hint->setObjectName(QStringLiteral("linkedInEmpty"));
        ld::unboxHint(hint);
        v->addWidget(hint);
        return w;
    }
    v->addWidget(ld::audienceHeroCard(audienceTier(followers), fmtCount(followers)));
    v->addWidget(ld::connectionsProgressCard(connectionsRatio(connections), fmtCount(connections)));
    v->addWidget(ld::activityCard(activitySignal(posts), fmtCount(posts)));
    return w;
}

// Supplies the texts and the callback for jobs; the order of the entries is kept as given.
QWidget* buildExperienceSection(const QList<ContactExperience>& entries)
{
    namespace ld = profile_linkedin_detail;
    return new ld::CareerSection<ContactExperience>(QStringLiteral("experienceSection"), QStringLiteral("work_history"),
        QStringLiteral("Experience"), QStringLiteral("work_outline"),
        QStringLiteral("No work history yet. Enrich this contact to import it."), entries,
        [](const ContactExperience& e, bool& highlighted) {
            // A job without an end text is current: its dot is filled and its card carries the
            // tag. The raw text decides, not the parsed date, and several entries can be current
            // at once.
            highlighted = e.end.value_or(QString()).isEmpty();
            return ld::experienceEntry(e, highlighted);
        });
}

QWidget* buildEducationSection(const QList<ContactEducation>& entries)
{
    namespace ld = profile_linkedin_detail;
    return new ld::CareerSection<ContactEducation>(QStringLiteral("educationSection"), QStringLiteral("school"),
        QStringLiteral("Education"), QStringLiteral("school"),
        QStringLiteral("No education on file. Enrich this contact to import it."), entries,
        [](const ContactEducation& e, bool& highlighted) {
            // Education has no current entry, so its rail shows outlined dots throughout.
            highlighted = false;
            return ld::educationEntry(e);
        });
}
