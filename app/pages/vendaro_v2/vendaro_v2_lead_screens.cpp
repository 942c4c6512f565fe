/*
 * Builds two views of lead data: a page with one person's contact card, mail figures and mail
 * content, and a sheet listing a company's people. Both lay out everything in their constructors
 * from the records passed in and keep no members, so later changes to the data show only when a
 * view is opened again. The open functions at the end create a view and hand it to vendaro_ui.
 * Picking a person in the sheet reports the choice through a callback, so the caller decides what
 * comes next.
 */
#include "pages/vendaro_v2/vendaro_v2_lead_screens.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"
#include "utils/locale_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vendaro_lead {

// One colour argument serves twice: it draws the icon and, made lighter, fills the tile behind it,
// so the two stay matched.
QWidget* statRow(const QString& icon, QRgb color, const QString& label, const QString& value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(0, 8, 0, 8), 10);
    auto [box, bl] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = tokens::color(color).lighter(185), .radius = 8 }, row, { 0, 0, 0, 0 });
    box->setFixedSize(32, 32);
    bl->addWidget(new MaterialIcon(icon, 18, tokens::color(color), box), 0, Qt::AlignCenter);
    h->addWidget(box);
    h->addWidget(email_ui::text(label, 14, 500, tokens::kSecondaryGrey, row));
    // A long value (a sender's address) ends in "…" rather than widen the card.
    auto* v = new ElidedLabel(value, 14, 600, tokens::kTextOnSurface, row);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The name ends in the label, for example "vendaroLeadStat:Opens", so two rows with the same
    // label on one page would share a name.
    v->setObjectName(QStringLiteral("vendaroLeadStat:") + label);
    // Only the value stretches: it takes the width left by the icon and the label, and its right
    // alignment puts a short value at the card's edge.
    h->addWidget(v, 1);
    return row;
}

