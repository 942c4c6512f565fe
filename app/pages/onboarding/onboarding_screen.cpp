/*
 * Shows three introductory pages in one of two layouts and then leads to the sign-in route. Both
 * layouts read their texts and pictures from pages(), and the factory at the end picks one by the
 * compact flag. In the desktop layout the screen owns the index: Next and the dots go through
 * setCurrent, which drives the page area, the dots and the buttons. In the compact layout
 * SwipePager owns the index and reports changes by callback, from which the dots and the button
 * label follow. The desktop card also shrinks its illustration step by step until the form fits
 * the window.
 */
#include "pages/onboarding/onboarding_screen.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/scroll_bars/white_scroll_area.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/navigator.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <memory>

namespace {

struct OnboardingPage {
    QString title;
    QString description;
    QString image;
};

// The number of entries is repeated elsewhere as plain numbers: the 3 passed to PageIndicators,
// isLast, the loop and size in StillPageDots, and the `> 1` tests of the compact screen. A page
// added or removed here needs all of them changed. A "\n" in a title is a deliberate line break,
// which both layouts honour.
const QList<OnboardingPage>& pages()
{
    static const QList<OnboardingPage> list {
        { QStringLiteral("Keep Your Contacts Clean & Connected"),
            QStringLiteral("One place to bring together all your contacts from phone, Google, Outlook, and CRM. No "
                           "duplicates. Always up to date."),
            QStringLiteral("assets/svg/onb_one.svg") },
        { QStringLiteral("Goodbye Clutter,\n Hello Clarity"),
            QStringLiteral("Sync across Google, Outlook, and phone & Keep everything backed up & safe"),
            QStringLiteral("assets/svg/onb_two.svg") },
        { QStringLiteral("We Respect Your\n Privacy"),
            QStringLiteral(
                "To sync contacts, we'll ask for permission to access your phonebook and connected accounts. "
                "You're always in control."),
            QStringLiteral("assets/svg/onb_three.svg") },
    };
    return list;
}

QLabel* spacedText(const QString& text, double px, int weight, QRgb argb, double lineHeight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    TextStyle { px, weight, tokens::color(argb), {} }.applyTo(label);
    // Escape first, then insert the breaks: in the other order the <br> tags would be escaped too
    // and appear as text. The "&" in a title becomes "&amp;" and is drawn as "&" again.
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    // The text goes in with the last arg call, so a percent sign followed by a digit in it would
    // not be taken for a placeholder.
    label->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>").arg(qRound(lineHeight * 100)).arg(html));
    return label;
}

constexpr int kOnboardingPictureHeight = 280;
// Below this the illustration stops shrinking to make room on a short window.
constexpr int kOnboardingSmallestPicture = 120;

// Leaves for the sign-in screen, which replaces the onboarding route.
void onboardingGoToLogin()
{
    core::Navigator::instance().off(QStringLiteral("/login"));
}

// One page: illustration, title and description.
QWidget* pageView(const OnboardingPage& page, int pictureHeight, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("onboardingPage"));
    auto* column = box::column(w, QMargins(0, 0, 0, 0), 0);
    // The width follows the height to keep the proportions of 373 by 280. At the smallest height,
    // 120, integer division gives 373 * 120 / 280 = 159.
    auto* picture
        = SvgGenImage(page.image).svg(std::nullopt, 373 * pictureHeight / kOnboardingPictureHeight, pictureHeight, w);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* title = spacedText(page.title, 24, 700, tokens::kTextOnSurface, 1.3, w);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    column->addWidget(title);
    column->addSpacing(12);
    column->addWidget(spacedText(page.description, 14, 400, tokens::kSecondaryGrey, 1.6, w));
    return w;
}

