/*
 * Turns one loaded company record into the widgets of its profile: the left and right sidebars and
 * the bodies of the Overview, contacts, Notes and Meeting tabs. The builders keep no shared state;
 * each reads the record while it runs and returns a finished widget for the caller to place, so
 * new data shows only when the caller builds again. Small local helpers make the cards and rows,
 * and the text functions settle what a missing or blank field reads as before a row sees it. Click
 * handlers outlive the build, so they capture copies of the strings they use rather than the
 * record.
 */
#include "pages/companies/profile/company_profile_columns.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/link_text/link_text.h"
#include "common_widgets/profile/profile_cover_header.h"
#include "common_widgets/profile/profile_widgets.h"
#include "models/company/company_details.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "pages/shared/profile/profile_column_parts.h"
#include "utils/app_clock.h"
#include "utils/link_launcher.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QPushButton>
#include <QVBoxLayout>

namespace company_profile {

namespace {

// One margin serves all four sides. A caller that needs uneven insets, such as the profile card
// with its 14 at the bottom, sets them again on the returned layout.
QVBoxLayout* companyColumn(QWidget* w, int spacing = 12, int margin = 0)
{
    auto* v = box::column(w, QMargins(margin, margin, margin, margin), spacing);
    return v;
}

// A round initials block: the name's colour and initials.
class CompanyInitialsCircle : public QWidget {
public:
    // The fixed square size is what makes the ellipse in paintEvent a circle. The initials are
    // stored as a property here and worked out again when painting; the two agree because m_name
    // does not change after construction.
    CompanyInitialsCircle(const QString& name, int size)
        : m_name(name)
    {
        setFixedSize(size, size);
        setObjectName(QStringLiteral("companyInitials"));
        setProperty("initials", initials(name));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a pen the disc has no outline. The pen is set to white further down because
        // drawText draws with it, and would draw nothing with this one.
        p.setPen(Qt::NoPen);
        p.setBrush(avatarColor(m_name));
        p.drawEllipse(rect());
        QFont f = font();
        // The text scales with the circle: 80 pixels wide gives qRound(28.8) = 29 pixel letters,
        // and 26 wide gives qRound(9.36) = 9.
        f.setPixelSize(qRound(width() * 0.36));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, initials(m_name));
    }

private:
    QString m_name;
};

// A blank value becomes an empty optional, so LinkText is told there is no link instead of being
// handed an empty text. Only the test trims; a value that passes it goes on exactly as stored.
QWidget* companyLink(const QString& value, LinkType type)
{
    LinkTextOptions o;
    o.type = type;
    return new LinkText(value.trimmed().isEmpty() ? std::optional<QString>() : std::optional<QString>(value), o);
}

// Builds the top card of the left column: cover, name, website, industry and the quick actions.
// The website and industry rows are left out when their field is empty. The four action tiles are
// always made, each with a flag that says whether it has a number or address to open, so the row
// keeps its shape from one company to the next.
QWidget* companyProfileCard(const CompanyDetailsModel& c, const QString& logoUrl, QWidget* context)
{
    auto* card = new DtPaintedCard(profile::cardLook());
    card->setObjectName(QStringLiteral("companyProfileCard"));
    auto* v = companyColumn(card, 8, 0);
    // The 1 pixel insets keep the cover off the card's painted border; the cover would otherwise
    // be drawn over it.
    v->setContentsMargins(1, 1, 1, 14);
    auto* cover = new profile::CoverHeader(40);
    cover->setParent(card);
    DtCardLook bannerLook;
    bannerLook.fill = QColor::fromRgba(tokens::kBrandBlue);
    bannerLook.fillEnd = QColor::fromRgba(tokens::kBrandBlueDeep);
    bannerLook.radius = 10;
    // The banner and the avatar are children of the cover, which deletes them, and are also
    // assigned to its members so that it knows which child is which.
    cover->banner = new DtPaintedCard(bannerLook, cover);
    auto* avatar = new CompanyInitialsCircle(c.companyName.trimmed(), 80);
    avatar->setParent(cover);
    avatar->setProperty("logoUrl", logoUrl);
    cover->avatar = avatar;
    v->addWidget(cover);
    // A name made only of spaces trims to empty and shows a dash here, while the circle above
    // shows "?" for the same input.
    const QString name = c.companyName.trimmed();
    auto* title = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 16, 700);
    title->setObjectName(QStringLiteral("companyName"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    v->addWidget(title);
    if (!c.website.isEmpty()) {
        auto* row = new QHBoxLayout;
        // A long address keeps the card's inset rather than touching its edges.
        row->setContentsMargins(15, 0, 15, 0);
        // This stretch and the one after the button share the spare width, which centres the link
        // and the button as a pair.
        row->addStretch(1);
        row->addWidget(companyLink(c.website, LinkType::website));
        // c is a reference that may be gone by the time the button is clicked, so the handler gets
        // its own copy of the address.
        const QString site = c.website;
        QPushButton* copy = profile::smallButton(QStringLiteral("copyWebsite"), QStringLiteral("Copy"),
            [site] { QApplication::clipboard()->setText(site); });
        copy->setToolTip(QStringLiteral("Copy"));
        row->addWidget(copy);
        row->addStretch(1);
        v->addLayout(row);
    }
    if (!c.industry.isEmpty()) {
        auto* industry = profile::label(QStringLiteral("🏭 ") + c.industry, 12, 500, tokens::kTextSecondarySlate);
        industry->setAlignment(Qt::AlignHCenter);
        v->addWidget(industry);
    }
    v->addWidget(profile::rule(profile::kCardBorder));
    auto* actions = box::row(nullptr, QMargins(10, 4, 10, 0));
    // This may be the corporate phone when the company phone is blank, so the call and WhatsApp
    // tiles can have a number although the About card, which reads the company phone alone, has
    // none.
    const QString phone = quickActionPhone(c);
    const QString linkedin = c.companyLinkedinUrl.value_or(QString());
    const QString website = c.website;
    const bool hasPhone = !phone.trimmed().isEmpty();
    // The handlers hold context as a bare pointer, so it must live as long as the tiles; the
    // profile page passes itself and contains them. The stretch of 1 on each of the four tiles
    // gives them equal shares of the row.
    actions->addWidget(profile::actionTile(QStringLiteral("call"), QStringLiteral("Call"), tokens::kSuccessGreen,
                           hasPhone, [phone, context] { LinkLauncher::phone(phone, context); }),
        1);
    actions->addWidget(profile::actionTile(QStringLiteral("chat"), QStringLiteral("WhatsApp"), tokens::kWhatsappGreen,
                           hasPhone, [phone, context] { LinkLauncher::whatsapp(phone, context); }),
        1);
    actions->addWidget(
        profile::actionTile(QStringLiteral("language"), QStringLiteral("Website"), tokens::kBrandBlue,
            !website.trimmed().isEmpty(), [website, context] { LinkLauncher::website(website, context); }),
        1);
    actions->addWidget(
        profile::actionTile(QStringLiteral("work"), QStringLiteral("LinkedIn"), tokens::kLinkedinBlue,
            !linkedin.trimmed().isEmpty(), [linkedin, context] { LinkLauncher::linkedin(linkedin, context); }),
        1);
    v->addLayout(actions);
    return card;
}

QWidget* companyHeaderLine(const QString& iconName, const QString& title, QWidget* trailing = nullptr)
{
    return profile::sectionHeader(iconName, title, trailing);
}

// Stacks the header and the rows, in list order, in an inner widget and wraps that in a sidebar
// card. Adding the rows to the layout makes them children of the inner widget, so a caller must
// pass freshly made widgets and not delete or reuse them. The object name goes on the outer card,
// the widget that is returned.
QWidget* companyCard(const QString& iconName, const QString& title, const QList<QWidget*>& rows,
    QWidget* trailing = nullptr, const QString& objectName = {})
{
    auto* inner = new QWidget;
    auto* v = companyColumn(inner, 12);
    v->addWidget(companyHeaderLine(iconName, title, trailing));
    for (QWidget* r : rows)
        v->addWidget(r);
    QWidget* card = profile::sidebarCard(inner, 14);
    if (!objectName.isEmpty())
        card->setObjectName(objectName);
    return card;
}

// A blank value, such as the empty text formatDateTime gives for a missing date, reads "Not
// Available" in normal weight and the disabled colour, so that it can't be taken for real data.
// The label is repeated in the fieldLabel property because the value labels of all these rows
// share one object name.
QWidget* companyTimelineRow(const QString& labelText, const QString& value)
{
    auto* w = new QWidget;
    w->setProperty("fieldLabel", labelText);
    auto* h = box::row(w, QMargins(0, 0, 0, 0), 8);
    h->addWidget(profile::icon(QStringLiteral("circle"), 8, tokens::kBrandBlue), 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    v->addWidget(profile::label(labelText, 11, 400, tokens::kTextSecondarySlate));
    const bool blank = value.trimmed().isEmpty();
    auto* valueLabel = profile::label(blank ? QStringLiteral("Not Available") : value, 12, blank ? 400 : 600,
        blank ? tokens::kDisabledText : tokens::kTextPrimarySlate);
    valueLabel->setObjectName(QStringLiteral("fieldValue"));
    v->addWidget(valueLabel);
    h->addLayout(v, 1);
    return w;
}

// Builds a header and one row per contact, each a painted card of its own and not part of a grid.
// The columns line up because header and rows go through the same addRow, with the same margins
// and stretches. An empty list returns a hint instead, and then there is no header and no widget
// named associatedContactsTable.
QWidget* companyContactsTable(const QList<AssociatedContact>& contacts)
{
    if (contacts.isEmpty())
        return profile::emptyHint(QStringLiteral("contacts"), QStringLiteral("No associated contacts"));
    auto* table = new DtPaintedCard(profile::cardLook());
    table->setObjectName(QStringLiteral("associatedContactsTable"));
    auto* v = companyColumn(table, 0);
    v->setContentsMargins(1, 1, 1, 1);
    // Puts three cells in a filled row and adds a rule beneath it, after the last row too. The
    // row's layout takes the cells over, so each call needs new widgets.
    const auto addRow = [v](QWidget* a, QWidget* b, QWidget* c, QColor fill, const QString& name) {
        DtCardLook look;
        look.fill = fill;
        auto* row = new DtPaintedCard(look);
        row->setObjectName(name);
        auto* h = box::row(row, QMargins(12, 9, 12, 9));
        // The stretches share the row in elevenths: of 1100 free pixels the cells get about 300,
        // 500 and 300, as long as none needs more. Changing them here moves the header and the
        // rows together.
        h->addWidget(a, 3);
        h->addWidget(b, 5);
        h->addWidget(c, 3);
        v->addWidget(row);
        v->addWidget(profile::rule(profile::kCardBorder));
    };
    addRow(profile::label(QStringLiteral("Name"), 12, 700), profile::label(QStringLiteral("Headline"), 12, 700),
        profile::label(QStringLiteral("Location"), 12, 700), QColor::fromRgba(tokens::kSurfaceMuted),
        QStringLiteral("contactsHeader"));
    for (int i = 0; i < contacts.size(); ++i) {
        const AssociatedContact& ct = contacts.at(i);
        auto* nameCell = new QWidget;
        auto* nh = box::row(nameCell, QMargins(0, 0, 0, 0), 8);
        nh->addWidget(new CompanyInitialsCircle(ct.name, 26));
        auto* name = profile::label(ct.name.isEmpty() ? QStringLiteral("—") : ct.name, 12, 600, tokens::kBrandBlue);
        nh->addWidget(name, 1);
        const QString title = ct.title.value_or(QString()).trimmed();
        const QString where = ct.departments.value_or(QString()).trimmed();
        addRow(nameCell, profile::label(title.isEmpty() ? QStringLiteral("—") : title, 12),
            profile::label(where.isEmpty() ? QStringLiteral("—") : where, 12),
            i % 2 == 0 ? QColor(Qt::white) : QColor::fromRgba(tokens::kSurfaceMuted),
            QStringLiteral("associatedContactRow"));
    }
    return table;
}

// Trimming here means a value of spaces reaches fieldRow as an empty text, the same as a field
// that was never filled in.
QWidget* companyTextRow(const QString& iconName, const QString& labelText, const QString& value)
{
    return profile::fieldRow(iconName, labelText, value.trimmed());
}

} // namespace

// Splitting on runs of whitespace and dropping empty parts leaves no empty word, so each word has
// a letter to give. "acme   tools" gives AT in spite of its spaces. A hyphen does not split, so
// "north-sea" is one word and gives NO. Words after the second are ignored.
QString initials(const QString& name)
{
    const QStringList words = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    if (words.size() == 1)
        return words.first().left(2).toUpper();
    return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
}

// fromRgba keeps the alpha of the number it is given, so nameColour has to return a value with its
// alpha set for the circle to be visible.
QColor avatarColor(const QString& name)
{
    return QColor::fromRgba(profile::nameColour(name));
}

// The C locale keeps the month names English whatever language the system uses, and the time is
// converted to local before it is written. A missing value and an invalid QDateTime both give an
// empty text, which the record rows show as "Not Available".
QString formatDateTime(const std::optional<QDateTime>& at)
{
    if (!at || !at->isValid())
        return {};
    return QLocale::c().toString(app_clock::local(*at), QStringLiteral("MMM d, yyyy, HH:mm"));
}

// Looks only at the first entry of the list. If that one is blank, later entries are not tried and
// the search moves on to the corporate phone, which counts only when it holds an "@". An e-mail
// stored as a plain text instead of a list is read by meetingEmail, not here.
QString primaryEmail(const CompanyDetailsModel& c)
{
    // The emptiness test has to come before front(), which needs at least one entry. The same
    // order is kept in meetingEmail.
    if (c.emails.is_array() && !c.emails.get_array().empty()) {
        const QString first = json::displayText(c.emails.get_array().front()).trimmed();
        if (!first.isEmpty())
            return first;
    }
    if (c.corporatePhone.contains(u'@'))
        return c.corporatePhone.trimmed();
    return {};
}

// Differs from primaryEmail in two ways: it accepts `emails` as a plain text, and its last resort
// is the associated contacts, not the corporate phone. A blank text or a blank first entry does
// not end the search. The result is empty when none of these holds an address.
QString meetingEmail(const CompanyDetailsModel& c)
{
    if (c.emails.is_string()) {
        const QString text = json::displayText(c.emails).trimmed();
        if (!text.isEmpty())
            return text;
    }
    if (c.emails.is_array() && !c.emails.get_array().empty()) {
        const QString first = json::displayText(c.emails.get_array().front()).trimmed();
        if (!first.isEmpty())
            return first;
    }
    // Contacts without an e-mail are passed over: if the first two have none and the third has
    // one, the third's is returned.
    for (const AssociatedContact& ct : c.associatedContacts)
        if (const QString e = ct.email.value_or(QString()).trimmed(); !e.isEmpty())
            return e;
    return {};
}

// The number is returned untrimmed, and it may still be blank when both fields are, so the caller
// has to test it, as companyProfileCard does before enabling its tiles.
QString quickActionPhone(const CompanyDetailsModel& c)
{
    return c.companyPhone.trimmed().isEmpty() ? c.corporatePhone : c.companyPhone;
}

// Null is handled before displayText, so an unset funding value gives an empty row whatever
// displayText would write for null.
QString valueText(const json::Value& v)
{
    if (v.is_null())
        return {};
    return json::displayText(v);
}

// Stacks the profile card, the Snapshot and the About card. The context widget goes to the profile
// card alone, whose tiles need it to open links.
QWidget* buildLeftSidebar(const CompanyDetailsModel& c, const QString& logoUrl, QWidget* context)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("companyLeftSidebar"));
    auto* v = companyColumn(content, 14);
    v->addWidget(companyProfileCard(c, logoUrl, context));
    // An empty industry or source makes no chip. fieldRow then receives neither a text nor a
    // widget, which is how it learns that the value is missing.
    QWidget* industry = c.industry.isEmpty() ? nullptr : profile::statusChip(c.industry, tokens::kBrandBlue);
    QWidget* source = c.source.isEmpty() ? nullptr : profile::statusChip(c.source, tokens::kWarningOrange);
    v->addWidget(companyCard(QStringLiteral("insights"), QStringLiteral("Snapshot"),
        { profile::fieldRow(QStringLiteral("factory"), QStringLiteral("Industry"), QString(), industry),
            profile::fieldRow(QStringLiteral("input"), QStringLiteral("Source"), QString(), source),
            companyTextRow(QStringLiteral("group"), QStringLiteral("Employees"), c.employees) },
        nullptr, QStringLiteral("snapshotCard")));
    v->addWidget(companyCard(QStringLiteral("info"), QStringLiteral("About"),
        { profile::fieldRow(QStringLiteral("language"), QStringLiteral("Domain"), QString(),
              companyLink(c.website, LinkType::website)),
            companyTextRow(QStringLiteral("mail"), QStringLiteral("Email"), primaryEmail(c)),
            profile::fieldRow(QStringLiteral("call"), QStringLiteral("Phone"), QString(),
                companyLink(c.companyPhone, LinkType::phone)),
            companyTextRow(QStringLiteral("public"), QStringLiteral("Country"), c.companyCountry),
            companyTextRow(QStringLiteral("map"), QStringLiteral("State"), c.companyState.value_or(QString())),
            companyTextRow(QStringLiteral("location_city"), QStringLiteral("City"), c.companyCity.value_or(QString())),
            companyTextRow(QStringLiteral("input"), QStringLiteral("Source"), c.source) },
        nullptr, QStringLiteral("aboutCard")));
    // The stretch takes the spare height, so the cards stay at the top at their own size.
    v->addStretch(1);
    return content;
}

