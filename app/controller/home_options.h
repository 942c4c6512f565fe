#pragma once

// What the home area loads once for every screen and what its screens keep
// between visits: the call-status and call-remark options, the industries,
// the tab each compact screen last showed, and the pickers' paged option
// loaders. `HomeController` is one; a screen that needs only these includes
// this header and asks `find()`.

#include "common_model/dropdown_option_model.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/company/company_info.h"
#include "models/contact/contact_model.h"
#include "utils/json.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class HomeOptions : public core::Controller {
    Q_OBJECT
public:
    // The home controller of the locator, or none.
    static HomeOptions* find();

    core::RxList<DropdownOptionModel> callStatusList; // visible ones, ascending by order
    core::RxList<DropdownOptionModel> callRemarkList;
    core::RxList<QString> industryNames;
    core::Rx<bool> isIndustriesLoading { false };
    core::Rx<QString> industriesError;

    // Tab state shared by the companies, tasks and contact screens.
    core::Rx<QString> activeCompanyTab { QStringLiteral("Companies") };
    core::Rx<int> companyTabIndex { 0 };
    core::Rx<int> taskTabIndex { 0 };
    core::Rx<QString> editSection;
    core::Rx<QString> noteActivityLabel;
    // Expanded section of the Edit Contact overview sheet: "basic",
    // "social", "business" or empty.
    core::Rx<QString> expandedEditSection;

    // The call statuses and remarks, asked for once: by the first screen that
    // shows or offers them (the contacts tab shown, a contact list or a
    // contact's call fields opened), not at the start; their readers follow
    // the lists' changes. Nothing without a session.
    void loadCallOptionsOnce();
    // The short reason when the options could not be read (the list keeps
    // what it held), else an empty text.
    QCoro::Task<QString> fetchCallStatusFromApi();
    QCoro::Task<QString> fetchCallRemarkFromApi();
    QCoro::Task<> fetchIndustries();
    // Loads the industries only when none are known and no load runs.
    QCoro::Task<> ensureIndustriesLoaded();
    // Trimmed, without empty ones or repeats, ordered regardless of case.
    QStringList industryNameList() const;

    // Rows loaded in the companies screen's current tab (0 when its
    // controller is not registered).
    int getCurrentCompanyTabCount() const;

    // Picker loaders; pages numbered from 1, 20 entries a page. Those that
    // ask the server give the page or why it failed; the others never fail
    // (sources: the fallback list).
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString searchQuery = {});
    QCoro::Task<Result<QList<json::Object>>> fetchBusinessOptions(int page, QString search);
    QCoro::Task<Result<QList<CompanyInfo>>> fetchCompanyOptions(int page, QString search);
    // Cannot fail: the usual four sources stand in when none could be read.
    QCoro::Task<QStringList> fetchSourceOptions(int page, QString search);
    QCoro::Task<QStringList> fetchCountryOptions(int page, QString search);
    // Entries {value, label, color}; color is the option colour's "#rrggbb".
    QCoro::Task<Result<QList<json::Object>>> fetchCallStatusOptions(int page, QString search);
    QCoro::Task<Result<QList<json::Object>>> fetchCallRemarkOptions(int page, QString search);
    QCoro::Task<Result<QList<ContactData>>> fetchContactsForPicker(int page, QString search);

Q_SIGNALS:
    // The signed-in user's profile was read and stored (its invitation code
    // among the rest).
    void profileStored();

private:
    QStringList m_sourceOptionsCache;
    bool m_callOptionsAsked = false;
};
