/*
 * Draws the compact meeting list and turns its gestures into calls on the shared
 * MeetingController. The controller holds the rows, the selection, the search text and the errors,
 * while the page keeps only widgets and the key of the rows it last drew. A tap, a search or a
 * finished load changes that state, the subscriptions queue a redraw, and sync() then works out
 * every visibility from the state alone. The calendar status comes from a second controller and
 * decides whether searching and adding are offered. Longer actions are coroutines started on a
 * lifetime, and they look at their pointers again after each wait because the page or controller
 * may be gone by then.
 */
#include "pages/meetings/compact/meeting_screen.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "controller/integration_controller.h"
#include "controller/meeting_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/refresh_controller.h"
#include "core/service_locator.h"
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/members/compact_member_screen.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kMeetListBlue = tokens::kBrandBlue;
constexpr tokens::Colour kMeetListGrey = tokens::kSecondaryGrey;
constexpr int kMeetLongPressMs = 500;

// Only the icon gets the parent. The row itself is returned without one, so the caller has to add
// it to a layout that will own it.
QHBoxLayout* meetListIconRow(const QString& icon, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new MaterialIcon(icon, 14, QColor::fromRgba(kMeetListGrey), parent));
    return row;
}

// Makes a one-line label that never widens the card. With the Ignored policy and a minimum width
// of 0, the layout disregards the text's own width, so a long title or slot can't push its
// neighbours out.
QLabel* meetListText(const QString& text, int px, int weight, tokens::Colour color, const char* name, QWidget* parent)
{
    QLabel* l = profile::label(text, px, weight, color, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(0);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

} // namespace

// ---- the card ------------------------------------------------------------------------

CommonMeetingsTile::Data CommonMeetingsTile::dataFor(const MeetingModel& m, bool selectionMode, bool selected)
{
    // Copies what the card shows out of the model, so a tile keeps no reference to the
    // controller's rows and stays valid when they are replaced.
    Data d;
    d.title = m.internalName;
    d.organizer = m.organizerName;
    d.date = m.date;
    d.slot = m.slot;
    d.guestCount = QString::number(m.guests.size());
    d.avatarName = m.internalName;
    d.selectionMode = selectionMode;
    d.selected = selected;
    d.byLink = m.scheduleByLink;
    // With gmt "GMT+01:00" and timezone "Europe/Paris" the card reads "GMT+01:00 (Europe/Paris)".
    d.zoneText = m.gmt + QStringLiteral(" (") + m.timezone + u')';
    return d;
}

// Builds the fixed content once and never updates it: the list makes a new tile when something it
// draws has changed. Background, border and avatar are not widgets but are drawn in paintEvent, so
// the layout has to leave room for them.
CommonMeetingsTile::CommonMeetingsTile(Data data, QWidget* parent)
    : LongPressTile(kMeetLongPressMs, parent)
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("meetingTile"));

    auto* v = box::column(this, QMargins(12, 12, 12, 8), 8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addSpacing(40); // the avatar is painted here
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    QLabel* title = meetListText(m_data.title, 16, 500, tokens::kTextOnSurface, "meetingTileTitle", this);
    // The label ignores its text's width, so the layout won't shorten the title. It is cut here to
    // a fixed 230 pixels, measured with the label's own font, which is why the label has to exist
    // first.
    title->setText(shown_text::elided(title->fontMetrics(), m_data.title, Qt::ElideRight, 230));
    titleRow->addWidget(title, 1);
    titleRow->addWidget(new MaterialIcon(QStringLiteral("chevron_right"), 20, QColor::fromRgba(kMeetListGrey), this));
    names->addLayout(titleRow);
    QLabel* by = meetListText(QStringLiteral("By ") + m_data.organizer, 12, 500, kMeetListGrey, "meetingTileBy", this);
    by->setText(shown_text::elided(by->fontMetrics(), by->text(), Qt::ElideRight, 250));
    names->addWidget(by);
    top->addLayout(names, 1);
    v->addLayout(top);

    QHBoxLayout* dateRow = meetListIconRow(QStringLiteral("calendar_today"), this);
    QLabel* date
        = meetListText(formatDateDdMmmYyyy(m_data.date), 12, 500, tokens::kTextStandard, "meetingTileDate", this);
    date->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); // the day keeps its width
    dateRow->addWidget(date);
    dateRow->addWidget(profile::label(QStringLiteral("\u2022"), 12, 500, kMeetListGrey, this));
    QLabel* zone = meetListText(m_data.zoneText, 12, 500, tokens::kTextStandard, "meetingTileZone", this);
    profile::elide(zone); // a long zone name ends in "…"
    dateRow->addWidget(zone, 1);
    v->addLayout(dateRow);

    QHBoxLayout* timeRow = meetListIconRow(QStringLiteral("access_time"), this);
    timeRow->addWidget(meetListText(m_data.slot, 12, 500, tokens::kTextStandard, "meetingTileSlot", this), 1);
    timeRow->addWidget(profile::label(QStringLiteral("\u2022"), 12, 500, kMeetListGrey, this));
    QWidget* pill = m_data.byLink
        ? profile::statusChip(QStringLiteral("Link"), kMeetListBlue, QStringLiteral("link"))
        : profile::statusChip(QStringLiteral("Manual"), tokens::kNeutralStatus, QStringLiteral("person"));
    pill->setObjectName(QStringLiteral("meetingTileKind"));
    pill->setParent(this);
    timeRow->addWidget(pill);
    timeRow->addStretch(0);
    v->addLayout(timeRow);
    v->addWidget(profile::rule(tokens::kBorderGrey));

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(new MaterialIcon(QStringLiteral("group"), 16, QColor::fromRgba(kMeetListGrey), this));
    QLabel* guests = meetListText(
        m_data.guestCount + QStringLiteral(" Guests"), 12, 600, tokens::kTextOnSurface, "meetingTileGuests", this);
    bottom->addWidget(guests, 1);
    // The left padding of 22 leaves room for the icon placed by hand below: it starts at x = 2 and
    // is 16 wide, so it ends at 18, with 4 pixels left before the text.
    auto* edit = styledButton(QStringLiteral("Edit"), QStringLiteral("meetingTileEdit"),
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                       " font-size: 13px; font-weight: 600; padding: 2px 4px 2px 22px; }")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    edit->setFlat(true);
    auto* editIcon = new MaterialIcon(QStringLiteral("edit"), 16, QColor::fromRgba(kMeetListBlue), edit);
    // Lets a click on the icon reach the button. The loop at the end skips the button's children,
    // so this has to be set here.
    editIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    editIcon->move(2, 4);
    connect(edit, &QPushButton::clicked, this, &CommonMeetingsTile::editRequested);
    m_edit = edit;
    bottom->addWidget(edit);
    v->addLayout(bottom);

    // Makes all children but the Edit button and its contents transparent to the mouse, so that
    // presses on text or icons land on the tile, where taps and long presses are detected. It has
    // to run last, because a child added after it is not covered.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != edit && !edit->isAncestorOf(w))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