// Builds the Record Info card and a short list of contacts. The list shows at most five, while the
// number in its title counts all of them. With no contacts the card remains, with a line of text
// in place of entries.
QWidget* buildRightSidebar(const CompanyDetailsModel& c)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("companyRightSidebar"));
    auto* v = companyColumn(content, 14);
    // createdBy and updatedBy may be absent, so each is tested before its name is read; an absent
    // one gives an empty text and the row shows "Not Available".
    v->addWidget(companyCard(QStringLiteral("fingerprint"), QStringLiteral("Record Info"),
        { companyTimelineRow(QStringLiteral("Created On"), formatDateTime(c.createdOn)),
            companyTimelineRow(QStringLiteral("Created By"), c.createdBy ? c.createdBy->name : QString()),
            companyTimelineRow(QStringLiteral("Updated On"), formatDateTime(c.updatedAt)),
            companyTimelineRow(QStringLiteral("Updated By"), c.updatedBy ? c.updatedBy->name : QString()) },
        nullptr, QStringLiteral("recordInfoCard")));
    QList<QWidget*> rows;
    if (c.associatedContacts.isEmpty())
        rows << profile::label(QStringLiteral("No contacts associated yet"), 12, 400, tokens::kTextSecondarySlate);
    // Three contacts give three entries, and eight give five entries plus the "Show more" line
    // under a title that still says 8. Exactly five give no such line. The type is spelled out
    // because std::min cannot deduce one from an int and a qsizetype.
    for (int i = 0; i < std::min<qsizetype>(5, c.associatedContacts.size()); ++i) {
        const AssociatedContact& ct = c.associatedContacts.at(i);
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("sidebarContact"));
        auto* h = box::row(entry, QMargins(0, 0, 0, 0), 8);
        h->addWidget(new CompanyInitialsCircle(ct.name, 30), 0, Qt::AlignTop);
        auto* tv = new QVBoxLayout;
        tv->setSpacing(2);
        tv->addWidget(profile::label(ct.name.isEmpty() ? QStringLiteral("—") : ct.name, 12, 600, tokens::kBrandBlue));
        // A contact without a title gets no second line here, where the full table shows a dash to
        // keep its column filled.
        if (const QString t = ct.title.value_or(QString()); !t.isEmpty()) {
            auto* title = profile::label(t, 11, 400, tokens::kTextSecondarySlate);
            title->setWordWrap(true);
            tv->addWidget(title);
        }
        h->addLayout(tv, 1);
        rows << entry;
    }
    if (c.associatedContacts.size() > 5) {
        auto* more = profile::label(QStringLiteral("Show more ›"), 12, 600, tokens::kBrandBlue);
        more->setObjectName(QStringLiteral("showMore"));
        rows << more;
    }
    v->addWidget(companyCard(QStringLiteral("contacts"),
        QStringLiteral("Associated Contacts (%1)").arg(c.associatedContacts.size()), rows,
        profile::label(QStringLiteral("+ Add"), 12, 600, tokens::kBrandBlue),
        QStringLiteral("associatedContactsCard")));
    v->addStretch(1);
    return content;
}

