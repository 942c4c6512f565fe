// The sender form: the kind cards, the fields of the chosen kind, the daily
// cap with the warm-up ramp and cool-down, and the save through the agent's
// controller. Secrets typed here leave only inside the save request.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "controller/vendaro_v2/vendaro_v2_gmail_accounts.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vendaro_sender_form {

namespace rules = vendaro_v2_rules;
namespace parts = vendaro_v2_parts;
using rules::SenderKind;

AppTextField* textField(const QString& name, const QString& value, const QString& hint, QWidget* parent,
    TextInputType type = TextInputType::text, bool digits = false, bool password = false)
{
    AppTextField::Options o;
    o.initialValue = value;
    o.hintText = hint;
    o.keyboardType = type;
    o.isPassword = password;
    o.borderRadius = 8;
    if (digits)
        o.inputFormatters = { InputFormatters::digitsOnly() };
    auto* f = new AppTextField(o, parent);
    f->setObjectName(name);
    return f;
}

// One of the three kind cards.
class KindCard : public email_ui::Clickable {
public:
    KindCard(SenderKind kind, std::function<void()> onTap, QWidget* parent)
        : email_ui::Clickable(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("senderKind:") + rules::senderKindLabel(kind));
        // The three cards are of one width, whichever is chosen: at 360 px
        // they share the row.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* col = box::column(this, QMargins(10, 12, 10, 12), 8);
        auto* top = new QHBoxLayout;
        top->addWidget(parts::badge(rules::senderKindLabel(kind), rules::senderKindColor(kind), this, {}, 0.10, 0.30));
        top->addStretch(1);
        col->addLayout(top);
        // In the corner, over the card rather than beside the chip: the
        // chip keeps the card's width whole.
        m_check = new MaterialIcon(QStringLiteral("check_circle"), 18, tokens::color(tokens::kBrandBlue), this);
        // Three cards share the column: a description wraps within its card.
        QLabel* description = email_ui::text(rules::senderKindDescription(kind), 12, 400, tokens::kSecondaryGrey, this);
        description->setWordWrap(true);
        col->addWidget(description);
    }
    void setSelected(bool selected)
    {
        DtCardLook look;
        look.fill = Qt::white;
        look.radius = 10;
        look.border = selected ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kBorderGrey);
        look.borderWidth = selected ? 2 : 1;
        setLook(look);
        m_check->setVisible(selected);
        setProperty("selected", selected);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        email_ui::Clickable::resizeEvent(event);
        m_check->move(width() - m_check->width() - 6, 6);
    }

private:
    MaterialIcon* m_check;
};

