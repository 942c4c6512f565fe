// The Spam Protection tab: warm-up mails from one sender to friendly
// inboxes, the live count of valid recipients, and the last send's results.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vendaro_spam {

namespace rules = vendaro_v2_rules;
namespace parts = vendaro_v2_parts;

const QString& defaultSubject()
{
    static const QString s = QStringLiteral("Quick favor — did this land in your inbox?");
    return s;
}

const QString& defaultBody()
{
    static const QString s = QStringLiteral(
        "Hi,\n\nWe just set up a new outreach mailbox and want to make sure it reaches your inbox. If this landed in "
        "Spam or the Promotions tab, please mark it Not Spam, and hit Reply with a short note. Thanks!\n\n— Team "
        "Morvantix");
    return s;
}

// One of the warmup's fields, rounded by 8, named `name`; with `minLines`
// it is a text of several lines where Enter breaks the line.
AppTextField* warmupField(TextEditingController* controller, const QString& hint, std::optional<int> minLines,
    int maxLines, const QString& name, QWidget* parent)
{
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = hint;
    if (minLines) {
        o.keyboardType = TextInputType::multiline;
        o.textInputAction = TextInputAction::newline;
        o.minLines = minLines;
        o.maxLines = maxLines;
    }
    o.borderRadius = 8;
    auto* field = new AppTextField(o, parent);
    field->setObjectName(name);
    return field;
}

// A selector row that opens the sender sheet.
class SenderSelector : public email_ui::Clickable {
public:
    SenderSelector(std::function<void()> onTap, QWidget* parent)
        : email_ui::Clickable(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("warmupSenderSelector"));
        DtCardLook look;
        look.fill = Qt::white;
        look.border = tokens::color(tokens::kBorderGrey);
        look.radius = 8;
        setLook(look);
        setFixedHeight(46);
        auto* h = box::row(this, QMargins(12, 0, 12, 0));
        m_text = new ElidedLabel(QString(), 14, 400, tokens::kTextOnSurface, this);
        m_text->setObjectName(QStringLiteral("warmupSenderText"));
        h->addWidget(m_text, 1);
        h->addWidget(
            new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 20, tokens::color(tokens::kSecondaryGrey), this));
    }
    void display(const std::optional<VendaroV2Sender>& sender)
    {
        const bool dark = sender && sender->isActive;
        m_text->setText(sender ? rules::senderDisplay(*sender) : QStringLiteral("Select a sender"));
        dt::setLabelStyle(
            m_text, 14, 400, dark ? tokens::color(tokens::kTextOnSurface) : tokens::color(tokens::kSecondaryGrey));
    }

private:
    QLabel* m_text;
};