// Builds the scrolling Overview tab from top to bottom: activity, company details, contacts,
// financial information and social media. The numbers given to edit() must match the sections that
// the page's openEditDrawer tells apart, or a section would open the wrong drawer.
QWidget* buildOverviewBody(const CompanyDetailsModel& c, EditAction onEdit)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("companyOverview"));
    auto* v = companyColumn(content, 14, 16);
    // Makes the edit action of one section. The outer lambda may refer to the parameter because it
    // is used only while this function runs; the inner one runs on a later click and so needs its
    // own copy. A null onEdit has to give an empty function, since a wrapper around it would look
    // callable and throw when clicked.
    const auto edit = [&onEdit](int section) -> std::function<void()> {
        if (!onEdit)
            return {};
        return [onEdit, section] { onEdit(section); };
    };

    // The && binds tighter than the ?:, so a missing creator and a blank name both give "System",
    // whose circle then shows SY. The single activity entry is made from the record's creator and
    // creation date.
    const QString actor = c.createdBy && !c.createdBy->name.trimmed().isEmpty() ? c.createdBy->name.trimmed()
                                                                                : QStringLiteral("System");
    auto* activity = new QWidget;
    activity->setObjectName(QStringLiteral("recentActivity"));
    activity->setProperty("actor", actor);
    auto* ah = box::row(activity, QMargins(0, 0, 0, 0), 10);
    auto* bubble = new CompanyInitialsCircle(actor, 30);
    ah->addWidget(bubble, 0, Qt::AlignTop);
    auto* av = new QVBoxLayout;
    auto* line = new QHBoxLayout;
    line->addWidget(profile::label(actor, 13, 700));
    line->addWidget(profile::label(formatDateTime(c.createdOn), 11, 400, tokens::kTextSecondarySlate));
    line->addStretch(1);
    av->addLayout(line);
    DtCardLook badgeLook;
    badgeLook.fill = profile::tint(tokens::kSuccessGreen, 0.12);
    badgeLook.radius = 6;
    av->addWidget(profile::boxedLabel(QStringLiteral("Created Company"), 11, 600, tokens::kSuccessGreen, badgeLook,
                      QMargins(8, 3, 8, 3)),
        0, Qt::AlignLeft);
    ah->addLayout(av, 1);
    v->addWidget(profile::overviewSection(QStringLiteral("timeline"), QStringLiteral("Recent Activities"), activity));

    // No Company Name row: the company's name is in the left column and its drawer does not edit it.
    v->addWidget(profile::overviewSection(QStringLiteral("business"), QStringLiteral("Company Details"),
        profile::twoColGrid({ companyTextRow(QStringLiteral("mail"), QStringLiteral("Email"), primaryEmail(c)),
            companyTextRow(QStringLiteral("factory"), QStringLiteral("Industry"), c.industry),
            companyTextRow(QStringLiteral("group"), QStringLiteral("Employees"), c.employees),
            companyTextRow(QStringLiteral("call"), QStringLiteral("Company Phone"), c.companyPhone),
            companyTextRow(QStringLiteral("call"), QStringLiteral("Corporate Phone"), c.corporatePhone),
            companyTextRow(QStringLiteral("public"), QStringLiteral("Country"), c.companyCountry),
            companyTextRow(QStringLiteral("map"), QStringLiteral("State"), c.companyState.value_or(QString())),
            companyTextRow(
                QStringLiteral("location_city"), QStringLiteral("City"), c.companyCity.value_or(QString())) }),
        edit(0)));
    v->addWidget(profile::overviewSection(
        QStringLiteral("contacts"), QStringLiteral("Associated Contacts"), companyContactsTable(c.associatedContacts)));
    // The funding fields and the retail locations are JSON values that may be null or a number, so
    // they go through valueText; employees and revenue are already texts.
    v->addWidget(profile::overviewSection(QStringLiteral("account_balance"), QStringLiteral("Financial Information"),
        profile::twoColGrid({ companyTextRow(QStringLiteral("group"), QStringLiteral("Employees"), c.employees),
            companyTextRow(QStringLiteral("payments"), QStringLiteral("Annual Revenue"), c.annualRevenue),
            companyTextRow(QStringLiteral("savings"), QStringLiteral("Total Funding"), valueText(c.totalFunding)),
            companyTextRow(QStringLiteral("trending_up"), QStringLiteral("Latest Funding"), valueText(c.latestFunding)),
            companyTextRow(
                QStringLiteral("paid"), QStringLiteral("Latest Funding Amount"), valueText(c.latestFundingAmount)),
            companyTextRow(QStringLiteral("event"), QStringLiteral("Last Raised At"), valueText(c.lastRaisedAt)),
            companyTextRow(
                QStringLiteral("store"), QStringLiteral("Retail Locations"), valueText(c.numberOfRetailLocations)) }),
        edit(1)));
    v->addWidget(profile::overviewSection(QStringLiteral("share"), QStringLiteral("Social Media"),
        profile::twoColGrid({ profile::fieldRow(QStringLiteral("language"), QStringLiteral("Website"), QString(),
                                  companyLink(c.website, LinkType::website)),
            profile::fieldRow(QStringLiteral("work"), QStringLiteral("LinkedIn URL"), QString(),
                companyLink(c.companyLinkedinUrl.value_or(QString()), LinkType::linkedin)) }),
        edit(2)));
    v->addStretch(1);
    return profile::profileScrollArea(content);
}