CommonMeetingsTile::~CommonMeetingsTile() = default;

void CommonMeetingsTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, which keeps the border sharp and
    // inside the widget. A 300-pixel-wide card gets a box from 0.5 to 299.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor::fromRgba(m_data.selected ? kMeetListBlue : tokens::kBorderGrey), 1));
    p.setBrush(m_data.selected ? QColor::fromRgba(tokens::kSelectedRow) : QColor(Qt::white));
    p.drawRoundedRect(box, 8, 8);
    // Has to match the constructor: the layout margin of 12 gives the corner and the spacing of 40
    // gives the width. If one changes without the other, the names run into the circle or drift
    // away from it.
    const QRectF avatar(12, 12, 40, 40);
    // In selection mode every card shows a check, and only the colours tell the state: white on
    // blue when selected, blue on the pale tile colour when not. The inset of 9 on each side
    // leaves 40 - 18 = 22 pixels for the check.
    if (m_data.selectionMode) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_data.selected ? QColor::fromRgba(kMeetListBlue) : QColor::fromRgba(tokens::kIconTileBlue));
        p.drawEllipse(avatar);
        icons::paint(p, avatar.adjusted(9, 9, -9, -9), QStringLiteral("check"),
            m_data.selected ? QColor(Qt::white) : QColor::fromRgba(kMeetListBlue));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(tokens::kIconTileBlue));
        p.drawEllipse(avatar);
        // Trimming comes first so that a leading space can't become the initial: "  weekly sync"
        // gives "W". An empty name gives no letter and leaves the plain circle.
        const QString initial = m_data.avatarName.trimmed().left(1).toUpper();
        QFont f = font();
        f.setPixelSize(16);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(QColor::fromRgba(kMeetListBlue));
        p.drawText(avatar, Qt::AlignCenter, initial);
    }
}