class SpamProtectionTab : public QWidget {
public:
    SpamProtectionTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("vendaroSpamProtectionTab"));
        auto* outer = box::column(this, QMargins(0, 0, 0, 0));
        QScrollArea* scroll = nullptr;
        m_column = email_ui::scrollColumn(this, &scroll, QStringLiteral("spamProtectionScroll"));
        m_column->setContentsMargins(24, 16, 24, 16);
        m_column->setSpacing(14);
        outer->addWidget(scroll, 1);
        QWidget* body = m_column->parentWidget();

        m_results = new QWidget(body);
        m_resultsColumn = box::column(m_results, QMargins(0, 0, 0, 0));
        m_results->hide();
        m_column->addWidget(m_results);

        auto [card, col] = vendaro_ui::cardColumn(body, 14, QStringLiteral("warmupFormCard"), { 18, 16, 18, 18 }, 12);
        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(
            new MaterialIcon(QStringLiteral("shield"), 26, tokens::color(tokens::kBrandBlue), card), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        QLabel* title
            = email_ui::text(QStringLiteral("Spam Protection — warmup"), 16, 700, tokens::kTextOnSurface, card);
        title->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(
            parts::note(QStringLiteral("Send warmup emails to friendly inboxes — ask them to mark Not Spam and "
                                       "reply. Improves your domain's inbox placement."),
                card, 12));
        head->addLayout(texts, 1);
        col->addLayout(head);
        auto* rule = new QFrame(card);
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color: %1;").arg(tokens::css(tokens::kDividerLight)));
        col->addWidget(rule);

        AppTextField* recipients
            = warmupField(&m_recipients, QStringLiteral("friend1@gmail.com\nfriend2@outlook.com, friend3@yahoo.com"), 4,
                5, QStringLiteral("warmupRecipients"), card);
        col->addWidget(parts::sectionLabel(QStringLiteral("Recipients"), card));
        col->addWidget(recipients);
        // Green from one valid recipient on: none is no success.
        m_count = email_ui::text(QStringLiteral("0 valid"), 12, 600, tokens::kSecondaryGrey, card);
        m_count->setObjectName(QStringLiteral("warmupValidCount"));
        col->addWidget(m_count);
        col->addWidget(
            parts::note(QStringLiteral("Paste seed email addresses — comma or newline separated. Ask these people "
                                       "to mark Not Spam & reply."),
                card));
        connect(&m_recipients, &TextEditingController::textChanged, this, [this](const QString& text) {
            const qsizetype valid = rules::validRecipients(text).size();
            m_count->setText(QString::number(valid) + QStringLiteral(" valid"));
            dt::setLabelStyle(
                m_count, 12, 600, tokens::color(valid > 0 ? tokens::kSuccessGreen : tokens::kSecondaryGrey));
        });

        col->addWidget(parts::sectionLabel(QStringLiteral("Sender"), card));
        m_selector = new SenderSelector([this] { pickSender(); }, card);
        col->addWidget(m_selector);
        col->addWidget(parts::note(QStringLiteral("Mailbox the warmup emails are sent from."), card));

        AppTextField* subject
            = warmupField(&m_subject, defaultSubject(), std::nullopt, 1, QStringLiteral("warmupSubject"), card);
        col->addWidget(parts::sectionLabel(QStringLiteral("Subject"), card));
        col->addWidget(subject);

        AppTextField* bodyField = warmupField(&m_body, QString(), 6, 8, QStringLiteral("warmupBody"), card);
        col->addWidget(parts::sectionLabel(QStringLiteral("Body"), card));
        col->addWidget(bodyField);
        col->addWidget(parts::note(QStringLiteral("Plain text — line breaks are sent as HTML."), card));
        m_column->addWidget(card);
        m_column->addSpacing(80);
        m_column->addStretch(1);

        m_send = new parts::FloatingButton(QStringLiteral("mail"), QStringLiteral("Send warmup"), this);
        m_send->setObjectName(QStringLiteral("sendWarmupButton"));
        connect(m_send, &QAbstractButton::clicked, this, [this] { send(); });

        m_sender = rules::initialWarmupSender(m_c->senders.peek());
        m_selector->display(m_sender);
    }

