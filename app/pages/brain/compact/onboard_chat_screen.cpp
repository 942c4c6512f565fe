#include "pages/brain/compact/onboard_chat_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/brain/onboard_chat_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/brain/brain_chat_parts.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "utils/app_clock.h"
#include "utils/methods.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace onboard_chat_compact {

// A chat bubble: rounded corners, the one next to the avatar nearly square
// (bottom, or top for the greeting), the far bottom one rounder.
class Bubble : public QWidget {
public:
    Bubble(QColor fill, bool atEnd, bool squareTop, QWidget* parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_atEnd(atEnd)
        , m_squareTop(squareTop)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const double near = 3, round = 14, far = 18;
        // Top-left, top-right, bottom-right, bottom-left.
        double c[4] = { round, round, m_atEnd ? near : far, m_atEnd ? far : near };
        if (m_squareTop)
            c[0] = near, c[2] = round, c[3] = round;
        QPainterPath path;
        path.moveTo(r.left() + c[0], r.top());
        path.lineTo(r.right() - c[1], r.top());
        path.arcTo(r.right() - 2 * c[1], r.top(), 2 * c[1], 2 * c[1], 90, -90);
        path.lineTo(r.right(), r.bottom() - c[2]);
        path.arcTo(r.right() - 2 * c[2], r.bottom() - 2 * c[2], 2 * c[2], 2 * c[2], 0, -90);
        path.lineTo(r.left() + c[3], r.bottom());
        path.arcTo(r.left(), r.bottom() - 2 * c[3], 2 * c[3], 2 * c[3], 270, -90);
        path.lineTo(r.left(), r.top() + c[0]);
        path.arcTo(r.left(), r.top(), 2 * c[0], 2 * c[0], 180, -90);
        path.closeSubpath();
        p.fillPath(path, m_fill);
    }

private:
    QColor m_fill;
    bool m_atEnd;
    bool m_squareTop;
};

// A painted card that answers a tap anywhere on it.
class TapCard : public DtPaintedCard {
public:
    using DtPaintedCard::DtPaintedCard;
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap)
            QTimer::singleShot(0, this, [tap = onTap] { tap(); }); // the tap may rebuild this card
    }
};