// Makes a second table instead of reusing the one in the Overview, because a widget can have only
// one parent and both tabs can exist at once.
QWidget* buildAssociatedContactsBody(const CompanyDetailsModel& c)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("companyContactsTab"));
    auto* v = companyColumn(content, 0, 16);
    v->addWidget(companyContactsTable(c.associatedContacts));
    v->addStretch(1);
    return profile::profileScrollArea(content);
}

// Needs no record, so it is the same for every company. The equal stretches before and after the
// icon and the text centre them vertically.
QWidget* buildNotesBody()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("companyNotesTab"));
    auto* v = companyColumn(w, 8, 20);
    v->addStretch(1);
    v->addWidget(profile::icon(QStringLiteral("sticky_note_2"), 48, tokens::kBorderGrey), 0, Qt::AlignHCenter);
    v->addWidget(profile::label(QStringLiteral("Notes — coming soon"), 13, 500, tokens::kTextSecondarySlate), 0,
        Qt::AlignHCenter);
    v->addStretch(1);
    return w;
}

// Hands the scheduler the record's kind, its id as text and the e-mail found by meetingEmail, and
// repeats the three as properties on the outer widget. The e-mail may be empty, so the scheduler
// has to cope without one. Zero margins and the stretch of 1 let it fill the tab.
QWidget* buildMeetingBody(const CompanyDetailsModel& c)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("meetingBody"));
    w->setProperty("recordKind", QStringLiteral("company"));
    w->setProperty("recordId", QString::number(c.id));
    w->setProperty("recordEmail", meetingEmail(c));
    auto* v = companyColumn(w, 0, 0);
    v->addWidget(new DesktopMeetingScheduler(QStringLiteral("company"), QString::number(c.id), meetingEmail(c), w), 1);
    return w;
}

} // namespace company_profile