// ---- the screen ----------------------------------------------------------------------

struct MeetingScreen::Private : compact_screen::ListScreenParts {
    MeetingScreen* q = nullptr;
    // Guarded pointers: they turn null when the controller is destroyed, so each handler tests
    // them before use.
    QPointer<MeetingController> c;
    QPointer<IntegrationController> integration;
    RefreshController* refresh = nullptr;
    QWidget* connectCard = nullptr;
    compact_list::FailureLine statusFailure; // the calendar status that could not be checked
    EmptyStateWidget* notFound = nullptr;
    EmptyStateWidget* create = nullptr;
    // Ties the page's tasks and subscriptions to the page. As the last member it is destroyed
    // first, while the members those callbacks use still exist.
    core::Lifetime lifetime;

    // True only when a status is present and says connected. With no status both this and
    // knownDisconnected() are false, and sync() shows that third case as a failed check instead of
    // the connect card.
    bool connected() const
    {
        if (!integration)
            return false;
        const auto& status = integration->gmailStatus.peek();
        return status && status->connected;
    }
    // Known to be disconnected: a status that could not be loaded (no
    // answer, an unreadable one) is not offered as one to connect.
    bool knownDisconnected() const
    {
        if (!integration)
            return false;
        const auto& status = integration->gmailStatus.peek();
        return status && !status->connected;
    }

    // Change handlers come through here instead of calling sync() themselves. The only direct call
    // is the first one, at the end of the constructor.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    // Asks, deletes and reports. Nothing happens when the selection is empty, when the question is
    // dismissed or declined, or when the controller goes away while it is open.
    QCoro::Task<> deleteSelected()
    {
        // After the first wait the coroutine works only through this local pointer and reads no
        // member of the page, so it doesn't depend on the page still being open.
        QPointer<MeetingController> ctrl = c;
        if (!ctrl || ctrl->meetings.state.selectedIds.peek().isEmpty())
            co_return;
        DtConfirmDialog::Options question;
        question.title = QStringLiteral("Delete Meetings");
        question.message = deleteQuestion(ctrl->meetings.state.selectedIds.peek().size());
        question.confirmLabel = QStringLiteral("Delete");
        question.look = DtConfirmDialog::Look::Alert;
        auto* dialog = new DtConfirmDialog(question);
        dialog->setObjectName(QStringLiteral("deleteMeetingsDialog"));
        // The count follows the selection while the question is open.
        QPointer<DtConfirmDialog> shown(dialog);
        // The subscription is bound to the dialog's lifetime, not the page's, so it doesn't go on
        // after the question has closed.
        ctrl->meetings.state.selectedIds.changes(core::lifetimeOf(dialog), [shown](const QList<qint64>& ids) {
            if (shown)
                shown->setMessage(deleteQuestion(ids.size()));
        });
        DtOverlayRoute* route = DtConfirmDialog::open(dialog);
        if (!route)
            co_return;
        const std::optional<QVariant> answer = co_await route->result();
        // Three cases end here without deleting: no answer at all, an answer of false, and a
        // controller destroyed during the wait.
        if (!answer || !answer->toBool() || !ctrl)
            co_return;
        // The ids are read again after the answer, so what gets deleted is the selection as it
        // stands at that moment, matching the count the dialog has kept up to date.
        const bool deleted = co_await ctrl->deleteRows(ctrl->meetings.state.selectedIds.peek());
        if (!ctrl)
            co_return;
        if (deleted)
            customSnackBar(QStringLiteral("Meetings deleted successfully"), ToastType::success);
        else
            customSnackBar(ctrl->errorMessage.peek().isEmpty() ? QStringLiteral("Failed to delete meeting")
                                                               : ctrl->errorMessage.peek(),
                ToastType::failed);
    }

    // Static because it needs nothing from the page. The sheet's result is not read: the connect
    // card goes away when the integration controller's status changes and sync() runs.
    static QCoro::Task<> connectCalendar()
    {
        co_await CustomBottomSheet::showCustom(new GoogleCalendarConnectSheet, GoogleCalendarConnectSheet::kSheetTitle,
            GoogleCalendarConnectSheet::kHeightFactor);
    }

    // The platform back: in selection mode it only ends the selection.
    void back()
    {
        if (c && c->meetings.state.selectionMode.peek())
            c->clearSelection();
        else
            core::Navigator::instance().back();
    }