QLabel* wrapped(const QString& text, double size, int weight, tokens::Colour ink, QWidget* parent)
{
    auto* l = dt::label(text, size, weight, ink, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// The bubble's text box, as wide as the text up to `maxWidth`.
Bubble* textBubble(const QString& text, bool user, bool squareTop, int maxWidth, QWidget* parent, QLabel** label)
{
    auto* box
        = new Bubble(tokens::color(user ? tokens::kBrandBlue : tokens::kBrainBubbleGrey), user, squareTop, parent);
    box->setObjectName(user ? QStringLiteral("chatUserBubble") : QStringLiteral("chatAssistantBubble"));
    auto* l = box::column(box, QMargins(12, 9, 12, 9));
    *label = wrapped(text, 14, 400, user ? tokens::kWhite : tokens::kTextOnSurface, box);
    (*label)->setObjectName(QStringLiteral("chatBubbleText"));
    (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (*label)->setMinimumWidth(std::min((*label)->fontMetrics().horizontalAdvance(text) + 4, maxWidth - 24));
    l->addWidget(*label);
    box->setMaximumWidth(maxWidth);
    return box;
}

QPushButton* roundIconButton(const QString& icon, const QString& name, int size, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(size, size);
    const int pad = size / 4;
    auto* l = box::column(b, QMargins(pad, pad, pad, pad));
    auto* mark = new MaterialIcon(icon, size / 2, tokens::color(tokens::kWhite), b);
    mark->setObjectName(QStringLiteral("icon"));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(mark);
    return b;
}

} // namespace onboard_chat_compact

namespace occ = onboard_chat_compact;

OnboardChatScreen::OnboardChatScreen(
    qint64 agentId, const QString& agentName, const QString& companyName, const QString& companyDomain)
    : m_company(companyName)
{
    setObjectName(QStringLiteral("onboardChatScreen"));
    // Rebuilding the screen never starts a second chat.
    m_ctrl = core::isRegistered<OnboardChatController>()
        ? core::find<OnboardChatController>()
        : core::ServiceLocator::instance().put(std::make_unique<OnboardChatController>(agentId, companyDomain));
    dtFillBackground(this, tokens::color(tokens::kWhite));
    auto* col = box::column(this, QMargins(0, 0, 0, 0), 0);

    auto* action = new QWidget;
    auto* al = box::row(action, QMargins(0, 0, 4, 0));
    m_save = brainIconButton(QStringLiteral("save"), 22, tokens::kBrandBlue, 40, QStringLiteral("onboardChatSave"),
        QStringLiteral("Save to knowledge base"), action, QStringLiteral("icon"));
    al->addWidget(m_save);
    m_saveSpinner = new CircularProgress(20, tokens::color(tokens::kBrandBlue), action);
    m_saveSpinner->setObjectName(QStringLiteral("onboardChatSaving"));
    al->addWidget(m_saveSpinner);
    CustomAppBar::Options bar;
    bar.title = agentName;
    bar.showBackButton = true;
    bar.actions = { action };
    bar.textColor = tokens::color(tokens::kTextOnSurface);
    col->addWidget(new CustomAppBar(bar, this));

    m_scroll = clearScroll(this, QStringLiteral("onboardChatMessages"));
    m_list = new QWidget(m_scroll);
    m_listLayout = box::column(m_list, QMargins(14, 12, 14, 12), 12);
    m_scroll->setWidget(m_list);
    m_list->setAutoFillBackground(false);
    col->addWidget(m_scroll, 1);

    // The input panel: the picked question's strip, the field and the send button.
    col->addWidget(dt::horizontalDivider(this));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("onboardChatInputRow"));
    auto* pl = box::column(panel, QMargins(12, 8, 12, 10), 8);
    m_strip = brainPickedQuestionStrip(panel);
    m_strip->setObjectName(QStringLiteral("onboardChatPicked"));
    auto* stl = box::row(m_strip, QMargins(10, 6, 4, 6));
    m_stripText = occ::wrapped(QString(), 13, 500, tokens::kBrandBlue, m_strip);
    m_stripText->setMaximumHeight(m_stripText->fontMetrics().lineSpacing() * 2 + 2);
    stl->addWidget(m_stripText, 1);
    auto* clearPick = new QPushButton(QStringLiteral("\u2715"), m_strip);
    clearPick->setObjectName(QStringLiteral("onboardChatClearPick"));
    clearPick->setFlat(true);
    clearPick->setFixedSize(24, 24);
    clearPick->setCursor(Qt::PointingHandCursor);
    stl->addWidget(clearPick, 0, Qt::AlignTop);
    pl->addWidget(m_strip);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // One line growing to five; Enter breaks the line, only the button sends.
    m_field
        = new BrainTextArea(&m_ctrl->inputController, QStringLiteral("Ask a follow-up question\u2026"), 1, 5, panel);
    m_field->setObjectName(QStringLiteral("onboardChatField"));
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;border:none;border-radius:20px;"
                                          "padding:8px 12px;font-size:14px;color:%2;}")
                               .arg(tokens::css(tokens::kBrainBubbleGrey), tokens::css(tokens::kTextOnSurface)));
    row->addWidget(m_field, 1);
    m_send = occ::roundIconButton(QStringLiteral("send"), QStringLiteral("onboardChatSend"), 44, panel);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    pl->addLayout(row);
    col->addWidget(panel);

    QPointer<OnboardChatScreen> self(this);
    bindOnboardChat(m_ctrl, this, m_lifetime,
        { clearPick, m_send, m_save, m_field, [this] { showMessages(); }, [this] { showControls(); },
            [this] { showStreaming(); },
            [this] {
                if (m_ctrl->messages.peek().isEmpty())
                    showMessages();
                showControls();
            },
            [this] { scrollToEnd(); },
            [self] {
                QTimer::singleShot(0, [self] {
                    if (self && core::Navigator::instance().currentPage() == self.data())
                        core::Navigator::instance().back();
                });
            } });
    useThinScrollBars(this);
    showMessages();
    showControls();
}

