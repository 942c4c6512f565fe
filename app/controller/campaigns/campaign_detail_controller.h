#pragma once

// Everything one campaign page shows: the campaign, its recipients summary
// and the first 20 recipients, three calls side by side. A fresh instance
// per opened page; the compact route hands the id in its arguments.

#include "core/controller.h"
#include "core/list_state.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "models/campaign/campaign_model.h"
#include "service/campaign_service.h"

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <optional>

class CampaignDetailController : public core::Controller {
    Q_OBJECT
public:
    explicit CampaignDetailController(QVariant arguments = {});
    ~CampaignDetailController() override;

    static constexpr int kRecipientsPageSize = core::kPageSize;

    std::optional<qint64> campaignId;
    core::Rx<std::optional<Campaign>> campaign;
    core::Rx<std::optional<CampaignSummary>> summary;
    core::RxList<CampaignRecipient> recipients;
    core::Rx<bool> isLoadingDetail { false };
    core::Rx<bool> isLoadingSummary { false };
    core::Rx<bool> isLoadingRecipients { false };
    core::Rx<QString> errorMessage;
    int recipientsPage = 1;
    core::Rx<bool> hasMoreRecipients { true };
    RefreshController refreshController;

    bool isLoadingAll() const { return isLoadingDetail() || isLoadingSummary() || isLoadingRecipients(); }

    // The id of route arguments: an integer, or a text of one; none else.
    static std::optional<qint64> idFromArguments(const QVariant& arguments);

    QCoro::Task<> fetchAll();
    QCoro::Task<> fetchDetail();
    QCoro::Task<> fetchSummary();
    QCoro::Task<> fetchRecipients();

    struct SaveResult {
        bool ok = false;
        QString message; // the server's `message`, or a generic failure
    };
    // PATCH of the shown campaign; the caller tells the user.
    QCoro::Task<SaveResult> patchCampaign(json::Object body);

protected:
    void onInit() override;

private:
    // One part of the page: `loading` while `answer` is awaited; a 200's body
    // goes to `take`, which gives the failure text when it cannot read it.
    // An answer of an older round, or one after the page closed, touches nothing.
    QCoro::Task<> loadPart(core::Rx<bool>& loading, QCoro::Task<EndpointReply> answer,
        std::function<std::optional<QString>(const QByteArray& body)> take);

    CampaignService m_service;
    QVariant m_arguments;
    // Bumped per fetchAll: an answer of an older round touches nothing.
    quint64 m_round = 0;
};