    // The form is reset first and only then given today's date, and the slots for that day are
    // requested before the page opens. The request runs on the controller's lifetime, so it isn't
    // tied to this screen.
    void addMeeting()
    {
        if (!c)
            return;
        c->resetForm();
        const QDate today = app_clock::today();
        c->selectedDate = today;
        c->lifetime().start(c->fetchAvailableTimeSlots(today));
        core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
    }

    // Reports completion whenever the refresh controller still exists, even if the meeting
    // controller is gone, so the pull gesture gets its end. A failed load is not passed on here:
    // sync() shows it from the state's error.
    QCoro::Task<> onRefresh()
    {
        // Both pointers are copied before the wait, so the lines after it don't have to reach
        // through the page.
        QPointer<MeetingController> ctrl = c;
        QPointer<RefreshController> r = refresh;
        if (ctrl)
            co_await ctrl->refreshMeetings();
        if (r)
            r->refreshCompleted(true);
    }

    // Loads further rows when the end of the list is pulled, then tells the footer how it ended.
    // With hasMore false it reports that there is no more data; otherwise, and also when the
    // controller is gone, it reports a normal finish.
    QCoro::Task<> onLoading()
    {
        QPointer<MeetingController> ctrl = c;
        QPointer<RefreshController> r = refresh;
        if (ctrl)
            co_await ctrl->fetchMeetings(true);
        if (!r)
            co_return;
        if (ctrl && !ctrl->meetings.state.hasMore.peek())
            r->loadNoData();
        else
            r->loadComplete();
    }

    // The selection is set before navigating because the detail page shows the controller's
    // selected meeting. The id goes along as a route argument too.
    void openMeeting(const MeetingModel& m)
    {
        if (!c)
            return;
        c->selectedMeeting = m;
        core::Navigator::instance().to(
            QStringLiteral("/meeting-detail"), QVariantMap { { QStringLiteral("meeting"), m.id } });
    }

    // No id is passed to this route, so setting selectedMeeting first is the only way this call
    // says which meeting to edit.
    void editMeeting(const MeetingModel& m)
    {
        if (!c)
            return;
        c->selectedMeeting = m;
        core::Navigator::instance().to(QStringLiteral("/edit-meeting"));
    }

    // Redraws the cards only when their key has changed, so a sync() caused by something else,
    // such as the loading flag, keeps the existing tiles. It uses c without a test: the caller has
    // to make sure it is set, as sync() does.
    void rebuildRows(bool selecting)
    {
        const QList<MeetingModel>& list = c->meetings.state.rows.peek();
        const QList<qint64>& chosen = c->meetings.state.selectedIds.peek();
        // The key starts with the mode and then adds, for each row in order, its id, a selection
        // mark and a hash of its main texts. In selection mode with rows 7 and 9 and only 9
        // chosen, it is "s,7 " and a hash, then ",9*" and a hash. Choosing 7 turns its space into
        // a star, so the cards are rebuilt.
        QString key = selecting ? QStringLiteral("s") : QStringLiteral("n");
        for (const MeetingModel& m : list)
            key += u',' + QString::number(m.id) + (chosen.contains(m.id) ? u'*' : u' ')
                + QString::number(qHash(m.internalName + m.slot + m.date + m.organizerName));
        if (key == drawnKey)
            return;
        drawnKey = key;
        compact_record::clear(rowsLayout);
        for (const MeetingModel& m : list) {
            auto* tile = new CommonMeetingsTile(CommonMeetingsTile::dataFor(m, selecting, chosen.contains(m.id)), rows);
            tile->setProperty("meetingId", m.id);
            const qint64 id = m.id;
            // Captures a copy of the meeting, because the list reference is only good during this
            // call. The mode is read when the tap comes, so the same tile either toggles its
            // selection or opens the meeting.
            QObject::connect(tile, &CommonMeetingsTile::tapped, q, [this, m] {
                if (!c)
                    return;
                if (c->meetings.state.selectionMode.peek())
                    c->toggleMeetingSelection(m.id);
                else
                    openMeeting(m);
            });
            // Selection mode is switched on before the id is added. The test on the chosen ids
            // matters because toggling a meeting that is already chosen would remove it.
            QObject::connect(tile, &CommonMeetingsTile::longPressed, q, [this, id] {
                if (!c)
                    return;
                if (!c->meetings.state.selectionMode.peek())
                    c->toggleSelectionMode();
                // A long press only adds.
                if (!c->meetings.state.selectedIds.peek().contains(id))
                    c->toggleMeetingSelection(id);
            });
            QObject::connect(tile, &CommonMeetingsTile::editRequested, q, [this, m] { editMeeting(m); });
            rowsLayout->addWidget(tile);
        }
    }

