#include "common_widgets/toast/desktop_toasts.h"

#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/styled_box/styled_box.h"
#include "utils/design_tokens.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QEvent>
#include <QLayout>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kMinWidth = 280;
constexpr int kDesktopToastsMaxWidth = 360;
constexpr int kEdge = 20;
constexpr int kSpacing = 10;

// The bars the cards keep clear of (`DesktopToasts::keepClear`).
QList<QPointer<QWidget>>& clearedBars()
{
    static QList<QPointer<QWidget>> bars;
    return bars;
}

// Whether `w` is a button laid over its page rather than in its parent's
// layout: a round "+", a play button.
bool floatsOverPage(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    const QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout)
        return false;
    const std::function<bool(const QLayout*)> holds = [w, &holds](const QLayout* l) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (item->widget() == w || (item->layout() && holds(item->layout())))
                return true;
        }
        return false;
    };
    return !holds(layout);
}

// What the cards never lie over in `root`: the kept-clear bars and the
// floating buttons shown, outside the toast layer itself.
QList<QRect> obstaclesIn(QWidget* root, const QWidget* layer)
{
    QList<QRect> at;
    clearedBars().removeAll(nullptr);
    for (const QPointer<QWidget>& bar : clearedBars())
        if (bar->isVisible() && bar->window() == root->window())
            at << QRect(bar->mapTo(root, QPoint(0, 0)), bar->size());
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->isVisible() && !(layer && layer->isAncestorOf(button)) && floatsOverPage(button))
            at << QRect(button->mapTo(root, QPoint(0, 0)), button->size());
    return at;
}

// The lowest the stack's foot may stand in `root` for a stack of `height`
// spanning `left`..`right`: above every kept-clear bar and floating button
// it would otherwise lie over.
int footFor(QWidget* root, const QWidget* layer, int left, int right, int height)
{
    int foot = root->height() - kEdge;
    const QList<QRect> obstacles = obstaclesIn(root, layer);
    // Each move up may bring the stack over the next one above.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& at : obstacles) {
            if (at.right() < left || at.left() > right || at.bottom() < foot - height - kSpacing
                || at.top() - kSpacing >= foot || at.top() - kSpacing < height)
                continue;
            foot = at.top() - kSpacing;
            moved = true;
        }
    }
    return foot;
}

struct Palette {
    const char* title;
    QRgb accent;
    const char* icon;
};

Palette paletteFor(ToastType type)
{
    switch (type) {
    case ToastType::warning:
        return { "Notice", tokens::kAccentAmber, "warning_amber" };
    case ToastType::failed:
        return { "Error", tokens::kDangerRed, "error_outline" };
    case ToastType::success:
    default:
        return { "Success", tokens::kPositiveGreen, "check_circle" };
    }
}