class AddSenderScreen : public parts::Page {
public:
    AddSenderScreen(const VendaroV2Sender* sender)
        : parts::Page(QStringLiteral("VendaroV2AddSenderScreen"))
        , m_c(core::find<VendaroV2Controller>())
    {
        if (sender) {
            m_sender = *sender;
            m_form = rules::prefilledForm(*sender);
        }
        const bool editing = m_sender.has_value();
        m_frame = parts::pageFrame(
            this, editing ? QStringLiteral("Edit sender account") : QStringLiteral("Add sender account"));
        QWidget* body = m_frame.column->parentWidget();
        auto* col = m_frame.column;

        col->addWidget(parts::sectionLabel(QStringLiteral("Sender type"), body));
        auto* kinds = new QHBoxLayout;
        kinds->setSpacing(12);
        for (SenderKind k : { SenderKind::resend, SenderKind::smtp, SenderKind::gmail }) {
            auto* card = new KindCard(
                k, [this, k] { chooseKind(k); }, body);
            m_kindCards.append({ k, card });
            kinds->addWidget(card, 1);
        }
        col->addLayout(kinds);

        // Resend.
        m_resend = new QWidget(body);
        auto* rc = box::column(m_resend, QMargins(0, 0, 0, 0), 14);
        m_resendFrom = textField(QStringLiteral("resendFrom"), m_form.resendFrom,
            QStringLiteral("outreach@yourdomain.com"), m_resend, TextInputType::emailAddress);
        rc->addWidget(parts::field(QStringLiteral("From email"), m_resendFrom,
            QStringLiteral("Verified domain on your Resend account"), m_resend));
        m_resendKey = textField(QStringLiteral("resendKey"), QString(),
            QStringLiteral("re_xxxxxxxx (leave blank to use the default account)"), m_resend, TextInputType::text,
            false, true);
        rc->addWidget(parts::field(QStringLiteral("Resend API key (optional)"), m_resendKey,
            QStringLiteral("Leave blank to send through Vendaro's default Resend account. Or paste your own key to "
                           "send from your Resend account."),
            m_resend));
        col->addWidget(m_resend);

        // SMTP.
        m_smtp = new QWidget(body);
        auto* sc = box::column(m_smtp, QMargins(0, 0, 0, 0), 14);
        m_smtpHost
            = textField(QStringLiteral("smtpHost"), m_form.smtpHost, QStringLiteral("smtp.yourprovider.com"), m_smtp);
        sc->addWidget(parts::field(QStringLiteral("SMTP host"), m_smtpHost, {}, m_smtp));
        m_smtpPort = textField(
            QStringLiteral("smtpPort"), m_form.smtpPort, QStringLiteral("587"), m_smtp, TextInputType::number, true);
        sc->addWidget(parts::field(
            QStringLiteral("Port"), m_smtpPort, QStringLiteral("587 for TLS · 465 for SSL · 25 for none"), m_smtp));
        SearchableDropdownField<QString>::Options enc;
        enc.items = { QStringLiteral("TLS"), QStringLiteral("SSL"), QStringLiteral("None") };
        enc.value = rules::encryptionLabel(m_form.encryption);
        enc.onChanged = [this](const QString& label) {
            m_form.encryption = label == u"SSL" ? rules::SenderEncryption::ssl
                : label == u"None"              ? rules::SenderEncryption::none
                                                : rules::SenderEncryption::tls;
            m_encryption->setValue(label);
            m_encryption->close();
        };
        m_encryption = new SearchableDropdownField<QString>(enc, m_smtp);
        m_encryption->setObjectName(QStringLiteral("smtpEncryption"));
        sc->addWidget(parts::field(QStringLiteral("Encryption"), m_encryption, {}, m_smtp));
        m_smtpUser = textField(QStringLiteral("smtpUser"), m_form.smtpUser, QStringLiteral("you@yourdomain.com"),
            m_smtp, TextInputType::emailAddress);
        sc->addWidget(parts::field(QStringLiteral("Email / username"), m_smtpUser, {}, m_smtp));
        m_smtpPassword = textField(QStringLiteral("smtpPassword"), QString(), QStringLiteral("••••••••"), m_smtp,
            TextInputType::text, false, true);
        sc->addWidget(parts::field(QStringLiteral("Password"), m_smtpPassword, {}, m_smtp));
        col->addWidget(m_smtp);

        // Gmail.
        m_gmail = new QWidget(body);
        m_gmailColumn = box::column(m_gmail, QMargins(0, 0, 0, 0), 6);
        col->addWidget(m_gmail);

        // Common fields.
        m_dailyCap = textField(
            QStringLiteral("dailyCap"), m_form.dailyCap, QStringLiteral("50"), body, TextInputType::number, true);
        m_dailyCapBox = parts::field(QStringLiteral("Daily cap"), m_dailyCap, {}, body);
        m_dailyCapNote = parts::note(
            QStringLiteral("Disabled — the warmup ramp controls the daily cap while warming"), m_dailyCapBox, 10);
        m_dailyCapBox->layout()->addWidget(m_dailyCapNote);
        m_dailyCapFade = new QGraphicsOpacityEffect(m_dailyCapBox);
        m_dailyCapBox->setGraphicsEffect(m_dailyCapFade);
        col->addWidget(m_dailyCapBox);

        col->addWidget(parts::sectionLabel(QStringLiteral("Warmup ramp"), body));
        auto* rampRow = new QHBoxLayout;
        rampRow->addWidget(
            email_ui::text(QStringLiteral("Gradually ramp daily volume"), 14, 400, tokens::kTextStandard, body));
        rampRow->addStretch(1);
        m_warmingSwitch = new parts::PillSwitch(body);
        m_warmingSwitch->setObjectName(QStringLiteral("warmingSwitch"));
        m_warmingSwitch->setChecked(m_form.warming);
        connect(m_warmingSwitch, &QAbstractButton::toggled, this, [this](bool on) {
            m_form.warming = on;
            refreshWarming();
        });
        rampRow->addWidget(m_warmingSwitch);
        col->addLayout(rampRow);

        auto [weeks, wc] = dtCardBox(DtCardLook { .fill = tokens::color(tokens::kSurfaceMuted),
                                         .border = tokens::color(tokens::kBorderGrey),
                                         .radius = 10 },
            body, { 14, 12, 14, 12 }, 8);
        m_weeks = weeks;
        m_weeks->setObjectName(QStringLiteral("warmupWeeks"));
        wc->addWidget(email_ui::text(
            QStringLiteral("Weekly sending cap during warmup"), 13, 600, tokens::kTextOnSurface, m_weeks));
        auto* weekRow = new QHBoxLayout;
        weekRow->setSpacing(8);
        const QStringList weekLabels { QStringLiteral("Week 1"), QStringLiteral("Week 2"), QStringLiteral("Week 3"),
            QStringLiteral("Week 4"), QStringLiteral("Week 5+") };
        for (int i = 0; i < 5; ++i) {
            auto* cell = new QVBoxLayout;
            cell->setSpacing(4);
            cell->addWidget(
                email_ui::text(weekLabels.at(i), 11, 500, tokens::kSecondaryGrey, m_weeks), 0, Qt::AlignHCenter);
            auto* f = textField(QStringLiteral("weekCap%1").arg(i + 1), m_form.weekCaps[std::size_t(i)], QString(),
                m_weeks, TextInputType::number, true);
            // Five to a row at phone width: a box takes its share, not a text field's usual width.
            f->setSizePolicy(QSizePolicy::Ignored, f->sizePolicy().verticalPolicy());
            // At the field's own height: a lower box cut its digits in half.
            if (f->lineEdit())
                f->lineEdit()->setAlignment(Qt::AlignCenter);
            m_weekCaps[std::size_t(i)] = f;
            cell->addWidget(f);
            weekRow->addLayout(cell, 1);
        }
        wc->addLayout(weekRow);
        col->addWidget(m_weeks);

        col->addWidget(parts::sectionLabel(QStringLiteral("Cooldown"), body));
        auto* cool = new QHBoxLayout;
        cool->setSpacing(12);
        m_coolLimit = textField(QStringLiteral("coolDownLimit"), m_form.coolDownLimit, QStringLiteral("100"), body,
            TextInputType::number, true);
        m_coolDays = textField(QStringLiteral("coolDownDays"), m_form.coolDownDays, QStringLiteral("6"), body,
            TextInputType::number, true);
        cool->addWidget(parts::field(QString(), m_coolLimit, QStringLiteral("Pause after N sends"), body), 1);
        cool->addWidget(parts::field(QString(), m_coolDays, QStringLiteral("Cooldown days"), body), 1);
        col->addLayout(cool);
        col->addWidget(
            parts::note(QStringLiteral("If a sender hits the limit, it auto-pauses for this many days."), body));
        col->addStretch(1);

        m_footer = parts::footer(
            QStringLiteral("Cancel"), [this] { parts::closePage(this); },
            editing ? QStringLiteral("Save changes") : QStringLiteral("Add sender"), [this] { submit(); },
            m_frame.page);
        m_frame.outer->addWidget(m_footer.bar);

        chooseKind(m_form.kind);
        refreshWarming();
        loadAccounts();
    }

private:
    void chooseKind(SenderKind kind)
    {
        m_form.kind = kind;
        for (const auto& [k, card] : m_kindCards)
            card->setSelected(k == kind);
        m_resend->setVisible(kind == SenderKind::resend);
        m_smtp->setVisible(kind == SenderKind::smtp);
        m_gmail->setVisible(kind == SenderKind::gmail);
    }