// The page area: the new page fades in sliding from 5 % of its width to the
// right, the old one fades out sliding the same 5 % to the right.
class PageArea : public QWidget {
public:
    explicit PageArea(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("onboardingPageArea"));
        // The height is fixed before the first page is made; the page gets its geometry from
        // resizeEvent.
        fitHeight();
        m_current = pageView(pages().first(), m_pictureHeight, this);
    }
    int pictureHeight() const { return m_pictureHeight; }
    // The illustration's height: 280, less on a window too short for the card.
    void setPictureHeight(int height)
    {
        // Callers may pass any number: 80 becomes 120 and 400 becomes 280. Clamping before the
        // comparison means that a request beyond a limit already reached does no work.
        height = std::clamp(height, kOnboardingSmallestPicture, kOnboardingPictureHeight);
        if (height == m_pictureHeight)
            return;
        m_pictureHeight = height;
        fitHeight();
        // A transition under way is cut short, since both of its pages are about to be deleted.
        // Stopping it midway does not emit finished(), so the leaving page has to be deleted here.
        // The current page is then made anew at the new size and shown without animation.
        if (m_animation)
            m_animation->stop();
        delete m_leaving.data();
        delete m_current.data();
        m_current = pageView(pages().at(m_index), m_pictureHeight, this);
        m_current->setGeometry(rect());
        m_current->show();
    }
    // Starts the transition to another page; it hides QWidget::show() for callers that hold a
    // PageArea. The index must be valid for pages(), which setCurrent of the desktop screen checks
    // beforehand.
    void show(int index)
    {
        if (m_animation)
            m_animation->stop();
        // Left over only if the previous transition was interrupted; otherwise the pointer is null
        // and the delete does nothing. The page that was coming in then becomes the leaving one.
        delete m_leaving;
        m_index = index;
        m_leaving = m_current;
        m_current = pageView(pages().at(index), m_pictureHeight, this);
        m_current->setGeometry(rect());
        m_current->show();
        // 5 % of the width: an area 400 wide gives a shift of 20.
        const int shift = width() / 20;
        auto* group = new QParallelAnimationGroup(this);
        animate(group, m_leaving, QPoint(0, 0), QPoint(shift, 0), 1.0, 0.0, QEasingCurve::InCubic);
        animate(group, m_current, QPoint(shift, 0), QPoint(0, 0), 0.0, 1.0, QEasingCurve::OutCubic);
        // The handler keeps its own pointer to this page, because m_leaving may refer to another
        // one by the time a later transition runs. QPointer makes the delete harmless if the page
        // is already gone.
        QPointer<QWidget> leaving = m_leaving;
        connect(group, &QAbstractAnimation::finished, this, [this, leaving] {
            delete leaving.data();
            // The opacity effect is needed only while fading; removing it lets the page at rest
            // paint directly.
            if (m_current)
                m_current->setGraphicsEffect(nullptr);
        });
        m_animation = group;
        // The group deletes itself once stopped or finished, which clears the QPointer in
        // m_animation; hence the null checks before stop().
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (m_current)
            m_current->setGeometry(rect());
    }

private:
    // Room for the tallest page at the card's content width, so the column keeps still.
    void fitHeight()
    {
        constexpr int kContentWidth = tokens::kAuthCardMaxWidth - 2 * tokens::kAuthCardPadding;
        int height = 0;
        for (const auto& page : pages()) {
            // Each page is built off screen just to be measured, and the unique_ptr deletes it at
            // the end of the round. The labels wrap, so the height depends on the width and is
            // asked for at the card's content width. The picture height counts as well, so a
            // change of it needs a new measurement.
            std::unique_ptr<QWidget> probe(pageView(page, m_pictureHeight, nullptr));
            probe->setFixedWidth(kContentWidth);
            height = std::max(height, probe->layout()->totalHeightForWidth(kContentWidth));
        }
        setFixedHeight(height);
    }

    static void animate(QParallelAnimationGroup* group, QWidget* w, QPoint from, QPoint to, double fromOpacity,
        double toOpacity, QEasingCurve curve)
    {
        // Setting an effect deletes the one the widget had, so a page caught in the middle of a
        // fade starts over with a fresh effect.
        auto* effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
        auto* slide = new QPropertyAnimation(w, "pos");
        slide->setStartValue(from);
        slide->setEndValue(to);
        slide->setDuration(320);
        slide->setEasingCurve(curve);
        auto* fade = new QPropertyAnimation(effect, "opacity");
        fade->setStartValue(fromOpacity);
        fade->setEndValue(toOpacity);
        fade->setDuration(320);
        fade->setEasingCurve(curve);
        // The group takes ownership of both animations and runs them together; with equal
        // durations the slide and the fade end at the same moment.
        group->addAnimation(slide);
        group->addAnimation(fade);
    }

    int m_pictureHeight = kOnboardingPictureHeight;
    int m_index = 0;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_leaving;
    QPointer<QAbstractAnimation> m_animation;
};