class ToastCard : public QWidget {
public:
    // `room`: the widest the card may be (the window's width less its edges).
    ToastCard(const QString& message, ToastType type, std::chrono::milliseconds duration, int room, QWidget* parent)
        : QWidget(parent)
        , m_message(message)
    {
        setObjectName(QStringLiteral("toastCard"));
        const Palette pal = paletteFor(type);
        const QColor accent = tokens::color(pal.accent);

        m_frame = styledBox(QStringLiteral("toastFrame"),
            QStringLiteral("#toastFrame { background: white; border: 1px solid %1;"
                           " border-radius: 8px; }")
                .arg(tokens::color(tokens::kBorderGrey).name()),
            this);
        auto* shadow = new QGraphicsDropShadowEffect(m_frame);
        shadow->setColor(QColor::fromRgba(tokens::kToastShadow));
        shadow->setOffset(0, 6);
        shadow->setBlurRadius(18);
        m_frame->setGraphicsEffect(shadow);

        auto* row = box::row(m_frame, { 12, 12, 8, 12 }, 0);
        auto* icon = new MaterialIcon(QString::fromLatin1(pal.icon), 20, accent, m_frame);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addSpacing(10);

        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* title = new QLabel(QString::fromLatin1(pal.title), m_frame);
        title->setTextFormat(Qt::PlainText);
        title->setObjectName(QStringLiteral("toastTitle"));
        QFont tf = title->font();
        tf.setPixelSize(12);
        tf.setWeight(QFont::Bold);
        tf.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
        title->setFont(tf);
        title->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(accent.name()));
        m_text = new QLabel(message, m_frame);
        m_text->setObjectName(QStringLiteral("toastMessage"));
        m_text->setWordWrap(true);
        m_text->setTextFormat(Qt::PlainText);
        QFont mf = m_text->font();
        mf.setPixelSize(13);
        mf.setWeight(QFont::Medium);
        m_text->setFont(mf);
        m_text->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                  .arg(tokens::color(tokens::kTextOnSurface).name()));
        column->addWidget(title);
        column->addWidget(m_text);
        row->addLayout(column, 1);

        QToolButton* close = iconToolButton(
            QStringLiteral("close"), 16, tokens::color(tokens::kSecondaryGrey), QSize(28, 28), m_frame);
        close->setObjectName(QStringLiteral("toastClose"));
        close->setAccessibleName(QStringLiteral("Close"));
        row->addWidget(close, 0, Qt::AlignTop);
        QObject::connect(close, &QToolButton::clicked, this, [this] { dismiss(); });

        // Width follows the message: at least 280, at most 360 (and no wider
        // than the window's room, on a phone), wrapping beyond.
        const int chrome = 12 + 20 + 10 + 28 + 8;
        const int textWidth = QFontMetrics(mf).horizontalAdvance(message);
        const int widest = std::clamp(room, chrome + 80, kDesktopToastsMaxWidth);
        const int width = std::clamp(textWidth + chrome + 4, std::min(kMinWidth, widest), widest);
        const int textHeight = m_text->heightForWidth(width - chrome);
        const int height = 12 + QFontMetrics(tf).height() + 2 + std::max(textHeight, QFontMetrics(mf).height()) + 12;
        setFixedSize(width, std::max(height, 44));
        m_frame->setGeometry(rect());

        m_opacity = new QGraphicsOpacityEffect(this);
        m_opacity->setOpacity(0);
        setGraphicsEffect(m_opacity);

        m_anim = new QVariantAnimation(this);
        m_anim->setDuration(int(DesktopToasts::kAnimation.count()));
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(1.0);
        m_anim->setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(
            m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { applyProgress(v.toDouble()); });
        m_anim->start();

        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, this, [this] { dismiss(); });
        m_timer->start(duration);
    }

    QString message() const { return m_message; }
    bool isLeaving() const { return m_leaving; }
    std::function<void(ToastCard*)> onClosed;

private:
    void applyProgress(double t)
    {
        m_opacity->setOpacity(t);
        // At rest the card draws without the effect: nested effects (the
        // shadow inside) are lost by some paint engines otherwise.
        m_opacity->setEnabled(t < 1.0);
        m_frame->move(int(0.15 * width() * (1.0 - t)), 0);
    }

    void dismiss()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        m_timer->stop();
        QPointer<ToastCard> self(this);
        m_anim->stop();
        m_anim->setDirection(QAbstractAnimation::Backward);
        QObject::connect(m_anim, &QVariantAnimation::finished, this, [self] {
            if (self && self->onClosed)
                self->onClosed(self);
        });
        m_anim->start();
    }

    QString m_message;
    QWidget* m_frame = nullptr;
    QLabel* m_text = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QVariantAnimation* m_anim = nullptr;
    QTimer* m_timer = nullptr;
    bool m_leaving = false;
};

