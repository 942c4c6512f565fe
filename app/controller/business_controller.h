#pragma once

// The one controller of the business records: the paged list (a record
// list holding the rows, paging and selection) with its search and filters;
// the form shared by the add pages; create, update and the bulk delete;
// adding records to a saved list; the spreadsheet of one page; and the
// profile of one record (/business-profile and the desktop profile). It
// shows nothing: each action answers with its result and leaves its reason
// in `errorMessage` (the profile in `profileError`).
//
// A password is never held here: the page that shows the field hands it to
// `saveBusiness` and clears its own field.

#include "controller/list/member_records_controller.h"
#include "core/text_editing_controller.h"
#include "models/associated/associated_records.h"
#include "service/service_result.h"

class BusinessController : public MemberRecordsController<Business, BusinessModel> {
    Q_OBJECT
public:
    BusinessController();
    ~BusinessController() override;

    // Business records are for master administrators only.
    static bool roleAllowed();

    // ---- The list (`list`)
    // Every page carries the filters last applied and the search typed.
    core::RxList<Business>& businesses = list.state.rows;
    core::Rx<qint64>& totalCount = list.state.total; // the server's `totalData`

    QCoro::Task<> fetchBusiness(bool loadMore = false) { return fetchRecords(loadMore); }
    QCoro::Task<> refreshBusiness() { return fetchRecords(false); }
    // The address of page `page` with the applied filters and the search.
    QString listUrl(int page, const QString& search) const;
    // One page of the records, newest first, for the pickers (which keep it
    // to themselves: `businesses` is the workspace's list); or why the page
    // failed.
    QCoro::Task<Result<QList<Business>>> fetchBusinessPage(int page, QString search);

    // ---- Filters (the drawer and sheet edit these; `applyFilter` sends them)
    TextEditingController businessNameFilterController;
    TextEditingController nameFilterController;
    TextEditingController emailFilterController;
    core::RxList<QString> selectedFilterCountries;
    core::Rx<QString> selectedFilterState; // "" for none
    core::Rx<QString> selectedFilterCity;
    core::Rx<QString> selectedFilterStatus;
    static const QStringList& stateOptions();
    static const QStringList& cityOptions();
    // The values records hold: "Active", "Inactive".
    static const QStringList& statusOptions();

    bool hasAnyFilterSelected() const;
    // The filter inputs as query keys, in the server's order, trimmed;
    // countries joined by ",".
    Query filterInputs() const;
    // Takes the inputs as the applied filter and loads its first page.
    QCoro::Task<> applyFilter();
    void calculateAppliedFilters();
    // Clears one chip's input and rebuilds the chips; nothing loads.
    void removeAppliedFilter(const QString& key, const QVariant& value = {});
    // Clears one chip's input ("search": the search) and applies the rest.
    QCoro::Task<> removeChip(QString key);
    // Every filter and the search cleared, then the first page.
    QCoro::Task<> clearDealFilterAndReload();

    // ---- Selection (in `list.state`) and the bulk delete (the screen tells
    // a failure's tally, `bulk::outcomeText`)
    void toggleBusinessSelection(qint64 id) { list.state.toggle(id); }
    void clearBusinessSelection() { list.state.clearSelection(); }
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    static const BulkTexts& deleteTexts();

    // ---- Saved lists
    // One page of the saved business lists for a picker, as raw rows.
    QCoro::Task<json::Array> fetchBusinessLists(int page, QString search);
    // The chosen records into list `listId`; nothing sent when none is chosen.
    QCoro::Task<bool> addBusinessToList(qint64 listId);

    // ---- The spreadsheet of page `page` of `size` records
    QCoro::Task<EndpointReply> fetchExport(int page, int size);

    // ---- The form
    TextEditingController businessNameController;
    TextEditingController contactPersonController;
    TextEditingController emailController;
    TextEditingController websiteController;
    TextEditingController linkedinController;
    TextEditingController facebookController;
    TextEditingController twitterController;
    TextEditingController phoneController; // the local number
    TextEditingController countryTextController;
    TextEditingController stateController;
    TextEditingController cityController;
    TextEditingController addressController;
    TextEditingController zipCodeController;
    core::Rx<QString> formStatus { QStringLiteral("Active") };
    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> selectedDialCode; // digits
    core::Rx<std::optional<QString>> phoneCountry;

    // The body of a create or update, keys in the server's order, blank
    // keys left out except the name, contact person, e-mail and status.
    // `password` goes only when one was typed, so an update never blanks the
    // contact person's login.
    json::Object buildBusinessBody(const QString& password) const;
    QCoro::Task<bool> saveBusiness(std::optional<qint64> editingId, QString password);
    QCoro::Task<bool> createBusiness(json::Object body);
    QCoro::Task<bool> updateBusiness(qint64 id, json::Object body);
    // Every form field back to its start, the hidden address and zip code
    // included, status "Active".
    void resetBusinessForm();
    // Fills the form from a record to edit; the phone it shows, unedited,
    // goes back as stored.
    void prefillFromBusiness(const Business& record);
    static QString getStatusLabel(const QString& text);
    // An edit drawer's update of record `id`, as answered (200 or 201); the
    // list is left as it is.
    QCoro::Task<EndpointReply> updateFromDrawer(qint64 id, json::Object body);

    // ---- The profile
    core::Rx<std::optional<Business>> businessDetails;
    core::Rx<std::optional<qint64>>& profileBusinessId = profileId;
    // The route's map: without a usable `id` the shown record goes; the id
    // already shown loads nothing; any other is loaded, and until it arrives
    // no record is shown.
    void initBusinessProfile(const QVariant& arguments);
    QCoro::Task<> fetchBusinessById(qint64 id);

private:
    Query m_appliedQuery; // the filters the list carries
};