// Three dots; the current one 24 wide and blue, the others 8 wide and pale.
class PageIndicators : public QWidget {
public:
    PageIndicators(int count, std::function<void(int)> onTap, QWidget* parent)
        : QWidget(parent)
        , m_count(count)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("pageIndicators"));
        // One wide dot and the narrow ones, 8 apart.
        setFixedSize(24 + (count - 1) * 16, 8);
        setCursor(Qt::PointingHandCursor);
        m_anim = new QVariantAnimation(this);
        m_anim->setDuration(280);
        m_anim->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_position = v.toDouble();
            update();
        });
    }
    void setCurrent(int index)
    {
        m_current = index;
        m_anim->stop();
        // Starts from the position now shown, not from the previous index, so a change during an
        // animation goes on without a jump.
        m_anim->setStartValue(m_position);
        m_anim->setEndValue(double(index));
        m_anim->start();
    }
    // The place of a dot depends on the widths of those before it. With the first page current,
    // the three dots start at 0, 32 and 48, and the last ends at 56, the fixed width.
    QRect dotRect(int index) const
    {
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += dotWidth(i) + 8;
        return QRect(x, 0, dotWidth(index), 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor on = tokens::color(tokens::kBrandBlue);
        const QColor off = tokens::color(tokens::kRoundIconFill);
        for (int i = 0; i < m_count; ++i) {
            // 1 for the dot at the position, 0 for a dot one or more steps away, and a linear mix
            // between. At position 0.25 the first dot gets 0.75 and the second 0.25.
            const double t = std::clamp(1.0 - std::abs(m_position - i), 0.0, 1.0);
            QPainterPath dot;
            dot.addRoundedRect(QRectF(dotRect(i)), 4, 4);
            p.fillPath(dot,
                QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * t,
                    off.greenF() + (on.greenF() - off.greenF()) * t, off.blueF() + (on.blueF() - off.blueF()) * t));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The dot nearest the press: the dots are too small to hit exactly.
        if (!m_onTap || m_count == 0)
            return;
        // Measured where the button is released. With the first page current the centres are 11,
        // 35 and 51, so x = 25 picks the second dot. On a tie the lower index stays, as the
        // comparison is strict.
        const double x = event->position().x();
        int nearest = 0;
        for (int i = 1; i < m_count; ++i)
            if (std::abs(dotRect(i).center().x() - x) < std::abs(dotRect(nearest).center().x() - x))
                nearest = i;
        m_onTap(nearest);
    }

private:
    int dotWidth(int i) const
    {
        // The same weight as in paintEvent, so width and colour change in step: 8 wide at 0, 16 at
        // one half, 24 at 1.
        const double t = std::clamp(1.0 - std::abs(m_position - i), 0.0, 1.0);
        return qRound(8 + 16 * t);
    }

    int m_count;
    int m_current = 0;
    double m_position = 0;
    std::function<void(int)> m_onTap;
    QVariantAnimation* m_anim;
};

// The desktop card: logo, page area, dots, Next and Skip in one column inside a DesktopAuthLayout.
// Its fitting works as a loop: a resize restores the full picture, the scroll range then tells how
// much is too much, and fitToWindow takes that from the picture.
class OnboardingDesktopScreen : public QWidget {
public:
    OnboardingDesktopScreen()
    {
        setObjectName(QStringLiteral("onboardingDesktopScreen"));
        auto* content = new QWidget;
        auto* column = box::column(content, QMargins(0, 0, 0, 0), 0);
        column->addWidget(authDarkLogo(32, content));
        column->addSpacing(28);
        m_area = new PageArea(content);
        column->addWidget(m_area);
        column->addSpacing(24);
        m_dots = new PageIndicators(
            3, [this](int i) { setCurrent(i); }, content);
        column->addWidget(m_dots, 0, Qt::AlignHCenter);
        column->addSpacing(28);
        m_primary = new AuthPrimaryButton(
            QStringLiteral("Next"), [this] { onPrimaryPressed(); }, content);
        m_primary->setObjectName(QStringLiteral("onboardingPrimaryButton"));
        column->addWidget(m_primary);
        column->addSpacing(12);
        auto* skipLine = new QWidget(content);
        // The line keeps its 20 px when Skip is hidden on the last page, so the card does not
        // change its height there.
        skipLine->setFixedHeight(20);
        auto* skipRow = box::column(skipLine, QMargins(0, 0, 0, 0));
        m_skip = new AuthTextLink(
            QStringLiteral("Skip"), [] { goToLogin(); }, 13, 600, skipLine);
        m_skip->setObjectName(QStringLiteral("onboardingSkip"));
        skipRow->addWidget(m_skip, 0, Qt::AlignCenter);
        column->addWidget(skipLine);

        auto* layout = box::column(this, QMargins(0, 0, 0, 0));
        m_frame = new DesktopAuthLayout(content, this);
        layout->addWidget(m_frame);
        // Queued: the range changes while the scroll area lays out.
        connect(m_frame->formScroll()->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { fitToWindow(); }); });
    }

    // The single way to change page on the desktop, for the dots as well as for Next. An index
    // that is out of range or already current is ignored, so a tap on the current dot does not
    // replay the transition.
    void setCurrent(int index)
    {
        if (index == m_index || index < 0 || index >= pages().size())
            return;
        m_index = index;
        m_area->show(index);
        m_dots->setCurrent(index);
        const bool last = isLast();
        m_primary->setLabel(last ? QStringLiteral("Get Started") : QStringLiteral("Next"));
        m_skip->setVisible(!last);
    }