private:
    void pickSender()
    {
        const auto alive = m_lifetime.guard();
        SingleSheetOptions<VendaroV2Sender> o;
        o.heightFactor = 0.5;
        o.titleColor = [](const VendaroV2Sender& s) {
            return s.isActive ? tokens::color(tokens::kTextOnSurface) : tokens::color(tokens::kSecondaryGrey);
        };
        QCoro::connect(CustomBottomSheet::showSingle<VendaroV2Sender>(
                           [](const VendaroV2Sender& s) { return rules::senderDisplay(s); }, m_c->senders.peek(),
                           QStringLiteral("Select sender"), o),
            this, [this, alive](std::optional<VendaroV2Sender> chosen) {
                if (!alive || !chosen)
                    return;
                m_sender = chosen;
                m_selector->display(m_sender);
            });
    }

    void send()
    {
        if (m_sending)
            return;
        const QStringList recipients = rules::validRecipients(m_recipients.text());
        if (recipients.isEmpty()) {
            customSnackBar(QStringLiteral("Add at least one valid recipient"), ToastType::warning);
            return;
        }
        if (!m_sender) {
            customSnackBar(QStringLiteral("Select a sender"), ToastType::warning);
            return;
        }
        m_sending = true;
        m_send->setBusy(true);
        m_send->setEnabled(false);
        const auto alive = m_lifetime.guard();
        QCoro::connect(m_c->sendWarmup(m_body.text(), recipients, m_sender->id, m_subject.text().trimmed()), this,
            [this, alive](std::optional<json::Object> reply) {
                if (!alive)
                    return;
                m_sending = false;
                m_send->setBusy(false);
                m_send->setEnabled(true);
                if (!reply) {
                    customSnackBar(QStringLiteral("Failed to send warmup"), ToastType::failed);
                    return;
                }
                showResults(*reply);
                const auto [message, type] = rules::warmupToast(*reply);
                customSnackBar(message, type);
            });
    }

    static QWidget* pill(const QString& text, const QColor& color, const QString& icon, QWidget* parent)
    {
        return parts::badge(text, color, parent, icon, 0.12, 0);
    }

    void showResults(const json::Object& reply)
    {
        email_ui::clear(m_resultsColumn);
        auto [card, col]
            = vendaro_ui::cardColumn(m_results, 14, QStringLiteral("warmupResults"), { 18, 14, 18, 14 }, 8);
        auto* head = new QHBoxLayout;
        head->addWidget(email_ui::text(QStringLiteral("Results"), 15, 700, tokens::kTextOnSurface, card));
        head->addStretch(1);
        auto* sent = pill(QStringLiteral("Sent ") + QString::number(rules::replyCount(reply, "sent")),
            tokens::color(tokens::kSuccessGreen), QStringLiteral("check"), card);
        sent->setObjectName(QStringLiteral("warmupSentPill"));
        head->addWidget(sent);
        auto* failed = pill(QStringLiteral("Failed ") + QString::number(rules::replyCount(reply, "failed")),
            tokens::color(tokens::kDestructiveRed), QStringLiteral("error"), card);
        failed->setObjectName(QStringLiteral("warmupFailedPill"));
        head->addWidget(failed);
        col->addLayout(head);
        const QString via = rules::previewText(reply, "via", QString());
        if (!via.isEmpty()) {
            auto* v = pill(QStringLiteral("via ") + via, tokens::color(tokens::kSecondaryGrey), {}, card);
            v->setObjectName(QStringLiteral("warmupViaPill"));
            col->addWidget(v, 0, Qt::AlignRight);
        }
        const auto divider = [card] {
            auto* line = new QFrame(card);
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(QStringLiteral("color: %1;").arg(tokens::css(tokens::kDividerLight)));
            return line;
        };
        col->addWidget(divider());
        const json::Value* results = reply.if_contains("results");
        if (results && results->is_array()) {
            bool first = true;
            for (const json::Value& v : results->get_array()) {
                if (!v.is_object())
                    continue;
                const json::Object& o = v.get_object();
                if (!first)
                    col->addWidget(divider());
                first = false;
                const json::Value* ok = o.if_contains("success");
                const bool success = ok && ok->is_bool() && ok->get_bool();
                auto* row = new QHBoxLayout;
                row->setSpacing(10);
                auto* mark = new MaterialIcon(success ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 20,
                    success ? tokens::color(tokens::kSuccessGreen) : tokens::color(tokens::kDestructiveRed), card);
                mark->setObjectName(success ? QStringLiteral("warmupRowOk") : QStringLiteral("warmupRowFailed"));
                row->addWidget(mark);
                auto* to
                    = email_ui::text(rules::previewText(o, "to", QString()), 13, 500, tokens::kTextOnSurface, card);
                to->setObjectName(QStringLiteral("warmupRowTo"));
                to->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                row->addWidget(to, 1);
                row->addWidget(
                    email_ui::text(rules::previewText(o, "via", QString()), 12, 400, tokens::kSecondaryGrey, card));
                col->addLayout(row);
            }
        }
        m_resultsColumn->addWidget(card);
        m_results->show();
    }

    VendaroV2Controller* m_c;
    TextEditingController m_recipients;
    TextEditingController m_subject { defaultSubject() };
    TextEditingController m_body { defaultBody() };
    std::optional<VendaroV2Sender> m_sender;
    bool m_sending = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsColumn = nullptr;
    QLabel* m_count = nullptr;
    SenderSelector* m_selector = nullptr;
    parts::FloatingButton* m_send = nullptr;
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_spam

QWidget* createVendaroV2SpamProtectionTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_spam::SpamProtectionTab(controller, parent);
}
