#pragma once

// The one controller of the invitation pages, kept for the run: four lists
// of invitation rows (all, pending, completed, opened; pages of 20 added as
// they load, a first page empties its list at once, latest wins, a failed
// page keeps its number), one search typed for the visible list (sent 1 s
// after the last change), a filter over the rows already loaded with its
// value-less chips, and send, resend, delete and the export download. It
// shows nothing but the load and resend toasts; the other actions answer
// with their result and leave their reason in `errorMessage`.

#include "common_model/applied_filter.h"
#include "controller/list/bulk_action.h"
#include "controller/list/filter_form.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/invites/invitation.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>

#include <optional>

class QTimer;

class InvitesController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 1000;

    InvitesController();
    ~InvitesController() override;

    RecordList<InviteRow> allInvites;
    RecordList<InviteRow> pendingInvites;
    RecordList<InviteRow> completedInvites;
    RecordList<InviteRow> openedInvites;

    core::Rx<bool> isSending { false };
    core::Rx<bool> isDeleting { false };
    core::Rx<QString> errorMessage;
    // The status of the visible list: "" (all), "Pending", "Completed", "Opened".
    core::Rx<QString> currentStatus;

    // The list of a status: "pending", "completed", "opened" or "open" (any
    // case); anything else the all list.
    RecordList<InviteRow>& listFor(const QString& status);

    // The first page of the status's list, or its next page.
    QCoro::Task<> fetchInvites(bool loadMore = false, QString status = {});
    QCoro::Task<> refreshInvites(QString status = {});
    // The visible list reloads from page 1 a second after the last change.
    void onSearchChanged(const QString& text);
    static QString listUrl(int page, const QString& search, const QString& status);

    // ---- Sending
    // {"emails": [...]}, {"phone", "country_code"} or {"list_id", "list_type"};
    // true when the server took it; every send reloads the all list.
    QCoro::Task<bool> sendInvitations(json::Object body);
    static json::Object emailBody(const QStringList& emails);
    // The number's digits alone, the dial code after "+".
    static json::Object whatsappBody(const QString& number, const QString& dialCode);
    static json::Object listBody(qint64 listId, const QString& listType);
    // Resends one pending invitation and tells the outcome in a toast.
    QCoro::Task<bool> resendInvite(qint64 id);

    // ---- Deleting
    // The rows `ids` of the status's list (the chosen ones, or a row's own)
    // in one bulk call; the rows the server removed leave every list, the
    // ones it kept stay chosen when they were; when
    // any failed, `errorMessage` holds the tally (`bulk::outcomeText`).
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids, QString status = {});
    static const BulkTexts& deleteTexts();

    // ---- The filter over loaded rows
    TextEditingController filterEmailController;
    TextEditingController filterInvitedByController;
    core::Rx<QString> filterStatus; // one of statusOptions(), or ""
    core::Rx<QString> filterType; // one of typeOptions(), or ""
    core::Rx<std::optional<QDate>> filterInvitedFrom;
    core::Rx<std::optional<QDate>> filterInvitedTo;
    core::RxList<AppliedFilter> appliedFilters;
    // Bumped whenever the filter's result may have changed (Apply, a chip,
    // Clear All, a chosen status, type or date).
    core::Rx<int> filterRevision { 0 };

    static const QStringList& statusOptions();
    static const QStringList& typeOptions();
    bool hasActiveFilter() const;
    QList<InviteRow> applyInviteFilter(const QList<InviteRow>& rows) const;
    void calculateAppliedFilters();
    void clearInviteFilter();
    void removeAppliedFilter(const QString& key);
    // A type option against a row's type: "Email" and "WhatsApp" by name,
    // "Link" for every other type, the empty one included.
    static bool typeMatches(const QString& option, const QString& rowType);
    // The first and the last instant (local time) a date range keeps.
    static QDateTime rangeStart(const QDate& day);
    static QDateTime rangeEnd(const QDate& day);

    // ---- Links and the export
    // The signed-in user's own signup link.
    static QString ownSignupLink();
    static QString signupLinkFor(const QString& code);
    static QCoro::Task<Result<QByteArray>> downloadExport();

protected:
    void onInit() override;
    void onClose() override;

private:
    void configure(RecordList<InviteRow>& list, const QString& status);
    // The filter form's fields under their chips' keys.
    FilterForm filterForm();

    QTimer* m_searchTimer = nullptr;
};