    // Derives the whole page from the current state, in any order of events, and can be repeated
    // freely. Every widget it touches must exist already, which is why the constructor calls it
    // last.
    void sync()
    {
        if (!c)
            return;
        const bool selecting = c->meetings.state.selectionMode.peek();
        const bool loading = c->meetings.state.isLoading.peek();
        const bool linked = connected();
        const qsizetype loaded = c->meetings.state.rows.peek().size();
        const qsizetype chosen = c->meetings.state.selectedIds.peek().size();
        selectMode->setVisible(linked && loaded > 0);
        band->setVisible(selecting);
        band->setCount(chosen);
        search->setVisible(!selecting && linked);
        // Needs a status that was loaded and says disconnected, so the card doesn't show during a
        // list load or while the status is unknown.
        connectCard->setVisible(!selecting && knownDisconnected() && !loading);
        // Not known (no answer, an unreadable one): why, with a Retry of the check.
        const bool statusUnknown = integration && !integration->gmailStatus.peek();
        // An empty text stands for nothing to report: it is passed when the status is known and
        // also in selection mode. The second argument says that a load or a status check is under
        // way.
        statusFailure.show(statusUnknown && !selecting ? integration->gmailError.peek() : QString(),
            loading || (integration && integration->isLoading.peek()));
        count->setVisible(!selecting && !loading && loaded > 0);
        count->countLine()->rebuild();
        // The list area, first case that holds.
        const bool showShimmer = loading && loaded == 0;
        // The shimmer is only for loading with no rows. A reload over existing rows keeps them on
        // screen, so a refresh doesn't blank the list.
        const bool showRows = !showShimmer && loaded > 0;
        const bool searched = !c->searchController.text().isEmpty();
        shimmer->setVisible(showShimmer);
        rows->setVisible(showRows);
        // A failed load says why with a Retry, never as no meetings.
        const QString error = c->meetings.state.error.peek();
        failure.show(error, loading);
        // An error left in the state while a new load runs doesn't count as a failure yet.
        const bool failed = !loading && !error.isEmpty();
        // The two empty pages exclude each other by the search text. With the calendar linked, no
        // rows, no load running and no error, a search for "abc" shows the not-found picture, and
        // an empty search shows the offer to create a meeting.
        notFound->setVisible(!showShimmer && !showRows && !failed && linked && searched);
        create->setVisible(!showShimmer && !showRows && !failed && linked && !searched);
        rebuildRows(selecting);
        smart->setEnablePullUp(c->meetings.state.hasMore.peek());
        add->setVisible(!loading && !selecting && linked);
        // The button lies over the scrolling list as a sibling, so it is put on top again after
        // each change.
        add->raise();
    }
};