OnboardChatScreen::~OnboardChatScreen()
{
    // The chat belongs to the route: leaving ends an answer still streaming.
    if (core::isRegistered<OnboardChatController>() && core::find<OnboardChatController>() == m_ctrl)
        core::ServiceLocator::instance().remove<OnboardChatController>();
}

OnboardChatScreen* OnboardChatScreen::fromRoute()
{
    const QVariantMap a = core::Navigator::instance().argumentMap();
    return new OnboardChatScreen(a.value(QStringLiteral("agentId")).toLongLong(),
        a.value(QStringLiteral("agentName")).toString(), a.value(QStringLiteral("companyName")).toString(),
        a.value(QStringLiteral("companyDomain")).toString());
}

bool OnboardChatScreen::startsDay(const OnboardChatMessage* previous, const OnboardChatMessage& message)
{
    if (!message.time.isValid())
        return false;
    if (!previous)
        return true;
    if (!previous->time.isValid())
        return false;
    return app_clock::local(previous->time).date() != app_clock::local(message.time).date();
}

QWidget* OnboardChatScreen::bubble(const OnboardChatMessage& message, QWidget* parent)
{
    const bool user = message.role == u"user";
    auto* row = new QWidget(parent);
    auto* l = box::row(row, QMargins(0, 0, 0, 0), 8);
    QWidget* avatar = nullptr;
    if (user) {
        CircularCommonWidget::Options o;
        o.name = QStringLiteral("You");
        o.radius = 15;
        o.tintColor = tokens::color(tokens::kBrandBlue);
        avatar = new CircularCommonWidget(o, row);
    } else {
        avatar = brain_onboarding::avatar(30, row);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    const Qt::Alignment side = user ? Qt::AlignRight : Qt::AlignLeft;
    column->addWidget(dt::label(user ? QStringLiteral("You") : QString::fromLatin1(OnboardChatController::kAiName), 11,
                          600, tokens::kSecondaryGrey, row),
        0, side);
    QLabel* text = nullptr;
    auto* box = occ::textBubble(message.text, user, false, 250, row, &text);
    column->addWidget(box, 0, side);
    if (message.time.isValid()) {
        auto* time = dt::label(QLocale().toString(app_clock::local(message.time).time(), QLocale::ShortFormat), 10, 400,
            tokens::kSecondaryGrey, row);
        time->setObjectName(QStringLiteral("chatBubbleTime"));
        column->addWidget(time, 0, side);
    }
    if (user) {
        l->addStretch(1);
        l->addLayout(column);
        l->addWidget(avatar, 0, Qt::AlignBottom);
    } else {
        l->addWidget(avatar, 0, Qt::AlignBottom);
        l->addLayout(column);
        l->addStretch(1);
        m_streamingText = text;
    }
    row->setObjectName(user ? QStringLiteral("chatUserRow") : QStringLiteral("chatAssistantRow"));
    return row;
}

QWidget* OnboardChatScreen::kickoffState(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("onboardChatKickoff"));
    auto* col = box::column(w, QMargins(0, 0, 0, 0), 12);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(brain_onboarding::avatar(36, w));
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(
        dt::label(QString::fromLatin1(OnboardChatController::kAiName), 15, 700, tokens::kTextOnSurface, w));
    names->addWidget(dt::label(QStringLiteral("AI GTM Agent"), 11, 400, tokens::kSecondaryGrey, w));
    head->addLayout(names, 1);
    col->addLayout(head);
    QLabel* text = nullptr;
    auto* greeting = occ::textBubble(m_ctrl->greeting.peek(), false, true, 332, w, &text);
    greeting->setObjectName(QStringLiteral("onboardChatGreeting"));
    col->addWidget(greeting);
    const auto& questions = m_ctrl->followUpQuestions.peek();
    if (!questions.isEmpty())
        col->addWidget(dt::label(QStringLiteral("Select a question to continue:"), 12, 600, tokens::kSecondaryGrey, w));
    QPointer<OnboardChatController> ctrl(m_ctrl);
    for (const QString& q : questions) {
        const bool picked = m_ctrl->selectedQuestion.peek() == q;
        DtCardLook look;
        look.fill = tokens::color(picked ? tokens::kBrandBlue : tokens::kSelectedRow);
        look.border = tokens::color(picked ? tokens::kBrandBlue : tokens::kSelectionBandBorder);
        look.radius = 10;
        auto* tile = new occ::TapCard(look, w);
        tile->setObjectName(
            picked ? QStringLiteral("onboardChatQuestionPicked") : QStringLiteral("onboardChatQuestion"));
        tile->setCursor(Qt::PointingHandCursor);
        auto* tl = box::row(tile, QMargins(12, 10, 10, 10));
        tl->addWidget(occ::wrapped(q, 13, 500, picked ? tokens::kWhite : tokens::kTextOnSurface, tile), 1);
        tl->addWidget(new MaterialIcon(picked ? QStringLiteral("check") : QStringLiteral("arrow_forward"), 16,
            tokens::color(picked ? tokens::kWhite : tokens::kBrandBlue), tile));
        tile->onTap = [ctrl, q] {
            if (ctrl)
                ctrl->toggleQuestion(q);
        };
        col->addWidget(tile);
    }
    m_reset = new QPushButton(w);
    m_reset->setObjectName(QStringLiteral("onboardChatReset"));
    m_reset->setMinimumHeight(42);
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:10px;"
                                          "color:%2;font-weight:600;font-size:14px;}"
                                          "QPushButton:disabled{color:%3;}")
                               .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface),
                                   tokens::css(tokens::kDisabledText)));
    auto* rl = box::row(m_reset, QMargins(0, 0, 0, 0));
    auto* spin = new CircularProgress(16, tokens::color(tokens::kBrandBlue), m_reset);
    spin->setObjectName(QStringLiteral("onboardChatResetBusy"));
    rl->addWidget(spin, 0, Qt::AlignCenter);
    connect(m_reset, &QPushButton::clicked, this, [ctrl] {
        if (ctrl)
            ctrl->resetConversation();
    });
    col->addWidget(m_reset);
    return w;
}