protected:
    // The card fits the window's height, "Skip" included: on a short window
    // the illustration gives up the height the rest needs.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Start from the full picture; what still overflows is taken from it
        // once laid out (the scroll range tells).
        m_area->setPictureHeight(kOnboardingPictureHeight);
    }

private:
    // The scroll bar's maximum is the number of pixels that do not fit. With a maximum of 60 and a
    // picture of 280 the new height is 220; with 200 the result would be 80, which
    // setPictureHeight raises to 120. At 120 the shrinking stops and the form scrolls instead. It
    // only ever shrinks; growing back is left to resizeEvent.
    void fitToWindow()
    {
        const int overflow = m_frame->formScroll()->verticalScrollBar()->maximum();
        if (overflow > 0 && m_area->pictureHeight() > kOnboardingSmallestPicture)
            m_area->setPictureHeight(m_area->pictureHeight() - overflow);
    }
    bool isLast() const { return m_index == 2; }
    void onPrimaryPressed()
    {
        if (isLast())
            goToLogin();
        else
            setCurrent(m_index + 1);
    }
    static void goToLogin() { onboardingGoToLogin(); }

    int m_index = 0;
    DesktopAuthLayout* m_frame = nullptr;
    PageArea* m_area = nullptr;
    PageIndicators* m_dots = nullptr;
    AuthPrimaryButton* m_primary = nullptr;
    AuthTextLink* m_skip = nullptr;
};

