/*
 * Builds the Onboarding tab and the chat dialog it opens. The tab turns the selected agent into
 * one sentence and a start button, whose click passes that agent's details to
 * showBrainOnboardChatDialog. The dialog creates its own controller, and bindOnboardChat connects
 * the two with callbacks that rebuild the message list, refresh the buttons, grow the streaming
 * reply or scroll. Messages, greeting and picked question live in the controller and are read
 * again at each redraw, so the widgets can be thrown away and rebuilt at any time. The widgets
 * have to exist before the binding, because the callbacks use them.
 */
#include "pages/brain/desktop/brain_onboarding_tab_desktop.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/brain/brain_controller.h"
#include "controller/brain/onboard_chat_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/brain/brain_chat_parts.h"
#include "pages/brain/brain_onboard_card_texts.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_screen_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brain_onboarding {

// A null agent gives an empty string. A `company_domain` that is missing or not text goes on as an
// empty QString next to the website, and brain_onboard_card::companyDomain makes the choice
// between the two.
QString companyDomain(const LinkedinAccountModel* agent)
{
    if (!agent)
        return {};
    const json::Value* d = agent->knowledgeBase.if_contains("company_domain");
    return brain_onboard_card::companyDomain(
        d && d->is_string() ? json::toQString(d->get_string()) : QString(), agent->companyWebsite);
}

QString shownWebsite(const QString& website)
{
    return brain_onboard_card::shownWebsite(website);
}

// The disabled colour matters here: the tab greys its start button through it while no agent is
// selected.
QPushButton* darkButton(const QString& text, QWidget* parent)
{
    return brainStyledButton(text, QString(), 44,
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                       "padding:0 22px;font-weight:600;font-size:14px;}"
                       "QPushButton:disabled{background:%2;}")
            .arg(tokens::css(tokens::kBrainNavy), tokens::css(tokens::kDisabledText)),
        parent);
}

} // namespace brain_onboarding