QWidget* OnboardChatScreen::emptyState(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("onboardChatEmpty"));
    auto* col = box::column(w, QMargins(12, 0, 12, 0), 12);
    col->addWidget(brain_onboarding::avatar(64, w), 0, Qt::AlignHCenter);
    col->addWidget(dt::label(QStringLiteral("Onboarding chat with Orrin"), 17, 700, tokens::kTextOnSurface, w), 0,
        Qt::AlignHCenter);
    auto* text = dt::label(QString(), 13, 400, tokens::kTextBody, w);
    text->setObjectName(QStringLiteral("onboardChatEmptyText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setText(QStringLiteral("I'll research <b>%1</b> and walk you through the results. Hit "
                                 "<span style=\"color:%2\">Start Onboarding</span> to begin.")
                      .arg(m_company.toHtmlEscaped(), tokens::css(tokens::kBrandBlue)));
    col->addWidget(text);
    return w;
}

void OnboardChatScreen::showMessages()
{
    m_streaming = nullptr;
    m_streamingText = nullptr;
    m_reset = nullptr;
    brainClearLayout(m_listLayout);
    const auto& messages = m_ctrl->messages.peek();
    if (m_ctrl->isKickoffLoading.peek() && messages.isEmpty()) {
        auto* wait = new QWidget(m_list);
        wait->setObjectName(QStringLiteral("onboardChatResearching"));
        auto* wl = new QVBoxLayout(wait);
        wl->setSpacing(12);
        auto* spin = new CircularProgress(28, tokens::color(tokens::kBrandBlue), wait);
        spin->setStrokeWidth(2);
        wl->addWidget(spin, 0, Qt::AlignHCenter);
        auto* text = occ::wrapped(QStringLiteral("Orrin is researching ") + m_company + QStringLiteral("\u2026"), 14,
            400, tokens::kSecondaryGrey, wait);
        text->setAlignment(Qt::AlignCenter);
        wl->addWidget(text);
        m_listLayout->addStretch(1);
        m_listLayout->addWidget(wait);
        m_listLayout->addStretch(1);
        return;
    }
    if (!messages.isEmpty()) {
        const OnboardChatMessage* previous = nullptr;
        for (const OnboardChatMessage& m : messages) {
            if (startsDay(previous, m)) {
                auto [chip, cl] = dtCardBox<QHBoxLayout>(
                    DtCardLook { .fill = tokens::color(tokens::kBrainStatusGreyFill), .radius = 10 }, m_list,
                    { 10, 3, 10, 3 });
                chip->setObjectName(QStringLiteral("chatDateChip"));
                cl->addWidget(dt::label(chatDateLabel(m.time), 11, 600, tokens::kSecondaryGrey, chip));
                m_listLayout->addWidget(chip, 0, Qt::AlignHCenter);
            }
            m_listLayout->addWidget(bubble(m, m_list));
            previous = &m;
        }
        m_streamingText = nullptr;
        m_listLayout->addStretch(1);
        showStreaming();
        return;
    }
    if (!m_ctrl->greeting.peek().isEmpty()) {
        m_listLayout->addWidget(kickoffState(m_list));
        m_listLayout->addStretch(1);
        showControls();
        return;
    }
    m_listLayout->addStretch(1);
    m_listLayout->addWidget(emptyState(m_list));
    m_listLayout->addStretch(2);
}