// The compact pages side by side in a strip that follows a horizontal drag
// and settles on the nearest page; `moveTo` slides to a page over 300 ms.
class SwipePager : public QWidget {
public:
    explicit SwipePager(std::function<void(int)> onPageChanged, QWidget* parent)
        : QWidget(parent)
        , m_onPageChanged(std::move(onPageChanged))
    {
        setObjectName(QStringLiteral("onboardingPager"));
        // The pages wait beside the shown one, to slide in.
        setProperty("scrollsSideways", true);
        m_strip = new QWidget(this);
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(300);
        m_slide->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_offset = v.toDouble();
            placeStrip();
        });
        // Presses land on the pages' children: watch them all on their way.
        qApp->installEventFilter(this);
    }
    void addPage(QWidget* page)
    {
        // The strip becomes the page's owner. Nothing here shows the page, and Qt does not show a
        // child added to a visible parent, so pages are to be added before the pager is on screen.
        page->setParent(m_strip);
        m_pages.append(page);
        layoutPages();
    }
    int currentIndex() const { return m_index; }
    int count() const { return int(m_pages.size()); }
    // Accepts an index one too low or too high, which a swipe on the first or last page produces,
    // and clamps it. At least one page must exist, as the upper bound is count() - 1.
    void moveTo(int index)
    {
        index = std::clamp(index, 0, count() - 1);
        m_slide->stop();
        m_slide->setStartValue(m_offset);
        m_slide->setEndValue(double(index * width()));
        m_slide->start();
        // The index changes as the slide starts, not when it ends. A second tap on Next during the
        // slide therefore counts from the new page.
        setIndex(index);
    }
    bool isSettled() const { return m_slide->state() != QAbstractAnimation::Running && !m_dragging; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        layoutPages();
        // The offset is in pixels, so a new width makes the old value wrong: page 1 lies at 400 in
        // a pager 400 wide, but at 500 in one 500 wide.
        m_offset = m_index * width();
        placeStrip();
    }
    // Sees the mouse events of the whole application and lets all others pass. A press is noted
    // but not consumed, so the children still receive it; once a drag has begun, moves and the
    // release are consumed and no longer reach them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        // Besides widgets, the filter is also called for window objects, which the cast drops. Of
        // the widgets, only the pager itself and those inside it count.
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != this && !isAncestorOf(w)) || !isVisible())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Global coordinates, because the pages move along with the strip during a drag and
        // positions local to them would shift as well.
        const QPointF at = mouse->globalPosition();
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressAt = at;
            // A running slide would go on writing m_offset and work against the drag.
            m_slide->stop();
            m_pressOffset = m_offset;
        } else if (type == QEvent::MouseMove && m_pressed) {
            const QPointF moved = at - m_pressAt;
            // More than 8 px, and more sideways than up or down, makes it a drag; until then the
            // moves go on to the page, which may scroll vertically. Once begun, the drag stays one
            // until the release, whatever its direction.
            if (!m_dragging && std::abs(moved.x()) > 8 && std::abs(moved.x()) > std::abs(moved.y()))
                m_dragging = true;
            if (m_dragging) {
                const double last = double((count() - 1) * width());
                // Moving the mouse left by 100 raises the offset by 100, which brings in the next
                // page. The clamp stops the strip at the first and the last page.
                m_offset = std::clamp(m_pressOffset - moved.x(), 0.0, last);
                placeStrip();
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            if (m_dragging) {
                m_dragging = false;
                // A fifth of the width is enough to turn the page.
                const double moved = m_pressOffset - m_offset;
                // In a pager 400 wide the threshold is 80. An offset that grew by 100 gives moved
                // = -100 and turns to the next page; one that grew by exactly 80 slides back. The
                // target may fall outside the pages, which moveTo clamps.
                int target = m_index;
                if (moved < -width() / 5.0)
                    target = m_index + 1;
                else if (moved > width() / 5.0)
                    target = m_index - 1;
                moveTo(target);
                return true;
            }
        }
        return false;
    }

private:
    // The callback runs for real changes only, so a drag that falls back to the same page reports
    // nothing.
    void setIndex(int index)
    {
        if (index == m_index)
            return;
        m_index = index;
        if (m_onPageChanged)
            m_onPageChanged(index);
    }
    void layoutPages()
    {
        // Each page is as large as the pager and page i starts at i * width. The strip counts at
        // least one page, so it keeps a width even when empty.
        m_strip->resize(width() * std::max(1, count()), height());
        for (int i = 0; i < count(); ++i)
            m_pages[i]->setGeometry(i * width(), 0, width(), height());
    }
    void placeStrip() { m_strip->move(-qRound(m_offset), 0); }

    std::function<void(int)> m_onPageChanged;
    QWidget* m_strip;
    QList<QWidget*> m_pages;
    QVariantAnimation* m_slide;
    int m_index = 0;
    double m_offset = 0;
    double m_pressOffset = 0;
    QPointF m_pressAt;
    bool m_pressed = false;
    bool m_dragging = false;
};

// One compact page: the illustration across the width, the title and the
// description; it scrolls when the height is short.
QWidget* compactPageView(const OnboardingPage& page)
{
    // White like the page.
    QScrollArea* scroll = whiteScrollArea(QStringLiteral("onboardingPage"));
    auto* w = new QWidget;
    w->setAutoFillBackground(false);
    const int side = qRound(ScreenUtil::w(20));
    auto* column = box::column(w, { side, 0, side, 0 }, 0);
    const int pictureHeight = qRound(ScreenUtil::h(350));
    auto* picture = new QLabel(w);
    picture->setFixedHeight(pictureHeight);
    picture->setAlignment(Qt::AlignCenter);
    // Uses 320 unscaled as long as ScreenUtil reports no width. The pixel ratio is passed along so
    // that the picture is rendered for the density of the screen.
    picture->setPixmap(
        SvgGenImage(page.image)
            .render(QSize(qRound(ScreenUtil::size().width() > 0 ? ScreenUtil::w(320) : 320), pictureHeight),
                std::nullopt, picture->devicePixelRatioF()));
    column->addWidget(picture);
    column->addSpacing(qRound(ScreenUtil::h(16)));
    auto* title = new QLabel(page.title, w);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    // Plain text suffices here: a "\n" in the title breaks the line and "&" needs no escaping,
    // unlike in spacedText.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignHCenter);
    AppTextStyle::text24StyleW500().applyTo(title);
    column->addWidget(title);
    column->addSpacing(qRound(ScreenUtil::h(12)));
    auto* description = new QLabel(page.description, w);
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignHCenter);
    AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(description);
    column->addWidget(description);
    // Takes up the spare height, so that on a tall screen the content stays at the top.
    column->addStretch(1);
    scroll->setWidget(w);
    return scroll;
}