// The column of cards inside the toast layer, pinned 20 px from the
// bottom-right corner; it grows upwards.
class ToastStack : public QWidget {
public:
    explicit ToastStack(QWidget* layer)
        : QWidget(layer)
    {
        setObjectName(QStringLiteral("toastStack"));
        m_column = box::column(this, { 0, 0, 0, 0 }, kSpacing);
        if (QWidget* root = layer->parentWidget())
            root->installEventFilter(this);
        // The page under the cards may change while they show (a form that
        // saved goes back to its list and its round "+"): they keep clear of
        // what is shown now, not of what was shown when they came.
        m_follow.setInterval(kFollowInterval);
        connect(&m_follow, &QTimer::timeout, this, [this] { reposition(); });
    }

    void add(const QString& message, ToastType type, std::chrono::milliseconds duration)
    {
        const QWidget* layer = parentWidget();
        const QWidget* root = layer ? layer->parentWidget() : nullptr;
        const int room = root ? root->width() - 2 * kEdge : kDesktopToastsMaxWidth;
        auto* card = new ToastCard(message, type, duration, room, this);
        card->onClosed = [this](ToastCard* c) {
            m_column->removeWidget(c);
            c->deleteLater();
            reposition();
        };
        m_column->addWidget(card, 0, Qt::AlignRight);
        reposition();
    }

    QStringList messages() const
    {
        QStringList out;
        for (int i = 0; i < m_column->count(); ++i)
            if (auto* card = dynamic_cast<ToastCard*>(m_column->itemAt(i)->widget()))
                out << card->message();
        return out;
    }

    void reposition()
    {
        QWidget* layer = parentWidget();
        QWidget* root = layer ? layer->parentWidget() : nullptr;
        if (!layer || !root)
            return;
        // Cards have fixed sizes: the column is as wide as the widest and as
        // tall as all of them with their gaps.
        QSize size(0, 0);
        int cards = 0;
        for (int i = 0; i < m_column->count(); ++i) {
            QWidget* card = m_column->itemAt(i)->widget();
            if (!card)
                continue;
            size.setWidth(std::max(size.width(), card->width()));
            size.rheight() += card->height() + (cards > 0 ? kSpacing : 0);
            ++cards;
        }
        setFixedSize(size);
        m_column->activate();
        // The layer covers only the stack, so the rest of the window keeps its clicks.
        const int left = root->width() - kEdge - size.width();
        const QRect place(left, footFor(root, layer, left, left + size.width(), size.height()) - size.height(),
            size.width(), size.height());
        if (layer->geometry() != place)
            layer->setGeometry(place);
        move(0, 0);
        if (cards > 0 && !m_follow.isActive())
            m_follow.start();
        else if (cards == 0)
            m_follow.stop();
        if (layer->isVisible() != (cards > 0))
            layer->setVisible(cards > 0);
        layer->raise();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            reposition();
        return false;
    }

private:
    static constexpr std::chrono::milliseconds kFollowInterval { 100 };
    QVBoxLayout* m_column;
    QTimer m_follow;
};

ToastStack* stackOf(QWidget* layer)
{
    if (!layer)
        return nullptr;
    auto* stack = layer->findChild<ToastStack*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack) {
        stack = new ToastStack(layer);
        stack->show(); // created after its layer was shown
    }
    return stack;
}

} // namespace

void DesktopToasts::show(const QString& message, ToastType type, std::chrono::milliseconds duration)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return;
    if (ToastStack* stack = stackOf(host->toastLayer()))
        stack->add(message, type, duration);
}

void DesktopToasts::keepClear(QWidget* bar)
{
    if (bar && !clearedBars().contains(bar))
        clearedBars().append(bar);
}

void DesktopToasts::install()
{
    setToastPresenter([](const QString& message, ToastType type) { show(message, type, kDefaultDuration); });
}

QStringList DesktopToasts::visibleMessages()
{
    OverlayHost* host = OverlayHost::instance();
    if (!host || !host->toastLayer())
        return {};
    auto* stack = host->toastLayer()->findChild<ToastStack*>(QString(), Qt::FindDirectChildrenOnly);
    return stack ? stack->messages() : QStringList();
}