    void refreshWarming()
    {
        m_dailyCap->setEnabled(!m_form.warming);
        if (m_dailyCap->editor())
            m_dailyCap->editor()->setEnabled(!m_form.warming);
        m_dailyCapFade->setOpacity(m_form.warming ? 0.45 : 1.0);
        m_dailyCapNote->setVisible(m_form.warming);
        m_weeks->setVisible(m_form.warming);
    }

    void rebuildGmail()
    {
        email_ui::clear(m_gmailColumn);
        m_gmailColumn->addWidget(parts::sectionLabel(QStringLiteral("Connected Gmail account"), m_gmail));
        DtCardLook boxLook;
        boxLook.fill = Qt::white;
        boxLook.border = tokens::color(tokens::kBorderGrey);
        boxLook.radius = 8;
        if (m_accountsLoading) {
            auto* box = new DtPaintedCard(boxLook, m_gmail);
            box->setFixedHeight(48);
            box->setObjectName(QStringLiteral("gmailAccountsLoading"));
            auto* h = new QHBoxLayout(box);
            h->addWidget(new CircularProgress(18, tokens::color(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
            m_gmailColumn->addWidget(box);
        } else if (m_accounts.isEmpty() && m_unreadableAccounts > 0) {
            // Accounts the answer held but could not be read: told in place of "none found".
            m_gmailColumn->addWidget(
                dt::unreadableNotice(m_unreadableAccounts, QStringLiteral("gmailAccountsUnreadable"), m_gmail));
        } else if (m_accounts.isEmpty()) {
            auto [box, h] = dtCardBox<QHBoxLayout>(boxLook, m_gmail, { 12, 12, 12, 12 });
            box->setObjectName(QStringLiteral("gmailAccountsEmpty"));
            h->addWidget(email_ui::text(
                QStringLiteral("No linked Google accounts found"), 13, 400, tokens::kSecondaryGrey, box));
            m_gmailColumn->addWidget(box);
        } else {
            SearchableDropdownField<int>::Options o;
            o.items.append(-1);
            for (int i = 0; i < m_accounts.size(); ++i)
                o.items.append(i);
            o.hintText = QStringLiteral("Select an account...");
            o.itemLabel = [accounts = m_accounts](
                              int i) { return i < 0 ? QStringLiteral("Select an account...") : accounts.at(i).email; };
            if (m_form.account)
                for (int i = 0; i < m_accounts.size(); ++i)
                    if (m_accounts.at(i).id == m_form.account->id)
                        o.value = i;
            QPointer<QWidget> guard(m_gmail);
            o.onChanged = [this, guard](int i) {
                if (!guard)
                    return;
                m_form.account = i < 0 ? std::nullopt : std::optional(m_accounts.at(i));
                m_accountField->setValue(i < 0 ? std::optional<int>() : std::optional<int>(i));
                m_accountField->close();
            };
            m_accountField = new SearchableDropdownField<int>(o, m_gmail);
            m_accountField->setObjectName(QStringLiteral("gmailAccount"));
            m_gmailColumn->addWidget(m_accountField);
            if (QLabel* notice
                = dt::unreadableNotice(m_unreadableAccounts, QStringLiteral("gmailAccountsUnreadable"), m_gmail))
                m_gmailColumn->addWidget(notice);
        }
        m_gmailColumn->addWidget(parts::note(QStringLiteral("Pick from your linked Google accounts"), m_gmail, 10));
    }

    void loadAccounts()
    {
        m_accountsLoading = true;
        rebuildGmail();
        const auto alive = m_lifetime.guard();
        QCoro::connect(loadVendaroV2GmailAccounts(), this, [this, alive](VendaroRows<VendaroV2GmailAccount> accounts) {
            if (!alive)
                return;
            m_accounts = std::move(accounts.rows);
            m_unreadableAccounts = accounts.unreadable;
            if (m_sender && m_form.kind == SenderKind::gmail)
                m_form.account = rules::matchingAccount(m_accounts, *m_sender);
            m_accountsLoading = false;
            rebuildGmail();
        });
    }

    rules::SenderForm readForm() const
    {
        rules::SenderForm f = m_form;
        f.resendFrom = m_resendFrom->text();
        f.resendKey = m_resendKey->text();
        f.smtpHost = m_smtpHost->text();
        f.smtpPort = m_smtpPort->text();
        f.smtpUser = m_smtpUser->text();
        f.smtpPassword = m_smtpPassword->text();
        f.dailyCap = m_dailyCap->text();
        for (std::size_t i = 0; i < 5; ++i)
            f.weekCaps[i] = m_weekCaps[i]->text();
        f.coolDownLimit = m_coolLimit->text();
        f.coolDownDays = m_coolDays->text();
        return f;
    }

    void submit()
    {
        if (m_submitting || !m_c)
            return;
        const rules::SenderForm form = readForm();
        const bool editing = m_sender.has_value();
        if (!rules::senderFormValid(form, editing)) {
            customSnackBar(rules::senderFormWarning(form), ToastType::warning);
            return;
        }
        m_submitting = true;
        m_footer.primary->setLoading(true);
        json::Object payload = rules::senderPayload(form, editing);
        const auto alive = m_lifetime.guard();
        auto done = [this, alive, editing](bool ok) {
            if (!alive)
                return;
            m_submitting = false;
            m_footer.primary->setLoading(false);
            if (!ok) {
                customSnackBar(QStringLiteral("Failed to add sender"), ToastType::failed);
                return;
            }
            customSnackBar(editing ? QStringLiteral("Sender updated") : QStringLiteral("Sender added successfully"));
            parts::closePage(this);
        };
        if (editing)
            QCoro::connect(m_c->editSender(m_sender->id, std::move(payload)), this, done);
        else
            QCoro::connect(m_c->addSender(std::move(payload)), this, done);
    }

    QPointer<VendaroV2Controller> m_c;
    std::optional<VendaroV2Sender> m_sender;
    rules::SenderForm m_form;
    parts::PageFrame m_frame;
    parts::Footer m_footer;
    QList<QPair<SenderKind, KindCard*>> m_kindCards;
    QWidget* m_resend = nullptr;
    QWidget* m_smtp = nullptr;
    QWidget* m_gmail = nullptr;
    QVBoxLayout* m_gmailColumn = nullptr;
    AppTextField* m_resendFrom = nullptr;
    AppTextField* m_resendKey = nullptr;
    AppTextField* m_smtpHost = nullptr;
    AppTextField* m_smtpPort = nullptr;
    AppTextField* m_smtpUser = nullptr;
    AppTextField* m_smtpPassword = nullptr;
    SearchableDropdownField<QString>* m_encryption = nullptr;
    SearchableDropdownField<int>* m_accountField = nullptr;
    AppTextField* m_dailyCap = nullptr;
    QWidget* m_dailyCapBox = nullptr;
    QLabel* m_dailyCapNote = nullptr;
    QGraphicsOpacityEffect* m_dailyCapFade = nullptr;
    parts::PillSwitch* m_warmingSwitch = nullptr;
    QWidget* m_weeks = nullptr;
    std::array<AppTextField*, 5> m_weekCaps {};
    AppTextField* m_coolLimit = nullptr;
    AppTextField* m_coolDays = nullptr;
    QList<VendaroV2GmailAccount> m_accounts;
    qint64 m_unreadableAccounts = 0; // of the last answer, left out
    bool m_accountsLoading = false;
    bool m_submitting = false;
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_sender_form

QWidget* createVendaroV2AddSenderScreen(const VendaroV2Sender* sender)
{
    return new vendaro_sender_form::AddSenderScreen(sender);
}