// The chat dialog: header, messages (or the kickoff, or the hint) and the input row.
class BrainOnboardChatDialog : public QWidget {
public:
    BrainOnboardChatDialog(qint64 agentId, const QString& agentName, const QString& domain, const QString& company)
        : m_company(company)
    {
        setObjectName(QStringLiteral("brainOnboardChatDialog"));
        // The locator takes ownership and m_ctrl is only a borrowed pointer. This comes before the
        // input row, because the text field below is given the address of the controller's
        // inputController.
        m_ctrl = core::ServiceLocator::instance().put(std::make_unique<OnboardChatController>(agentId, domain));
        auto* col = box::column(this, QMargins(0, 0, 0, 0), 0);

        auto* header = new QWidget(this);
        auto* hl = box::row(header, QMargins(20, 14, 14, 14));
        hl->addWidget(brain_onboarding::avatar(36, header));
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(dt::label(QStringLiteral("Orrin"), 15, 700, tokens::kTextOnSurface, header));
        names->addWidget(dt::label(
            agentName.isEmpty() ? QStringLiteral("AI GTM Agent") : agentName, 12, 400, tokens::kSecondaryGrey, header));
        hl->addLayout(names, 1);
        // The text here is only the starting one: showControls sets text, colour and enabled
        // state, for the first time at the end of this constructor.
        m_generate = new QPushButton(QStringLiteral("Generate General Knowledge"), header);
        m_generate->setObjectName(QStringLiteral("brainGenerateKnowledge"));
        m_generate->setFlat(true);
        m_generate->setCursor(Qt::PointingHandCursor);
        hl->addWidget(m_generate);
        auto* close = new QPushButton(QStringLiteral("\u2715"), header);
        close->setObjectName(QStringLiteral("brainChatClose"));
        close->setToolTip(QStringLiteral("Close"));
        close->setFlat(true);
        close->setFixedSize(32, 32);
        hl->addWidget(close);
        col->addWidget(header);
        col->addWidget(dt::horizontalDivider(this));

        m_list = new QWidget(this);
        m_listLayout = box::column(m_list, QMargins(20, 16, 20, 16), 12);
        // The dialog's white shows through.
        m_scroll = clearScrollOf(m_list, this);
        m_scroll->setObjectName(QStringLiteral("brainChatMessages"));
        dt::styleScrollBars(m_scroll);
        // The stretch of 1 gives the messages all the spare height, while the header and the input
        // row keep their own.
        col->addWidget(m_scroll, 1);

        auto* input = new QWidget(this);
        auto* il = box::column(input, QMargins(16, 10, 16, 14), 8);
        m_strip = brainPickedQuestionStrip(input);
        m_strip->setObjectName(QStringLiteral("brainSelectedQuestion"));
        auto* sl = box::row(m_strip, QMargins(10, 6, 6, 6));
        m_stripText = dt::label(QString(), 13, 500, tokens::kBrandBlue, m_strip);
        m_stripText->setWordWrap(true);
        // Room for two lines of the picked question plus 2 px: with a line spacing of 18 the limit
        // is 38. A longer question is clipped, so it can't push the text field down.
        m_stripText->setMaximumHeight(m_stripText->fontMetrics().lineSpacing() * 2 + 2);
        sl->addWidget(m_stripText, 1);
        auto* clearPick = new QPushButton(QStringLiteral("\u2715"), m_strip);
        clearPick->setObjectName(QStringLiteral("brainClearQuestion"));
        clearPick->setFlat(true);
        clearPick->setFixedSize(24, 24);
        sl->addWidget(clearPick);
        il->addWidget(m_strip);
        auto* row = new QHBoxLayout;
        // The field works on the controller's inputController, so the dialog never copies the
        // typed text across itself.
        m_field = new BrainTextArea(
            &m_ctrl->inputController, QStringLiteral("Ask a follow-up question\u2026"), 1, 5, input);
        m_field->setObjectName(QStringLiteral("brainChatInput"));
        row->addWidget(m_field, 1);
        m_send = styledButton(QStringLiteral("\u27A4"), QStringLiteral("brainChatSend"),
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:20px;font-size:16px;}"
                           "QPushButton:disabled{background:%2;}")
                .arg(tokens::css(tokens::kBrainNavy), tokens::css(tokens::kBorderGrey)),
            input);
        // A 40 px square with the 20 px radius from the style above gives a round button; change
        // both together.
        m_send->setFixedSize(40, 40);
        // Aligned to the bottom, the button stays level with the last line when the field is
        // taller than it.
        row->addWidget(m_send, 0, Qt::AlignBottom);
        il->addLayout(row);
        col->addWidget(input);

        connect(close, &QPushButton::clicked, this, [this] { DtOverlayRoute::closeOf(this); });
        // The widgets and callbacks are matched by position, and the callbacks all look alike, so
        // two swapped lambdas would still compile and run at the wrong moments. The last one
        // closes the dialog through a zero timer: closing removes the controller, which must not
        // happen while the controller's own call is still on the stack. The timer's context object
        // is the dialog, so nothing runs if it is gone first.
        bindOnboardChat(m_ctrl, this, m_lifetime,
            { clearPick, m_send, m_generate, m_field, [this] { showMessages(); }, [this] { showControls(); },
                [this] { showStreaming(); },
                [this] {
                    showMessages();
                    showControls();
                },
                [this] { scrollToEnd(); },
                [this] { QTimer::singleShot(0, this, [this] { DtOverlayRoute::closeOf(this); }); } });
        // Once asked to, the view follows the end as the rows below are laid
        // out (a reply's last line, the note under a cut-off answer), until
        // the reader scrolls away.
        QScrollBar* bar = m_scroll->verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
            if (m_followEnd)
                bar->setValue(max);
        });
        // The scroll bar emits actionTriggered for the reader's wheel, drag and page steps but not
        // for setValue, so the handler above can move the bar without switching the following off.
        connect(bar, &QScrollBar::actionTriggered, this, [this](int) { m_followEnd = false; });
        // Draws the controller's present state once; later changes arrive through the callbacks
        // bound above.
        showMessages();
        showControls();
    }

    // This body runs before the child widgets are destroyed, so for a moment they exist without
    // their controller. The check skips the removal when no controller of this type is registered
    // any more.
    ~BrainOnboardChatDialog() override
    {
        // The controller goes with the dialog: a reply still streaming ends.
        if (core::isRegistered<OnboardChatController>())
            core::ServiceLocator::instance().remove<OnboardChatController>();
    }

    // The same 640 by 720 that the placement in showBrainOnboardChatDialog uses as its upper
    // limit.
    QSize sizeHint() const override { return { 640, 720 }; }
    OnboardChatController* controller() const { return m_ctrl; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 16, Qt::white, Qt::transparent);
    }

