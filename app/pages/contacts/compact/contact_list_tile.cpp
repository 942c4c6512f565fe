/*
 * Draws one contact as a card and turns presses on it into opening the profile, selecting, or
 * whatever the host supplies instead. Selection comes from the options if they give it, otherwise
 * from the shared HomeContacts state, which the tile watches to renew its avatar and background. A
 * tile marked isMaster takes no part in selection and has no call status or remark controls. Edits
 * of status and remark are started on the lifetime of HomeContacts, not on that of the tile.
 */
#include "pages/contacts/compact/contact_list_tile.h"

#include "common_widgets/bottom_sheet/update_remark_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "controller/contact_detail_controller.h"
#include "controller/home_contacts.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTileLongPressMs = 500;

// An empty value and "NOT_STARTED" both count as nothing chosen, which leaves the dropdown without
// a value and with its placeholder to show.
std::optional<QString> tileCallValue(const QString& value)
{
    if (value.isEmpty() || value == u"NOT_STARTED")
        return std::nullopt;
    return value;
}

void openTileProfile(qint64 id, bool master)
{
    // Makes sure the detail controller is registered before the profile route opens.
    core::findOrPut<ContactDetailController>();
    core::Navigator::instance().to(QStringLiteral("/contact-profile"),
        QVariantMap { { QStringLiteral("id"), id }, { QStringLiteral("isFromMaster"), master } });
}

} // namespace

struct ContactListTile::Private {
    ContactListTile* q = nullptr;
    Options o;
    QPointer<HomeContacts> home;
    QTimer* longPress = nullptr;
    // Set when the timer fires and cleared by the next left press. It tells the release that ends
    // a long press not to act as a tap as well.
    bool longPressed = false;
    CircularCommonWidget* avatar = nullptr;
    QHBoxLayout* avatarSlot = nullptr;
    // Declared last, so it is destroyed first and the watchers tied to it go before the fields
    // they use.
    core::Lifetime lifetime;

    // The order decides: a master tile is never in selection mode, then a value from the host
    // wins, and only then is the shared state asked. Without HomeContacts the answer is no.
    // selected() follows the same order.
    bool selectionMode() const
    {
        if (o.isMaster)
            return false;
        if (o.selectionMode)
            return *o.selectionMode;
        return home && home->all.state.selectionMode.peek();
    }
    bool selected() const
    {
        if (o.isMaster)
            return false;
        if (o.selected)
            return *o.selected;
        return home && home->all.state.selectedIds.peek().contains(o.contact.id);
    }
    // A host with its own onToggle keeps the selection itself, so the shared list is left alone.
    // Otherwise the list is copied, changed and assigned back as a whole: with 3 and 7 selected,
    // contact 7 leaves 3, and contact 9 gives 3, 7, 9.
    void toggle()
    {
        if (o.onToggle) {
            o.onToggle();
            return;
        }
        if (!home)
            return;
        QList<qint64> ids = home->all.state.selectedIds.peek();
        if (ids.contains(o.contact.id))
            ids.removeAll(o.contact.id);
        else
            ids.append(o.contact.id);
        home->all.state.selectedIds.assign(ids);
    }
    // Makes a new avatar from the current selection state instead of changing the old one, and
    // puts it at index 0, before the texts. avatarSlot must exist by then. The update() repaints
    // the card, whose fill depends on the selection too.
    void syncSelection()
    {
        if (avatar)
            avatar->deleteLater();
        CircularCommonWidget::Options a;
        a.radius = 18;
        a.name = fullName(o.contact);
        a.profilePictureUrl = o.contact.profilePicture;
        a.selectionMode = selectionMode();
        a.selected = selected();
        avatar = new CircularCommonWidget(a, q);
        avatar->setObjectName(QStringLiteral("tileAvatar"));
        avatarSlot->insertWidget(0, avatar, 0, Qt::AlignTop);
        q->update();
    }
};

// The trim removes the joining space when either part is empty.
QString ContactListTile::fullName(const ContactData& c)
{
    return QString(c.name + u' ' + c.lastName).trimmed();
}