// The last row: the dots until the first piece, then the growing answer.
void OnboardChatScreen::showStreaming()
{
    if (m_ctrl->messages.peek().isEmpty())
        return;
    brain_onboarding::showStreamingReply({ m_streaming, m_streamingText, QStringLiteral("onboardChatTyping"),
                                             QStringLiteral("onboardChatStreaming"), 226 },
        m_ctrl->streamingText.peek(), m_list, m_listLayout, [this](const QString& text) {
            return bubble(
                OnboardChatMessage { QStringLiteral("streaming"), QStringLiteral("assistant"), text, {} }, m_list);
        });
}

void OnboardChatScreen::showControls()
{
    const auto& picked = m_ctrl->selectedQuestion.peek();
    m_strip->setVisible(picked.has_value());
    m_stripText->setText(picked.value_or(QString()));
    const bool streaming = m_ctrl->isStreaming.peek();
    m_send->setEnabled(!streaming);
    m_send->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:22px;}")
                              .arg(tokens::css(streaming ? tokens::kBorderGrey : tokens::kBrainNavy)));
    const bool finalizing = m_ctrl->isFinalizing.peek();
    m_saveSpinner->setVisible(finalizing);
    m_save->setVisible(!finalizing);
    const bool canSave = !m_ctrl->messages.peek().isEmpty();
    m_save->setEnabled(canSave);
    if (auto* icon = m_save->findChild<MaterialIcon*>(QStringLiteral("icon")))
        icon->setColor(tokens::color(canSave ? tokens::kBrandBlue : tokens::kBorderGrey));
    if (m_reset) {
        m_reset->setEnabled(!streaming);
        m_reset->setText(streaming ? QString() : QStringLiteral("Reset"));
        if (auto* spin = m_reset->findChild<QWidget*>(QStringLiteral("onboardChatResetBusy")))
            spin->setVisible(streaming);
    }
}

void OnboardChatScreen::scrollToEnd()
{
    // After the next frame, when the new row has its height.
    QTimer::singleShot(0, this, [this] {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        if (!m_scrolling) {
            m_scrolling = new QVariantAnimation(this);
            m_scrolling->setDuration(300);
            m_scrolling->setEasingCurve(QEasingCurve::OutCubic);
            connect(m_scrolling, &QVariantAnimation::valueChanged, this,
                [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        }
        m_scrolling->stop();
        m_scrolling->setStartValue(bar->value());
        m_scrolling->setEndValue(bar->maximum());
        m_scrolling->start();
    });
}
