#include "pages/onboarding/onboarding_screen.h"

#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "core/navigator.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/svg_gen_image.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <memory>

namespace {

struct OnboardingPage {
    QString title;
    QString description;
    QString image;
};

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
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    label->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>").arg(qRound(lineHeight * 100)).arg(html));
    return label;
}

// One page: illustration, title and description.
QWidget* pageView(const OnboardingPage& page, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("onboardingPage"));
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* picture = SvgGenImage(page.image).svg(std::nullopt, 373, 280, w);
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
        // Room for the tallest page at the card's content width, so the column keeps still.
        constexpr int kContentWidth = tokens::kAuthCardMaxWidth - 2 * tokens::kAuthCardPadding;
        int height = 0;
        for (const auto& page : pages()) {
            std::unique_ptr<QWidget> probe(pageView(page, nullptr));
            probe->setFixedWidth(kContentWidth);
            height = std::max(height, probe->layout()->totalHeightForWidth(kContentWidth));
        }
        setFixedHeight(height);
        m_current = pageView(pages().first(), this);
    }
    void show(int index)
    {
        if (m_animation)
            m_animation->stop();
        delete m_leaving;
        m_leaving = m_current;
        m_current = pageView(pages().at(index), this);
        m_current->setGeometry(rect());
        m_current->show();
        const int shift = width() / 20;
        auto* group = new QParallelAnimationGroup(this);
        animate(group, m_leaving, QPoint(0, 0), QPoint(shift, 0), 1.0, 0.0, QEasingCurve::InCubic);
        animate(group, m_current, QPoint(shift, 0), QPoint(0, 0), 0.0, 1.0, QEasingCurve::OutCubic);
        QPointer<QWidget> leaving = m_leaving;
        connect(group, &QAbstractAnimation::finished, this, [this, leaving] {
            delete leaving.data();
            if (m_current)
                m_current->setGraphicsEffect(nullptr);
        });
        m_animation = group;
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (m_current)
            m_current->setGeometry(rect());
    }

private:
    static void animate(QParallelAnimationGroup* group, QWidget* w, QPoint from, QPoint to, double fromOpacity,
        double toOpacity, QEasingCurve curve)
    {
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
        group->addAnimation(slide);
        group->addAnimation(fade);
    }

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
        m_anim->setStartValue(m_position);
        m_anim->setEndValue(double(index));
        m_anim->start();
    }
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
        const double t = std::clamp(1.0 - std::abs(m_position - i), 0.0, 1.0);
        return qRound(8 + 16 * t);
    }

    int m_count;
    int m_current = 0;
    double m_position = 0;
    std::function<void(int)> m_onTap;
    QVariantAnimation* m_anim;
};

class OnboardingDesktopScreen : public QWidget {
public:
    OnboardingDesktopScreen()
    {
        setObjectName(QStringLiteral("onboardingDesktopScreen"));
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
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
        skipLine->setFixedHeight(20);
        auto* skipRow = new QVBoxLayout(skipLine);
        skipRow->setContentsMargins(0, 0, 0, 0);
        m_skip = new AuthTextLink(
            QStringLiteral("Skip"), [] { goToLogin(); }, 13, 600, skipLine);
        m_skip->setObjectName(QStringLiteral("onboardingSkip"));
        skipRow->addWidget(m_skip, 0, Qt::AlignCenter);
        column->addWidget(skipLine);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new DesktopAuthLayout(content, this));
    }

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

private:
    bool isLast() const { return m_index == 2; }
    void onPrimaryPressed()
    {
        if (isLast())
            goToLogin();
        else
            setCurrent(m_index + 1);
    }
    static void goToLogin() { core::Navigator::instance().off(QStringLiteral("/login")); }

    int m_index = 0;
    PageArea* m_area = nullptr;
    PageIndicators* m_dots = nullptr;
    AuthPrimaryButton* m_primary = nullptr;
    AuthTextLink* m_skip = nullptr;
};

} // namespace

QWidget* createOnboardingScreen()
{
    return new OnboardingDesktopScreen;
}