// Builds the widgets from top to bottom, then subscribes, then draws once. The controller must not
// be null: its search field and state are used directly here, while the later handlers test the
// guarded pointer.
MeetingScreen::MeetingScreen(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    QVBoxLayout* outer = compact_meeting::screenOuter(this, QStringLiteral("meetingScreen"));
    // The page must be able to take the keyboard focus, or keyPressEvent would not see Escape or
    // the Back key.
    setFocusPolicy(Qt::StrongFocus);
    d->q = this;
    d->c = controller;
    d->refresh = new RefreshController(this);
    auto& locator = core::ServiceLocator::instance();
    // Uses the registered integration controller if there is one. Otherwise it creates one and
    // hands it to the locator, which takes ownership, so the page holds only a guarded pointer and
    // later users find the same object.
    d->integration = locator.isRegistered<IntegrationController>()
        ? locator.find<IntegrationController>()
        : locator.put(std::make_unique<IntegrationController>());

    d->selectMode = compact_member::barIconButton(QStringLiteral("checklist"), QStringLiteral("meetingSelectMode"));
    connect(d->selectMode, &QToolButton::clicked, this, [this] {
        if (d->c)
            d->c->toggleSelectionMode();
    });
    // Unlike Private::back(), this callback leaves the page even in selection mode. It clears the
    // search first because the search text lives in the controller, not in the page.
    outer->addWidget(compact_meeting::screenBar(
        QStringLiteral("Meetings"), d->selectMode,
        [this] {
            if (d->c) {
                d->c->clearSearch();
                d->c->toggleSearch();
            }
            core::Navigator::instance().back();
        },
        QStringLiteral("meetingsBar"), this));

    // Filled in by listScroll(), which takes it by reference. All the sections below are added to
    // it, and that order is their order on screen.
    QVBoxLayout* v = nullptr;
    QScrollArea* scroll
        = compact_screen::listScroll(QStringLiteral("meetingListScroll"), QStringLiteral("meetingListColumn"), v);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QWidget* column = scroll->widget();
    column->setAutoFillBackground(false);

    // The selection band.
    d->band = compact_screen::selectionBand(QStringLiteral("meeting"), column);
    connect(d->band->cancelButton, &QPushButton::clicked, this, [this] {
        if (d->c)
            d->c->clearSelection();
    });
    connect(d->band->deleteButton, &QPushButton::clicked, this, [this] { d->lifetime.start(d->deleteSelected()); });
    v->addWidget(d->band);

    // The search row (its filter button has no action here, so it is not shown).
    InlineSearchBar::Options so;
    so.controller = &controller->searchController;
    // The redraw is queued by hand because sync() chooses between the two empty pages by the
    // search text, and the text is not among the values subscribed to below.
    so.onChanged = [this](const QString& text) {
        if (d->c)
            d->c->onSearchChanged(text);
        d->queue();
    };
    d->search = new InlineSearchBar(so, column);
    d->search->setObjectName(QStringLiteral("meetingSearch"));
    d->search->setContentsMargins(16, 12, 16, 4);
    v->addWidget(d->search);

    // The connect card.
    d->connectCard = styledBox(QStringLiteral("calendarConnectCard"),
        QStringLiteral("#calendarConnectCard { background: white; border: 1px solid %1; border-radius: 8px; }")
            .arg(tokens::css(tokens::kBorderGrey)),
        column);
    auto* cv = box::column(d->connectCard, QMargins(16, 16, 16, 16), 8);
    QLabel* cardTitle = profile::label(
        QStringLiteral("Your Calender is not connected"), 15, 600, tokens::kTextOnSurface, d->connectCard);
    cardTitle->setAlignment(Qt::AlignCenter);
    cv->addWidget(cardTitle);
    QLabel* cardLine = profile::label(QStringLiteral("Please connect your calendar to activate your scheduling pages."),
        13, 400, kMeetListGrey, d->connectCard);
    cardLine->setAlignment(Qt::AlignCenter);
    cardLine->setWordWrap(true);
    cv->addWidget(cardLine);
    auto* connectButton = styledButton(QStringLiteral("Connect calender"), QStringLiteral("connectCalendarButton"),
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 6px; font-size: 14px; padding: 6px 16px; }")
            .arg(tokens::css(tokens::kBrandBlue)),
        d->connectCard);
    connectButton->setMinimumWidth(144);
    // The product is 2172 / 100 = 21 in whole numbers, so the lower bound applies and the height
    // is 22.
    connectButton->setMinimumHeight(std::max(22, 724 * 3 / 100));
    connect(connectButton, &QPushButton::clicked, this, [this] { d->lifetime.start(Private::connectCalendar()); });
    cv->addWidget(connectButton, 0, Qt::AlignHCenter);
    auto* cardHost = new QWidget(column);
    auto* ch = box::column(cardHost, QMargins(16, 12, 16, 4));
    ch->addWidget(d->connectCard);
    v->addWidget(cardHost);
    d->connectCard = cardHost; // shown and hidden with its margins
    // The retry runs on the integration controller's lifetime rather than the page's. Its result
    // comes back through the subscriptions to the status, its error and the loading flag.
    d->statusFailure = compact_list::FailureLine::make(column, [i = d->integration] {
        if (i)
            i->lifetime().start(i->fetchStatus());
    });
    d->statusFailure.box->setObjectName(QStringLiteral("calendarStatusFailure"));
    v->addWidget(d->statusFailure.box);

    QPointer<MeetingController> c(controller);
    // The callback is read each time sync() rebuilds the count line. It gives the controller's
    // total, not the number of rows loaded so far, and an empty text once the controller is gone.
    d->count
        = compact_screen::listCount([c] { return c ? QString::number(c->meetings.state.total.peek()) : QString(); },
            QStringLiteral("Meetings"), QStringLiteral("meetingCount"), column);
    v->addWidget(d->count);

    d->shimmer = compact_screen::listShimmer(QStringLiteral("meetingListShimmer"), column);
    v->addWidget(d->shimmer);
    // Retry starts the list load without the true argument that onLoading() passes when it asks
    // for further rows.
    d->failure = compact_list::FailureLine::make(column, [c = QPointer<MeetingController>(controller)] {
        if (c)
            c->lifetime().start(c->fetchMeetings());
    });
    v->addWidget(d->failure.box);
    d->notFound = compact_screen::pictureEmpty(QStringLiteral("No meetings found"),
        QStringLiteral(":/assets/svg/meeting.svg"), QStringLiteral("meetingsNotFound"), 420, column);
    v->addWidget(d->notFound);
    EmptyStateWidget::Options cr;
    cr.imagePath = QStringLiteral(":/assets/svg/meeting.svg");
    cr.description = QStringLiteral("Allow Our Application for meeting creation and scheduling. Coordinate "
                                    "effortlessly, set agendas, and invite attendees for seamless collaboration.");
    cr.buttonText = QStringLiteral("Create");
    cr.isPrimaryBtnShow = true;
    cr.isSecondaryBtnShow = false;
    cr.onButtonPressed = [] { core::Navigator::instance().to(QStringLiteral("/add-new-meeting")); };
    d->create = new EmptyStateWidget(QStringLiteral("Create Meeting"), cr, column);
    d->create->setObjectName(QStringLiteral("createMeetingEmpty"));
    d->create->setMinimumHeight(460);
    v->addWidget(d->create);
    d->rows = new QWidget(column);
    d->rows->setObjectName(QStringLiteral("meetingRows"));
    d->rowsLayout = box::column(d->rows, QMargins(16, 8, 16, 8), 10);
    v->addWidget(d->rows);
    // Takes up the spare height, so that a short list stays at the top of the column.
    v->addStretch(1);

    // hasMore sets only the starting value for pulling up; sync() keeps it current afterwards.
    // Both gestures start coroutines on the page's lifetime.
    d->smart = new AppSmartRefresh(
        scroll, d->refresh, controller->meetings.state.hasMore.peek(), [this] { d->lifetime.start(d->onRefresh()); },
        [this] { d->lifetime.start(d->onLoading()); }, new AppListFooter, this);
    d->smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    outer->addWidget(d->smart, 1);

    // A child of the page and in no layout, so resizeEvent has to place it.
    d->add = compact_member::addFab(this, QStringLiteral("meetingAddFab"));
    connect(d->add, &QToolButton::clicked, this, [this] { d->addMeeting(); });

    // Takes any argument type because the values watched below have different types. The new value
    // is ignored, as sync() reads everything afresh.
    const auto onChange = [this](const auto&) { d->queue(); };
    compact_screen::redrawOnChanges(controller->meetings.state, d->lifetime, [this] { d->queue(); });
    if (d->integration) {
        core::onAnyChange(
            d->lifetime, onChange, d->integration->gmailStatus, d->integration->gmailError, d->integration->isLoading);
    }
    // The first drawing is done directly, since the subscriptions only report later changes.
    d->sync();
}

// Defined here, where Private is complete: the unique_ptr needs the full type to delete it.
MeetingScreen::~MeetingScreen() = default;

QString MeetingScreen::deleteQuestion(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count) + QStringLiteral(" meeting(s)?");
}

QAbstractButton* MeetingScreen::selectModeButton() const
{
    return d->selectMode;
}

QAbstractButton* MeetingScreen::deleteButton() const
{
    return d->band->deleteButton;
}

QAbstractButton* MeetingScreen::addButton() const
{
    return d->add;
}

void MeetingScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}

void MeetingScreen::resizeEvent(QResizeEvent*)
{
    // No layout moves the floating button, so it has to be placed again whenever the page changes
    // size.
    compact_member::placeFab(this, d->add);
}

void MeetingScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_Back)
        return QWidget::keyPressEvent(event);
    // Accepting the event keeps it from travelling on to a parent widget, so one key press makes
    // one step back.
    event->accept();
    d->back();
}

// Acts on release and only for the mouse's back button; other buttons keep the default handling.
void MeetingScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::BackButton)
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    d->back();
}