private:
    // The maximum read here may still be the one from before the newest rows were laid out. With a
    // maximum of 900 the bar goes to 900; when the layout then raises it to 1100, the rangeChanged
    // handler sees m_followEnd and moves on to 1100.
    void scrollToEnd()
    {
        m_followEnd = true;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

    // Both pointers refer to widgets inside the list, so they are reset along with it; otherwise
    // showStreaming would go on with a row that has been cleared away.
    void clearList()
    {
        m_streaming = nullptr;
        m_streamingText = nullptr;
        brainClearLayout(m_listLayout);
    }

    // Builds one message row: the user's on the right in blue, and every other role on the left in
    // grey with the avatar. The row is returned without being put in a layout, which is left to
    // the caller.
    QWidget* bubble(const QString& role, const QString& text)
    {
        auto* row = new QWidget(m_list);
        auto* l = box::row(row, QMargins(0, 0, 0, 0), 8);
        const bool user = role == u"user";
        auto [box, bl] = dtCardBox(
            DtCardLook { .fill = tokens::color(user ? tokens::kBrandBlue : tokens::kBrainBubbleGrey), .radius = 14 },
            row, { 14, 10, 14, 10 });
        box->setObjectName(user ? QStringLiteral("brainUserBubble") : QStringLiteral("brainAssistantBubble"));
        auto* label = dt::label(text, 14, 400, user ? tokens::kWhite : tokens::kTextOnSurface, box);
        label->setObjectName(QStringLiteral("brainBubbleText"));
        label->setWordWrap(true);
        // Plain text shows a reply's angle brackets as typed; by default a QLabel would render
        // text that looks like HTML.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bl->addWidget(label);
        // Without the minimum width below, a word-wrapping label may settle for a narrow, tall
        // shape. A text 200 px wide asks for 204, while one of 900 px is held at 452 and wraps.
        box->setMaximumWidth(480);
        // As wide as the text needs, up to the bubble's limit, before it wraps.
        label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(text) + 4, kBubbleTextWidth));
        if (user) {
            l->addStretch(1);
            l->addWidget(box);
        } else {
            l->addWidget(brain_onboarding::avatar(30, row), 0, Qt::AlignTop);
            l->addWidget(box);
            l->addStretch(1);
        }
        // A side effect callers must know: each bubble that isn't the user's becomes the label of
        // the growing reply. showStreaming relies on this, and showMessages resets it after
        // drawing finished bubbles.
        if (!user)
            m_streamingText = label;
        return row;
    }

    // Under an answer the connection broke off: what happened, and under the
    // last one the way to ask again.
    QWidget* cutOffNote(bool last)
    {
        auto* row = new QWidget(m_list);
        row->setObjectName(QStringLiteral("brainCutOffNote"));
        // The left margin of 38 is the 30 px avatar plus the 8 px spacing of a bubble row, so the
        // note starts level with the answer's bubble.
        auto* l = box::row(row, QMargins(38, 0, 0, 0), 8);
        auto* text = dt::label(QStringLiteral("The answer was cut off: the connection broke before it was complete."),
            12, 500, tokens::kSecondaryGrey, row);
        text->setObjectName(QStringLiteral("brainCutOffText"));
        text->setWordWrap(true);
        l->addWidget(text, 1);
        // sendAgain takes no argument saying which message is meant, so the button stands only
        // under the newest one.
        if (last) {
            auto* again = styledButton(QStringLiteral("Send again"), QStringLiteral("brainSendAgain"),
                QStringLiteral("QPushButton{border:none;font-weight:600;color:%1;}")
                    .arg(tokens::css(tokens::kBrandBlue)),
                row);
            // Sets the state for a note built in mid-stream; after that showControls finds the
            // button by its object name and keeps it up to date.
            again->setEnabled(!m_ctrl->isStreaming.peek());
            // The QPointer turns a click into nothing once the controller is gone.
            QPointer<OnboardChatController> ctrl(m_ctrl);
            connect(again, &QPushButton::clicked, this, [ctrl] {
                if (ctrl)
                    QCoro::connect(ctrl->sendAgain(), ctrl.data(), [] {});
            });
            l->addWidget(again, 0, Qt::AlignTop);
        }
        return row;
    }

    // Rebuilds the whole list from the controller and picks one of four views: the kickoff line,
    // the greeting with its questions, the conversation (under the greeting if there is one), or
    // the hint. A greeting with three questions and no messages gives a bubble, a caption, three
    // cards and a stretch.
    void showMessages()
    {
        clearList();
        const auto& messages = m_ctrl->messages.peek();
        // The waiting line needs an empty conversation, so a kickoff that runs later never hides
        // messages already there. The stretches above and below centre it.
        if (m_ctrl->isKickoffLoading.peek() && messages.isEmpty()) {
            auto* wait = dt::label(QStringLiteral("Orrin is researching ") + m_company + QStringLiteral("\u2026"), 14,
                400, tokens::kSecondaryGrey, m_list);
            wait->setObjectName(QStringLiteral("brainKickoffLoading"));
            wait->setAlignment(Qt::AlignCenter);
            m_listLayout->addStretch(1);
            m_listLayout->addWidget(wait);
            m_listLayout->addStretch(1);
            return;
        }
        // The greeting and its questions stay above the conversation: a
        // question may still be picked after the first answer.
        const bool greeted = !m_ctrl->greeting.peek().isEmpty();
        if (greeted) {
            auto* g = bubble(QStringLiteral("assistant"), m_ctrl->greeting.peek());
            g->setObjectName(QStringLiteral("brainGreeting"));
            m_listLayout->addWidget(g);
            // bubble() has just recorded the greeting's label as the growing reply; forgetting it
            // keeps streamed text apart from the greeting.
            m_streamingText = nullptr;
            const auto& questions = m_ctrl->followUpQuestions.peek();
            if (!questions.isEmpty())
                m_listLayout->addWidget(dt::label(
                    QStringLiteral("Select a question to continue:"), 13, 600, tokens::kSecondaryGrey, m_list));
            QPointer<OnboardChatController> ctrl(m_ctrl);
            for (const QString& q : questions) {
                // The comparison is by text: with nothing picked no card matches, and two
                // questions with equal text would both be marked. A picked card gets a tick in
                // front, the others an arrow behind.
                const bool picked = m_ctrl->selectedQuestion.peek() == q;
                auto* card = new QPushButton((picked ? QStringLiteral("\u2713  ") : QString()) + q
                        + (picked ? QString() : QStringLiteral("  \u2192")),
                    m_list);
                card->setObjectName(QStringLiteral("brainQuestionCard"));
                card->setCursor(Qt::PointingHandCursor);
                card->setMinimumHeight(42);
                card->setStyleSheet(
                    QStringLiteral("QPushButton{text-align:left;padding:0 14px;border-radius:10px;font-size:13px;"
                                   "border:1px solid %1;background:%2;color:%3;}")
                        .arg(tokens::css(picked ? tokens::kBrandBlue : tokens::kSelectionBandBorder),
                            tokens::css(picked ? tokens::kBrandBlue : tokens::kSelectedRow),
                            tokens::css(picked ? tokens::kWhite : tokens::kTextOnSurface)));
                // The question is captured by value, because `questions` only refers to the
                // controller's list, which may have changed by the time of the click.
                connect(card, &QPushButton::clicked, this, [ctrl, q] {
                    if (ctrl)
                        ctrl->toggleQuestion(q);
                });
                m_listLayout->addWidget(card);
            }
        }
        if (!messages.isEmpty()) {
            for (qsizetype i = 0; i < messages.size(); ++i) {
                const OnboardChatMessage& m = messages[i];
                m_listLayout->addWidget(bubble(m.role, m.text));
                // With three messages of which the first and the last were cut off, both get the
                // note, but only the one at index 2 gets the button.
                if (m.cutOff)
                    m_listLayout->addWidget(cutOffNote(i == messages.size() - 1));
            }
            // The last assistant bubble above left its label here; it is a finished answer, so it
            // is dropped before showStreaming looks for a growing one.
            m_streamingText = nullptr;
            // The stretch keeps a short conversation at the top, and it is already in the layout
            // when showStreaming is handed it.
            m_listLayout->addStretch(1);
            showStreaming();
            return;
        }
        if (greeted) {
            m_listLayout->addStretch(1);
            return;
        }
        // Reached only with no kickoff running, no greeting and no messages.
        auto* hint
            = dt::label(QStringLiteral("Hit Start Onboarding to begin."), 14, 400, tokens::kSecondaryGrey, m_list);
        hint->setObjectName(QStringLiteral("brainChatHint"));
        hint->setAlignment(Qt::AlignCenter);
        m_listLayout->addStretch(1);
        m_listLayout->addWidget(hint);
        m_listLayout->addStretch(1);
    }

    // The growing reply (or the waiting row) after the messages.
    void showStreaming()
    {
        // Without messages the list holds the kickoff line, the greeting or the hint, and no reply
        // row belongs below those.
        if (m_ctrl->messages.peek().isEmpty())
            return;
        // The two members carry the reply row from one call to the next, and clearList empties
        // them, so a rebuilt list starts over. A new row is made through bubble(), which also
        // records its label.
        brain_onboarding::showStreamingReply({ m_streaming, m_streamingText, QStringLiteral("brainTypingBubble"),
                                                 QStringLiteral("brainStreamingBubble"), kBubbleTextWidth },
            m_ctrl->streamingText.peek(), m_list, m_listLayout,
            [this](const QString& text) { return bubble(QStringLiteral("assistant"), text); });
    }

    // Updates the strip and the buttons in place without touching the message rows, so it can run
    // during a stream without a rebuild.
    void showControls()
    {
        const auto& picked = m_ctrl->selectedQuestion.peek();
        m_strip->setVisible(picked.has_value());
        m_stripText->setText(picked.value_or(QString()));
        m_send->setEnabled(!m_ctrl->isStreaming.peek());
        // The buttons are looked up by name because every rebuild of the list replaces them and no
        // member points to them.
        for (QPushButton* again : m_list->findChildren<QPushButton*>(QStringLiteral("brainSendAgain")))
            again->setEnabled(!m_ctrl->isStreaming.peek());
        // A greeting alone isn't enough: at least one message must exist, and no generation may be
        // running.
        const bool canFinalize = !m_ctrl->messages.peek().isEmpty() && !m_ctrl->isFinalizing.peek();
        m_generate->setEnabled(canFinalize);
        m_generate->setText(m_ctrl->isFinalizing.peek() ? QStringLiteral("Generating\u2026")
                                                        : QStringLiteral("Generate General Knowledge"));
        // This style has no disabled rule, so the grey is chosen here along with the enabled
        // state.
        m_generate->setStyleSheet(QStringLiteral("QPushButton{border:none;font-weight:600;color:%1;}")
                                      .arg(tokens::css(canFinalize ? tokens::kBrandBlue : tokens::kNeutralGrey)));
    }

    // The bubble's limit of 480 less its side paddings of 14 and 14. Change it together with the
    // numbers in bubble().
    static constexpr int kBubbleTextWidth = 452;
    QString m_company;
    // Owned by the service locator; the destructor has it removed.
    OnboardChatController* m_ctrl = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    // The growing reply's row and label, both children of the list; null while there is none.
    QWidget* m_streaming = nullptr;
    QLabel* m_streamingText = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_stripText = nullptr;
    BrainTextArea* m_field = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_generate = nullptr;
    // True from scrollToEnd until the reader next moves the bar.
    bool m_followEnd = false;
    core::Lifetime m_lifetime { this };
};

