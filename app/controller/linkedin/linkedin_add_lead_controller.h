#pragma once

// The "+Add Lead" form of one LinkedIn agent: a people or post search from
// keywords, or a search from a LinkedIn search address, its refine filters,
// the degree, the result limit and the after-search mode, prefilled from the
// agent's saved search whenever a real agent is chosen. It builds the search
// arguments the search-job runner sends; it runs no search itself. It also
// imports a CSV or XLSX file of profile addresses into the agent's queue.
//
// It keeps its own agent list (the first agent chosen once they load).

#include "controller/linkedin/linkedin_main_controller.h"
#include "core/text_editing_controller.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class LinkedinAddLeadController : public LinkedinMainController {
    Q_OBJECT
public:
    LinkedinAddLeadController();
    ~LinkedinAddLeadController() override;

    TextEditingController keywordController;
    TextEditingController urlController;
    core::Rx<bool> hasUrlText { false };
    TextEditingController jobTitleController;
    TextEditingController companyController;
    TextEditingController locationController;
    TextEditingController industryController;
    core::Rx<QString> networkDegree { QStringLiteral("2nd") };
    // 0: a search built from keywords; 1: a search address.
    core::Rx<int> inputMode { 0 };
    // "People" or "Post" (with keywords only).
    core::Rx<QString> searchType { QStringLiteral("People") };
    core::Rx<int> resultLimit { 10 };
    core::Rx<bool> autopilotEnabled { true };
    // "Auto" or "Review"; what reaches the server as `auto_pipeline`.
    core::Rx<QString> afterSearchMode { QStringLiteral("Auto") };
    core::Rx<QString> selectedTone { QStringLiteral("Professional") };
    core::Rx<bool> isRefineExpanded { false };
    core::Rx<bool> isImporting { false };

    static const QStringList& tones();
    // A LinkedIn public-profile address on the configured web domain.
    static const QRegularExpression& profileUrlPattern();
    // The `keywords` of a saved people-search address, decoded once; any
    // other text as it is.
    static QString extractKeyword(const QString& text);
    // The profile addresses of a sheet: the first of each cell, in file
    // order, repeats kept.
    static QStringList profileUrls(const QList<QStringList>& rows);

    void onAgentChanged(std::optional<LinkedinAccountModel> agent);
    void prefillFromAgent(const LinkedinAccountModel& agent);
    // The twelve search keys, in order (see the runner).
    QVariantMap buildSearchArgs() const;
    QList<std::pair<QString, QVariant>> buildSearchArgList() const;
    // Opens the results route with the search arguments.
    void searchLeads();
    // How the results route is opened (tests record it).
    static std::function<void(QString route, QVariantMap args)>& openResults();
    void incrementMaxResults();
    void decrementMaxResults();
    QCoro::Task<> pickAndParseLinkedInCSV();
    QCoro::Task<> importCSVLeads(QStringList urls);

protected:
    void onInit() override;
};