// Three dots in the desktop dots' shape and colours, neither animated nor tappable.
class StillPageDots : public QWidget {
public:
    explicit StillPageDots(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("compactPageDots"));
        setFixedSize(24 + 2 * 16, 8);
    }
    void setCurrent(int index)
    {
        m_current = index;
        update();
    }
    int current() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        int x = 0;
        for (int i = 0; i < 3; ++i) {
            // The widths add up to the fixed size: 24 + 8 + 8 and two gaps of 8 make 56, whichever
            // dot is current.
            const int w = i == m_current ? 24 : 8;
            QPainterPath dot;
            dot.addRoundedRect(QRectF(x, 0, w, 8), 4, 4);
            p.fillPath(dot, tokens::color(i == m_current ? tokens::kBrandBlue : tokens::kRoundIconFill));
            x += w + 8;
        }
    }

private:
    int m_current = 0;
};

// The compact screen: logo, pager, dots and one button in a column. The pager gets the height left
// over, and its callback is what updates the index, the dots and the label, for a swipe and for
// the button alike.
class OnboardingMobileScreen : public QWidget {
public:
    OnboardingMobileScreen()
    {
        setObjectName(QStringLiteral("onboardingMobileScreen"));
        dtFillBackground(this, Qt::white);
        auto* column = box::column(this, QMargins(0, qRound(ScreenUtil::h(16)), 0, 0), 0);
        auto* logo = new QWidget(this);
        auto* logoRow = box::column(logo, QMargins(0, 0, 0, 0));
        logoRow->addWidget(authDarkLogo(qRound(ScreenUtil::h(40)), logo));
        column->addWidget(logo);
        column->addSpacing(qRound(ScreenUtil::h(12)));
        // The callback uses m_dots and m_primary, which are created further down. That works
        // because addPage does not report a page change; a moveTo before they exist would
        // dereference null.
        m_pager = new SwipePager([this](int index) { onPageChanged(index); }, this);
        for (const auto& page : pages())
            m_pager->addPage(compactPageView(page));
        column->addWidget(m_pager, 1);
        column->addSpacing(qRound(ScreenUtil::h(16)));
        m_dots = new StillPageDots(this);
        column->addWidget(m_dots, 0, Qt::AlignHCenter);
        column->addSpacing(qRound(ScreenUtil::h(24)));
        m_primary = mobilePrimaryButton(
            QStringLiteral("Next"),
            [this] {
                // True on the last of the three pages. On the others the button only asks the
                // pager to move, and m_index follows through onPageChanged.
                if (m_index > 1)
                    navigateToLogin();
                else
                    m_pager->moveTo(m_index + 1);
            },
            nullptr, 50, 0, this);
        m_primary->setObjectName(QStringLiteral("onboardingPrimaryButton"));
        column->addWidget(m_primary);
    }
    SwipePager* pager() const { return m_pager; }

private:
    void onPageChanged(int index)
    {
        m_index = index;
        m_dots->setCurrent(index);
        m_primary->setLabel(index > 1 ? QStringLiteral("Get Started") : QStringLiteral("Next"));
    }
    static void navigateToLogin() { onboardingGoToLogin(); }

    int m_index = 0;
    SwipePager* m_pager = nullptr;
    StillPageDots* m_dots = nullptr;
    PrimaryButton* m_primary = nullptr;
};

} // namespace

// Neither screen is told the other's page, and both begin at index 0, so a screen built by this
// callback starts at the first page.
QWidget* createOnboardingScreen()
{
    auto* page = new ResponsiveAuthPage([](bool compact) -> QWidget* {
        if (compact)
            return new OnboardingMobileScreen;
        return new OnboardingDesktopScreen;
    });
    page->setObjectName(QStringLiteral("onboardingScreen"));
    return page;
}