DtOverlayRoute* showBrainOnboardChatDialog(
    qint64 agentId, const QString& agentName, const QString& companyDomain, const QString& companyName)
{
    auto* dialog = new BrainOnboardChatDialog(agentId, agentName, companyDomain, companyName);
    OverlayOptions o;
    // A click beside the dialog leaves it open, since closing ends a streaming reply and drops the
    // controller.
    o.dismissOnBarrier = false;
    // Keeps at least 40 px free at the sides and 32 above and below, up to 640 by 720. An area of
    // 1000 by 700 at the origin gives a width of 640 and a height of 636, and with its centre at
    // (499, 349) the dialog starts at (179, 31).
    o.placement = [](const QRect& area, QWidget*) {
        const int w = std::min(640, area.width() - 80);
        const int h = std::min(720, area.height() - 64);
        return QRect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    };
    return DtOverlayRoute::push(dialog, o);
}

// Keeps no chat state of its own: each click on start makes a new dialog with a new controller.
class BrainOnboardingTab : public QWidget {
public:
    BrainOnboardingTab(BrainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("brainOnboardingTab"));
        auto* outer = box::row(this, QMargins(0, 48, 0, 48));
        auto* column = new QWidget(this);
        // The column gets about half the width through the 1:2:1 stretches below, but never more
        // than 520, so the sentence stays readable on wide windows.
        column->setMaximumWidth(520);
        auto* col = new QVBoxLayout(column);
        col->setSpacing(14);
        col->addWidget(brain_onboarding::avatar(56, column), 0, Qt::AlignHCenter);
        auto* title = dt::label(QStringLiteral("Onboarding chat with Orrin"), 20, 700, tokens::kTextOnSurface, column);
        title->setAlignment(Qt::AlignCenter);
        col->addWidget(title);
        m_sentence = new QLabel(column);
        m_sentence->setObjectName(QStringLiteral("brainOnboardingSentence"));
        // The sentence carries a bold tag, so refresh() has to escape whatever it inserts from the
        // agent.
        m_sentence->setTextFormat(Qt::RichText);
        m_sentence->setWordWrap(true);
        m_sentence->setAlignment(Qt::AlignCenter);
        dt::setLabelStyle(m_sentence, 14, 400, tokens::color(tokens::kTextBody));
        col->addWidget(m_sentence);
        m_start = brain_onboarding::darkButton(QStringLiteral("\u2728  Start Onboarding"), column);
        m_start->setObjectName(QStringLiteral("brainStartOnboarding"));
        col->addWidget(m_start, 0, Qt::AlignHCenter);
        auto* note = dt::label(QStringLiteral("Runs in ~10\u201320s. You can ask follow-up questions after."), 12, 400,
            tokens::kNeutralGrey, column);
        note->setAlignment(Qt::AlignCenter);
        col->addWidget(note);
        outer->addStretch(1);
        outer->addWidget(column, 2);
        outer->addStretch(1);
        QPointer<BrainController> held(c);
        // The agent is read at the moment of the click, so the dialog belongs to whichever one is
        // selected then. The checks cover a controller that is gone and a selection that has been
        // cleared.
        connect(m_start, &QPushButton::clicked, this, [held] {
            if (!held || !held->selectedAgent.peek())
                return;
            const LinkedinAccountModel& a = *held->selectedAgent.peek();
            showBrainOnboardChatDialog(a.id, a.agentName, brain_onboarding::companyDomain(&a),
                a.companyName.isEmpty() ? QStringLiteral("your company") : a.companyName);
        });
        // The constructor doesn't call refresh() itself; the sentence and the button state come
        // through this callback, so both widgets must exist by now.
        c->selectedAgent.subscribe(m_lifetime, [this](const auto&) { refresh(); });
    }

private:
    void refresh()
    {
        const auto& agent = m_c->selectedAgent.peek();
        const QString company
            = agent && !agent->companyName.isEmpty() ? agent->companyName : QStringLiteral("your company");
        const QString site = agent ? brain_onboarding::shownWebsite(agent->companyWebsite) : QString();
        QString text
            = QStringLiteral("I'll do quick homework on <b>") + company.toHtmlEscaped() + QStringLiteral("</b>");
        if (agent && !agent->companyWebsite.isEmpty())
            text += QStringLiteral(" (") + site.toHtmlEscaped() + QStringLiteral(")");
        text += QStringLiteral(" and walk you through what I found.");
        m_sentence->setText(text);
        // Without an agent there is no id to open a chat for.
        m_start->setEnabled(agent.has_value());
    }

    BrainController* m_c;
    QLabel* m_sentence = nullptr;
    QPushButton* m_start = nullptr;
    core::Lifetime m_lifetime { this };
};

// Returns a plain QWidget, so the tab's class stays private to this source; the parent owns the
// widget.
QWidget* createBrainOnboardingTabDesktop(BrainController* c, QWidget* parent)
{
    return new BrainOnboardingTab(c, parent);
}