// A person may come without a mail. Each read of `email` is therefore guarded and has a fallback,
// and a new field needs the same, since dereferencing an empty optional is undefined behaviour.
class LeadEmailScreen : public QWidget {
public:
    LeadEmailScreen(const VendaroV2People& person, const std::optional<VendaroV2Email>& email)
    {
        setObjectName(QStringLiteral("vendaroLeadEmailScreen"));
        dtFillBackground(this, tokens::color(tokens::kAgentBackground));
        auto* outer = box::column(this, QMargins(0, 0, 0, 0), 0);
        CustomAppBar::Options bar;
        bar.title = QStringLiteral("Lead Email");
        bar.centerTitle = true;
        bar.showBackButton = true;
        bar.onBackPressed = [this] { vendaro_ui::closePage(this); };
        outer->addWidget(new CustomAppBar(bar, this));
        QScrollArea* area = nullptr;
        QVBoxLayout* column = email_ui::scrollColumn(this, &area, QStringLiteral("vendaroLeadEmailScroll"));
        column->setContentsMargins(20, 16, 20, 24);
        column->setSpacing(14);
        outer->addWidget(area, 1);
        // The cards sit inside the scrolled widget that carries the column, so they are created
        // with it as parent rather than with the page.
        QWidget* content = column->parentWidget();

        // The mail's own status wins over the person's: a person marked "sent" whose mail is
        // "failed" gets a red "Failed" pill. The person's status counts only when there is no
        // mail.
        const QString status = email ? email->status : person.status;
        auto* contact = email_ui::card(content, 14);
        auto* cl = box::row(contact, QMargins(16, 14, 16, 14), 12);
        QLabel* avatar = vendaro_ui::avatar(vendaro_ui::initialOf(person.name), 22, 18, contact, 44);
        avatar->setObjectName(QStringLiteral("vendaroLeadAvatar"));
        cl->addWidget(avatar, 0, Qt::AlignTop);
        auto* who = new QVBoxLayout;
        who->setSpacing(4);
        auto* nameRow = new QHBoxLayout;
        // Each line of the person ends in "…" where the phone is too narrow for it.
        QLabel* name = new ElidedLabel(person.name, 16, 700, tokens::kTextOnSurface, contact);
        name->setObjectName(QStringLiteral("vendaroLeadName"));
        nameRow->addWidget(name, 1);
        const QColor sc = vendaroLeadStatusColor(status);
        DtPaintedLabel* pill = email_ui::pill(QStringLiteral("\u25CF ") + vendaroLeadStatusLabel(status), sc, contact);
        pill->setObjectName(QStringLiteral("vendaroLeadStatus"));
        nameRow->addWidget(pill);
        who->addLayout(nameRow);
        // Empty parts are left out before joining, so no separator dangles: role "CTO" with no
        // company gives "CTO", and both give "CTO · Acme".
        QStringList line;
        for (const QString& s : { person.role, person.companyName })
            if (!s.isEmpty())
                line << s;
        who->addWidget(new ElidedLabel(line.join(QStringLiteral(" · ")), 13, 500, tokens::kSecondaryGrey, contact));
        who->addWidget(new ElidedLabel(person.email, 13, 500, tokens::kBrandBlue, contact));
        cl->addLayout(who, 1);
        column->addWidget(contact);

        auto* stats = email_ui::card(content, 14);
        auto* sl = box::column(stats, QMargins(16, 6, 16, 6), 0);
        // The dash stays when there is no mail. Otherwise vendaroLeadEmailTime picks the moment
        // and it is turned into local time before formatting.
        QString time = QStringLiteral("\u2014");
        if (email) {
            const QDateTime t = app_clock::local(vendaroLeadEmailTime(*email));
            time = locale_format::formatShort(t, u"HH:mm · dd MMM");
        }
        sl->addWidget(statRow(QStringLiteral("schedule"), tokens::kBrandBlue, QStringLiteral("Time"), time, stats));
        sl->addWidget(dt::horizontalDivider(stats));
        // Without a mail the count reads 0, while the time and the sender read "—".
        sl->addWidget(statRow(QStringLiteral("visibility"), tokens::kSuccessGreen, QStringLiteral("Opens"),
            QString::number(email ? email->openCount : 0), stats));
        sl->addWidget(dt::horizontalDivider(stats));
        // A mail whose sender address is empty shows the same dash as a missing mail.
        const QString sender = email && !email->senderEmail.isEmpty() ? email->senderEmail : QStringLiteral("\u2014");
        sl->addWidget(statRow(QStringLiteral("send"), tokens::kWarningOrange, QStringLiteral("Sender"), sender, stats));
        column->addWidget(stats);

        auto* mail = email_ui::card(content, 14);
        auto* ml = box::column(mail, QMargins(16, 14, 16, 16), 8);
        QLabel* caption = email_ui::text(QStringLiteral("SUBJECT"), 11, 600, tokens::kSecondaryGrey, mail);
        caption->setFont(dt::font(11, 600, 0.6));
        ml->addWidget(caption);
        const QString subject = email && !email->subject.isEmpty() ? email->subject : QStringLiteral("No subject");
        QLabel* subjectLabel = email_ui::text(subject, 15, 700, tokens::kTextOnSurface, mail);
        subjectLabel->setObjectName(QStringLiteral("vendaroLeadSubject"));
        subjectLabel->setWordWrap(true);
        ml->addWidget(subjectLabel);
        ml->addWidget(dt::horizontalDivider(mail));
        if (email && !email->body.isEmpty()) {
            // Through the one safe view: nothing the mail names is fetched (a
            // remote image would tell the tracker the mail was opened).
            auto* body = new AppHtmlView(email->body, {}, mail);
            body->setObjectName(QStringLiteral("vendaroMailBody"));
            ml->addWidget(body);
        } else {
            // A missing mail and a mail with an empty body end up here alike, just as both a
            // missing and an empty subject read "No subject" above.
            QLabel* none = email_ui::text(QStringLiteral("No email content"), 14, 500, tokens::kSecondaryGrey, mail);
            none->setObjectName(QStringLiteral("vendaroNoMailContent"));
            ml->addWidget(none);
        }
        column->addWidget(mail);
        // The stretch takes the spare height of a tall window, so the cards stay together at the
        // top.
        column->addStretch(1);
    }
};

