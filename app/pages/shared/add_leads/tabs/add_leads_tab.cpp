/*
 * Builds a scrolling column of navigation cards and turns a tap on one into a route change. Each
 * card calls open() with a fixed number, which picks the route and passes the host's matching
 * callback along as the route's argument. The callbacks given at construction decide both which
 * cards appear and what the opened screen receives. Cards are found again by object name, so the
 * name prefix is shared between the card's constructor and the two lookups.
 */
#include "pages/shared/add_leads/tabs/add_leads_tab.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/add_contact_list_controller.h"
#include "core/navigator.h"
#include "utils/json.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One navigation card: icon tile, title over subtitle, chevron; the whole card is the target.
class LeadNavCard : public OnTap<QWidget> {
public:
    LeadNavCard(const QString& icon, const QString& title, const QString& subtitle, std::function<void()> onTap,
        QWidget* parent)
        : OnTap(std::move(onTap), parent)
    {
        // card() and cardTitles() find the card by this name, so the prefix must stay the same in
        // all three places and titles must differ within a tab.
        setObjectName(QStringLiteral("addLeadsCard:") + title);
        setAttribute(Qt::WA_StyledBackground, true);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("#%2{background:white;border:1px solid %1;border-radius:12px;}")
                          .arg(tokens::css(tokens::kBorderGrey))
                          .arg(objectName().replace(u':', QStringLiteral("\\:"))));
        auto* layout = box::row(this, QMargins(14, 14, 14, 14), 12);
        auto* tile = new QWidget(this);
        tile->setFixedSize(44, 44);
        tile->setAttribute(Qt::WA_StyledBackground, true);
        tile->setStyleSheet(
            QStringLiteral("background:%1;border-radius:10px;").arg(tokens::css(tokens::kIconTileBlue)));
        auto* tileLayout = box::row(tile, QMargins(0, 0, 0, 0));
        tileLayout->addWidget(
            new MaterialIcon(icon, 24, QColor::fromRgba(tokens::kBrandBlue), tile), 0, Qt::AlignCenter);
        layout->addWidget(tile);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* heading = new QLabel(title, this);
        // Plain text keeps QLabel from guessing at rich text, so markup characters in a title
        // appear as typed.
        heading->setTextFormat(Qt::PlainText);
        heading->setObjectName(QStringLiteral("cardTitle"));
        heading->setStyleSheet(QStringLiteral("color:%1;font-weight:600;font-size:15px;border:none;")
                                   .arg(tokens::css(tokens::kTextPrimarySlate)));
        auto* sub = new QLabel(subtitle, this);
        sub->setTextFormat(Qt::PlainText);
        sub->setWordWrap(true);
        sub->setStyleSheet(
            QStringLiteral("color:%1;font-size:12px;border:none;").arg(tokens::css(tokens::kTextCaptionSlate)));
        texts->addWidget(heading);
        texts->addWidget(sub);
        // The stretch gives the texts all the spare width, which holds the chevron at the right
        // edge and gives the subtitle room to wrap.
        layout->addLayout(texts, 1);
        layout->addWidget(
            new MaterialIcon(QStringLiteral("chevron_right"), 22, QColor::fromRgba(tokens::kDisabledText), this));
    }
};

// The contacts picker's controller takes JSON objects; the tab's callbacks take maps.
AddContactListController::ImportCallback contactsPickerCallback(AddLeadsCallback callback)
{
    return [callback](QList<json::Object> contacts) -> QCoro::Task<bool> {
        QList<QVariantMap> maps;
        for (const json::Object& o : contacts) {
            QVariantMap m;
            // Keys and strings are copied with their explicit length rather than up to a
            // terminator. Only string values carry over; a number, boolean, null or nested value
            // keeps its key with an empty string. For example, {"title":"CFO","id":7} becomes
            // title "CFO" and id "".
            for (const auto& kv : o)
                m.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())),
                    kv.value().is_string()
                        ? QString::fromUtf8(kv.value().get_string().data(), qsizetype(kv.value().get_string().size()))
                        : QString());
            maps.append(m);
        }
        // The host's answer goes back unchanged as the picker's own result.
        co_return co_await callback(std::move(maps));
    };
}

} // namespace

AddLeadsTab::AddLeadsTab(Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("addLeadsTab"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* list = box::column(body, QMargins(16, 16, 16, 16), 12);
    // This one callback swaps a card: with it the tab shows cards 1, 3 and 4, without it 1, 2 and
    // 3. The numbers name cases in open(), not positions in the column.
    const bool fromLeads = bool(m_callbacks.onAddFromLeads);
    list->addWidget(new LeadNavCard(
        QStringLiteral("person_add_alt"), QStringLiteral("Add contacts"),
        QStringLiteral("Manually add a single contact with their details"), [this] { open(1); }, body));
    if (!fromLeads)
        list->addWidget(new LeadNavCard(
            QStringLiteral("list"), QStringLiteral("Add via list"),
            QStringLiteral("Import contacts from an existing contact list"), [this] { open(2); }, body));
    list->addWidget(new LeadNavCard(
        QStringLiteral("upload_file"), QStringLiteral("Import CSV"),
        QStringLiteral("Upload a CSV file to import multiple leads at once"), [this] { open(3); }, body));
    if (fromLeads)
        list->addWidget(new LeadNavCard(
            QStringLiteral("people_outline"), QStringLiteral("Add From Leads"),
            QStringLiteral("Pick contacts from your existing leads"), [this] { open(4); }, body));
    list->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

QStringList AddLeadsTab::cardTitles() const
{
    QStringList out;
    // The search is recursive, as the cards sit inside the scroll area's body. It follows the
    // order in which children were created, which is top to bottom only because the constructor
    // makes the cards in display order.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().startsWith(u"addLeadsCard:"))
            out.append(w->objectName().mid(13));
    return out;
}

QWidget* AddLeadsTab::card(const QString& title) const
{
    // The whole name must match, so `title` has to be the exact text on the card, including its
    // case.
    return findChild<QWidget*>(QStringLiteral("addLeadsCard:") + title);
}

void AddLeadsTab::open(int card)
{
    auto& navigator = core::Navigator::instance();
    switch (card) {
    case 1:
        // The callback is tested before it is wrapped, because the wrapper is itself always
        // callable and would make an unset callback look set. Without one, the route gets an
        // invalid QVariant.
        navigator.to(QStringLiteral("/add-contact-list"),
            m_callbacks.onAddContacts ? QVariant::fromValue(contactsPickerCallback(m_callbacks.onAddContacts))
                                      : QVariant());
        break;
    case 2:
        navigator.to(QStringLiteral("/add-via-list"),
            m_callbacks.onAddViaList ? QVariant::fromValue(m_callbacks.onAddViaList) : QVariant());
        break;
    case 3:
        navigator.to(QStringLiteral("/import-csv"),
            m_callbacks.onImportCsv ? QVariant::fromValue(m_callbacks.onImportCsv) : QVariant());
        break;
    // Card 4 lands here. It exists only when onAddFromLeads is set, so the callback is passed on
    // without a test.
    default:
        navigator.to(QStringLiteral("/add-from-leads"), QVariant::fromValue(m_callbacks.onAddFromLeads));
        break;
    }
}