namespace {

// The dial code before a number, as the desktop shows numbers: a region
// ("NO") is no dial code, and a number written with its own "+47" needs none.
QString contactTileDialCode(const QString& code, const QString& number)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || number.trimmed().startsWith(u'+'))
        return QString();
    // One character other than a digit or a plus rejects the whole code, so "NO" gives nothing,
    // while "47" and "+47" both give "+47".
    for (QChar ch : c)
        if (!ch.isDigit() && ch != u'+')
            return QString();
    return c.startsWith(u'+') ? c : u'+' + c;
}

} // namespace

// Shows the first filled field in a fixed order: mobile, corporate phone, email, second email,
// business name. With the code "47", the mobile number "91234567" reads "+4791234567", and the
// same corporate number reads "+47 91234567". The result is empty if all are missing, and the tile
// then leaves the line out.
QString ContactListTile::detailLine(const ContactData& c)
{
    if (!c.mobilePhone.isEmpty())
        return QString(contactTileDialCode(c.countryCode, c.mobilePhone) + c.mobilePhone).trimmed();
    if (!c.corporatePhone.isEmpty()) {
        const QString code = contactTileDialCode(c.countryCode, c.corporatePhone);
        return code.isEmpty() ? c.corporatePhone.trimmed() : code + u' ' + c.corporatePhone;
    }
    if (!c.email.isEmpty())
        return c.email;
    if (!c.secondaryEmail.isEmpty())
        return c.secondaryEmail;
    return c.businessName.value_or(QString());
}