// The sheet reads the company and the list only while it is being built. What a later tap needs,
// the person and the callback, is copied into that person's row.
class CompanyContactsSheet : public QWidget {
public:
    CompanyContactsSheet(const VendaroV2Company& company, const QList<VendaroV2People>& people,
        std::function<void(VendaroV2People)> onPick)
    {
        setObjectName(QStringLiteral("vendaroCompanyContactsSheet"));
        auto* column = box::column(this, QMargins(20, 12, 20, 16), 8);
        column->addWidget(email_ui::text(company.companyName, 18, 700, tokens::kTextOnSurface, this));
        column->addWidget(
            email_ui::text(vendaro_ui::counted(people.size(), QStringLiteral("contact"), QStringLiteral("contacts")),
                13, 500, tokens::kSecondaryGrey, this));
        column->addWidget(dt::horizontalDivider(this));
        if (people.isEmpty()) {
            column->addWidget(vendaro_ui::emptyText(QStringLiteral("No contacts found for this company"), this));
            // Leaving here means the scroll area below exists only when there is someone to list.
            // Anything that must appear for an empty company too has to be added above this check.
            return;
        }
        QScrollArea* area = nullptr;
        QVBoxLayout* list = email_ui::scrollColumn(this, &area, QStringLiteral("vendaroCompanyContactsList"));
        list->setSpacing(0);
        column->addWidget(area, 1);
        QWidget* content = list->parentWidget();
        for (const VendaroV2People& p : people) {
            auto* row = new email_ui::Clickable(
                [this, onPick, p] {
                    // The sheet is told to close before the callback runs, because the callback
                    // may open a page of its own, as the Leads tab's does. An empty callback is
                    // skipped, since calling an empty std::function throws.
                    vendaro_ui::closeSheet(this);
                    if (onPick)
                        onPick(p);
                },
                content);
            row->setObjectName(QStringLiteral("vendaroCompanyContact:") + QString::number(p.id));
            row->setCursor(Qt::PointingHandCursor);
            auto* h = box::row(row, QMargins(4, 10, 4, 10), 10);
            h->addWidget(vendaro_ui::avatar(vendaro_ui::initialOf(p.name), 16, 14, row, 32));
            auto* text = new QVBoxLayout;
            text->setSpacing(2);
            text->addWidget(email_ui::text(p.name, 14, 600, tokens::kTextOnSurface, row));
            QStringList sub;
            for (const QString& s : { p.role, p.email })
                if (!s.isEmpty())
                    sub << s;
            text->addWidget(email_ui::text(sub.join(QStringLiteral(" · ")), 12, 500, tokens::kSecondaryGrey, row));
            h->addLayout(text, 1);
            h->addWidget(
                new MaterialIcon(QStringLiteral("chevron_right"), 20, tokens::color(tokens::kSecondaryGrey), row));
            list->addWidget(row);
            list->addWidget(dt::horizontalDivider(content));
        }
        list->addStretch(1);
    }
};

} // namespace vendaro_lead

// The match is exact and case-sensitive: "sent" is green, but "Sent", "pending" and an empty
// status fall back to grey.
QColor vendaroLeadStatusColor(const QString& status)
{
    return valueFor(status,
        { { u"sent", tokens::color(tokens::kPositiveGreen) }, { u"scheduled", tokens::color(tokens::kBrandBlue) },
            { u"failed", tokens::color(tokens::kDangerRed) } },
        tokens::color(tokens::kSecondaryGrey));
}

// Only the first letter changes and the rest is kept: "scheduled" gives "Scheduled" and
// "email_not_found" gives "Email_not_found".
QString vendaroLeadStatusLabel(const QString& status)
{
    if (status.isEmpty())
        return QStringLiteral("\u2014");
    return status.left(1).toUpper() + status.mid(1);
}

// The first date present wins: a mail planned for 09:00 and sent at 09:04 gives 09:04, one still
// waiting gives 09:00, and one with neither date gives its creation time.
QDateTime vendaroLeadEmailTime(const VendaroV2Email& email)
{
    return email.sendDate ? *email.sendDate : email.scheduledEta ? *email.scheduledEta : email.createdOn;
}

// The page is created without a parent, so the caller has to place it in a window or delete it.
QWidget* createVendaroV2LeadEmailScreen(const VendaroV2People& person, const std::optional<VendaroV2Email>& email)
{
    return new vendaro_lead::LeadEmailScreen(person, email);
}

void openVendaroV2LeadEmail(const VendaroV2People& person, const std::optional<VendaroV2Email>& email)
{
    vendaro_ui::pushPage(createVendaroV2LeadEmailScreen(person, email));
}

// `people` is copied person by person into the rows, so the caller's list may change or go away
// once the sheet is open.
void openVendaroV2CompanyContacts(
    const VendaroV2Company& company, QList<VendaroV2People> people, std::function<void(VendaroV2People)> onPick)
{
    vendaro_ui::openSheet(new vendaro_lead::CompanyContactsSheet(company, people, std::move(onPick)), 0.7);
}
