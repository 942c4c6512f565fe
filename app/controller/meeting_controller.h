#pragma once

// The one controller of the meeting pages: the paged meeting list with its
// search, filters and selection; the create and edit forms with their zone
// and the day's slot grid; event types, working hours and the booking link;
// the record the next meeting is attached to. Registered by whichever page
// needs it first, found by the others.
//
// Loads are latest wins: a new search supersedes a running first page, and
// only the newest slot request fills the grid. The list is `meetings`, a
// record list that adds pages of 20 as they load; a full page promises
// another, and a failed page ends the paging until the next first page.

#include "common_model/applied_filter.h"
#include "controller/list/filter_form.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/meeting/meeting_model.h"
#include "models/meeting/meeting_schedule.h"
#include "service/meeting_service.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class QTimer;

class MeetingController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kZoneDebounceMs = 300;

    MeetingController();
    ~MeetingController() override;

    // The list: the rows, total, paging, failure, search text and selection.
    RecordList<MeetingModel> meetings;
    // The last delete's failure.
    core::Rx<QString> errorMessage;
    TextEditingController searchController;

    // Filters (on the loaded meetings only).
    TextEditingController filterTitleController;
    TextEditingController filterOrganizerController;
    core::Rx<QString> filterStatus;
    core::Rx<std::optional<QDate>> filterFromDate;
    core::Rx<std::optional<QDate>> filterToDate;
    core::RxList<AppliedFilter> appliedFilters; // keys "title", "organizer", "status", "date"
    core::Rx<bool> isSearchVisible { false }; // the compact list's search field is shown

    core::Rx<bool> isSubmitting { false };
    core::Rx<MeetingModel> selectedMeeting;

    // The edit form.
    MeetingModel editingMeeting;
    TextEditingController internalNameController;
    TextEditingController organizerNameController;
    TextEditingController eventTitleController;
    TextEditingController schedulingTitleController;
    core::Rx<bool> cancelReschedule { false };
    core::Rx<bool> isUpdating { false };
    core::Rx<qint64> editingMeetingId { 0 };

    // The create form (the description and attendees serve both).
    core::Rx<std::optional<QDate>> selectedDate;
    core::Rx<std::optional<QString>> selectedSlot;
    core::Rx<std::optional<QDateTime>> selectedSlotStart; // the chosen slot's instants
    core::Rx<std::optional<QDateTime>> selectedSlotEnd;
    core::Rx<QString> selectedDuration { QStringLiteral("30m") };
    core::Rx<QString> selectedTimeZoneId;
    core::Rx<QString> timeZoneLabel;
    core::Rx<QString> timeZoneName;
    core::Rx<bool> hasFreeSlots { true };
    TextEditingController titleController;
    TextEditingController attendeeEmailController;
    core::RxList<QString> attendees;
    TextEditingController descriptionController;
    core::Rx<bool> isSlotsLoading { false };
    core::RxList<meeting_schedule::Slot> timeSlots;
    core::Rx<QString> modelId;
    core::Rx<QString> modelName;
    core::Rx<QString> loginUserEmail { QStringLiteral("user@example.com") };
    // The compact creation screen's tab ("Schedule Via Link" 0, "Create Manually" 1):
    // held here, so it exists before that screen is built.
    core::Rx<int> currentTabIndex { 0 };

    // Event types and working hours.
    core::RxList<MeetingTypeModel> eventTypes;
    core::RxList<AvailabilityModel> availabilityList;
    core::Rx<bool> isEventTypesLoading { false };
    // Why the last event-type load failed (empty after one that worked): the
    // list keeps what it held and offers a retry, never "No Event".
    core::Rx<QString> eventTypesError;
    core::Rx<bool> isAvailabilityLoading { false };
    core::Rx<QString> eventName;
    core::Rx<QString> eventDescription;
    core::Rx<int> eventDuration { 30 };
    core::Rx<QString> eventColor;
    core::Rx<int> eventMaxDays { 60 };
    core::Rx<int> eventMinNotice { 4 };
    core::Rx<QString> eventErrorMessage;
    core::Rx<bool> isEventSaving { false };
    static const QList<int>& durationOptions();
    static const QStringList& eventColors();

    // List. A first page with `overrideSearch` makes that the list's search.
    QCoro::Task<> fetchMeetings(bool loadMore = false, std::optional<QString> overrideSearch = std::nullopt);
    QCoro::Task<> refreshMeetings();
    void onSearchChanged(const QString& text);
    void clearSearch();
    // Hides the compact list's search field (its back action calls it after `clearSearch`).
    void toggleSearch();
    QList<MeetingModel> filteredMeetings() const;
    void applyMeetingFilter();
    void calculateAppliedFilters();
    void clearMeetingFilter();
    void removeAppliedFilter(const QString& key);
    // A tick keeps the compact list's selection mode on while it is.
    void toggleMeetingSelection(qint64 id);
    void clearSelection();
    void toggleSelectionMode();
    // One request for every chosen meeting; the rows go only when the
    // server removed them all. A refusal is `errorMessage`.
    QCoro::Task<bool> deleteRows(QList<qint64> ids);
    void getLoginUserEmail();

    // Form.
    void initTimeZone();
    // The zone id stored with the label by the picker that wrote it.
    QString storedZoneId() const;
    QString zoneToSend() const;
    QCoro::Task<> fetchAvailableTimeSlots(QDate day);
    // Chooses a slot of the grid (its label and its instants).
    void selectSlot(const meeting_schedule::Slot& slot);
    void clearSlot();
    meeting_schedule::MeetingForm currentForm() const;
    meeting_schedule::BodyResult generateMeetingBody() const;
    // True when created (the list is reloaded and the form reset).
    QCoro::Task<bool> saveMeeting();
    void resetForm();
    meeting_schedule::BodyResult generateUpdateMeetingBody() const;
    QCoro::Task<bool> saveUpdateMeeting();
    void clearMeetingEditFields();
    void meetingArguments();
    void loadSlotsFromMeetingOnly(const MeetingModel& meeting);
    // Adds the typed attendee after the rule and the duplicate check (with
    // their toasts); true when added.
    bool addEmail();
    void removeEmail(const QString& email);
    static bool isValidEmail(const QString& text);
    // Attaches the next meeting to a record ("" and "" for none).
    void setRecord(const QString& name, const QString& id);

    // Event types.
    QCoro::Task<QList<MeetingTypeModel>> getEventType();
    json::Object eventBody() const;
    QCoro::Task<bool> saveEvent();
    QCoro::Task<bool> updateEvent(qint64 id);
    QCoro::Task<> deleteEventMeeting(qint64 id);
    void loadEventForEdit(const MeetingTypeModel& type);
    void clearEvent();
    QString defaultInviteUrl() const;
    // The event type's public booking link; empty while the invitation code
    // it is made of is not known yet.
    QString bookingLinkFor(const MeetingTypeModel& type) const;
    void copyMeetingLink(const QString& link);
    // Copies the booking link of `type`, built now; while the user's
    // invitation code is not known yet the link would have an empty segment,
    // so nothing is copied and the user is told. True when copied.
    bool copyBookingLink(const MeetingTypeModel& type);

    // Working hours.
    QCoro::Task<> getAvailiablity();
    QCoro::Task<bool> toggleAvailability(int index, bool value);
    // A picked time ("HH:mm") for a row's start or end, then saved.
    QCoro::Task<bool> setStartTime(int index, const QString& time);
    QCoro::Task<bool> setEndTime(int index, const QString& time);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The filter form's fields under their chips' keys.
    FilterForm filterForm();
    QCoro::Task<bool> saveAvailability(int index, AvailabilityModel before);
    void reloadSlotsForFormChange();

    MeetingService m_service;
    quint64 m_slotSerial = 0;
    bool m_prefilling = false;
    QTimer* m_searchDebounce = nullptr;
    QTimer* m_zoneDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