ContactListTile::ContactListTile(Options options, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->o = std::move(options);
    d->home = HomeContacts::find();
    if (d->home)
        d->home->loadCallOptionsOnce();
    setObjectName(QStringLiteral("contactListTile"));
    setCursor(Qt::PointingHandCursor);
    auto* v = box::column(this, QMargins(12, 10, 12, 10), 8);
    d->avatarSlot = new QHBoxLayout;
    d->avatarSlot->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = profile::label(fullName(d->o.contact), 14, 600, tokens::kTextOnSurface);
    name->setObjectName(QStringLiteral("tileName"));
    // Names are contact data. Without this QLabel would guess the format and could render a name
    // that looks like markup.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    // Room for two lines and two pixels more: a line spacing of 17 gives 36. A longer name is cut
    // off there.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(name);
    const QString detail = detailLine(d->o.contact);
    if (!detail.isEmpty()) {
        QLabel* line = profile::label(detail, 12, 400, tokens::kSecondaryGrey);
        line->setObjectName(QStringLiteral("tileDetail"));
        line->setTextFormat(Qt::PlainText);
        line->setMinimumWidth(0);
        // An ignored width hint lets the line shrink with the tile, so a long email address does
        // not force the list wider.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(line);
    }
    d->avatarSlot->addLayout(texts, 1);
    v->addLayout(d->avatarSlot);
    d->syncSelection();

    if (!d->o.isMaster && d->home) {
        const qint64 id = d->o.contact.id;
        QPointer<HomeContacts> home(d->home);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        PriorityDropdown::Options s;
        // Points at the list inside HomeContacts and makes no copy.
        s.options = &d->home->callStatusList;
        s.value = tileCallValue(d->o.contact.callStatus);
        s.placeholder = QStringLiteral("Call Status");
        s.subCategory = CustomizationSubCategory::callStatus;
        s.iconAsset = QStringLiteral("assets/svg/call-status.svg");
        // The third argument tells the two dropdowns apart: true here for the status, false below
        // for the remark. The QPointer is tested because HomeContacts may be gone when a value is
        // chosen.
        s.onChanged = [home, id](const QString& value) {
            if (home)
                core::lifetimeOf(home).start(home->updateContactStatus(id, value, true));
        };
        auto* status = new PriorityDropdown(s, this);
        status->setObjectName(QStringLiteral("tileCallStatus"));
        row->addWidget(status, 1);
        // Starts as a copy of the status options, so a field not set again below keeps the status
        // dropdown's value.
        PriorityDropdown::Options r = s;
        r.options = &d->home->callRemarkList;
        r.value = tileCallValue(d->o.contact.callRemark);
        r.placeholder = QStringLiteral("Call Remark");
        r.subCategory = CustomizationSubCategory::callRemark;
        r.iconAsset = QStringLiteral("assets/svg/call-remark-item.svg");
        r.extraOptionLabel = QStringLiteral("Custom Remark");
        const QString remarkText = d->o.contact.remarks;
        // Shared by the dropdown's extra row and the remark box below. The sheet opens with the
        // remark as it was when this tile was built.
        const auto editRemark = [home, id, remarkText] {
            UpdateRemarkBottomSheet::show(remarkText, [home, id](const QString& text) {
                if (home)
                    core::lifetimeOf(home).start(home->updateRemark(id, text));
            });
        };
        r.onExtraOption = editRemark;
        r.onChanged = [home, id](const QString& value) {
            if (home)
                core::lifetimeOf(home).start(home->updateContactStatus(id, value, false));
        };
        auto* remark = new PriorityDropdown(r, this);
        remark->setObjectName(QStringLiteral("tileCallRemark"));
        row->addWidget(remark, 1);
        v->addLayout(row);
        if (!d->o.contact.remarks.isEmpty()) {
            v->addWidget(profile::label(QStringLiteral("Remark:"), 12, 600, tokens::kTextOnSurface));
            auto* box = new QPushButton(d->o.contact.remarks + QStringLiteral("  ✎"), this);
            box->setObjectName(QStringLiteral("tileRemark"));
            box->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:6px;"
                                              "padding:6px 8px;text-align:left;color:%2;}")
                                   .arg(tokens::css(tokens::kScreenGrey), tokens::css(tokens::kTextOnSurface)));
            connect(box, &QPushButton::clicked, this, editRemark);
            v->addWidget(box);
        }
        // Both parts of the shared state are watched, since the avatar depends on the mode as well
        // as on the selected ids.
        d->home->all.state.selectionMode.changes(d->lifetime, [this](bool) { d->syncSelection(); });
        d->home->all.state.selectedIds.changes(d->lifetime, [this](const auto&) { d->syncSelection(); });
    }

    d->longPress = new QTimer(this);
    d->longPress->setSingleShot(true);
    d->longPress->setInterval(kTileLongPressMs);
    // Fires only if the left button is still down after the interval, because a release stops the
    // timer. A host's onLongPress replaces the default, which turns selection mode on and then
    // toggles this contact.
    connect(d->longPress, &QTimer::timeout, this, [this] {
        if (d->o.isMaster)
            return;
        d->longPressed = true;
        if (d->o.onLongPress) {
            d->o.onLongPress();
            return;
        }
        if (d->home)
            d->home->all.state.selectionMode = true;
        d->toggle();
    });
}

ContactListTile::~ContactListTile() = default;

bool ContactListTile::isShownSelected() const
{
    return d->selected();
}

void ContactListTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor::fromRgba(tokens::kBorderGrey));
    // Reads the selection at each paint, so a change shows only after an update(), which
    // syncSelection requests.
    p.setBrush(d->selected() ? QColor::fromRgba(tokens::kSelectedListItem) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void ContactListTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        d->longPressed = false;
        if (!d->o.isMaster)
            d->longPress->start();
    }
    QWidget::mousePressEvent(event);
}

void ContactListTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before the checks below, so a release that ends in no action also cancels the
    // pending long press.
    d->longPress->stop();
    // A release outside the tile is no tap, which lets the user slide off to cancel.
    if (event->button() != Qt::LeftButton || d->longPressed || !rect().contains(event->position().toPoint()))
        return;
    // The host's onTap comes before everything else, even in selection mode. After it a master
    // tile opens its profile, and an ordinary one toggles in selection mode or else opens its
    // profile.
    if (d->o.onTap) {
        d->o.onTap();
        return;
    }
    if (d->o.isMaster) {
        openTileProfile(d->o.contact.id, true);
        return;
    }
    if (d->selectionMode()) {
        d->toggle();
        return;
    }
    openTileProfile(d->o.contact.id, false);
}
