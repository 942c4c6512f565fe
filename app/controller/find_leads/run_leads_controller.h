#pragma once

// One past run's leads, with its three actions: the run's PDF written into
// a private folder of its own (unique, readable by the user alone, removed
// with the controller) and handed to the desktop; e-mail enrichment of the
// leads without an address (scheduled runs); and outreach. Each action has
// its own busy flag, so neither runs twice at once. A page opened on the
// route "/find-leads/run" with the run as its argument.

#include "core/controller.h"
#include "core/observable.h"
#include "models/find_leads/find_leads_records.h"
#include "service/find_leads_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;

class RunLeadsController : public core::Controller {
    Q_OBJECT
public:
    explicit RunLeadsController(FindLeadsRunModel run);
    ~RunLeadsController() override;

    const FindLeadsRunModel& run() const { return m_run; }
    // The ICP's name, or "Run #7".
    QString title() const;

    core::Rx<QList<FindLeadsRunLeadModel>> leads;
    core::Rx<bool> isLoading { true };
    core::Rx<bool> hasError { false };
    core::Rx<bool> isEnriching { false };
    core::Rx<bool> isDownloading { false };

    // Leads without an e-mail address.
    int missingEmails() const;
    // Only scheduled runs with leads to enrich offer enrichment.
    bool offersEnrichment() const { return m_run.trigger == u"scheduled" && missingEmails() > 0; }

    QCoro::Task<> fetch();
    QCoro::Task<> enrich();
    // Fetches the PDF and hands the file to the desktop; a failure toast for
    // any answer that is not a PDF.
    QCoro::Task<> downloadPdf();
    // The file last written, empty before.
    QString pdfPath() const { return m_pdfPath; }
    QCoro::Task<EndpointReply> requestOutreach(QString type, QString password);

    // "run_7_leads.pdf"
    static QString pdfFileName(qint64 runId);

protected:
    void onInit() override;

private:
    FindLeadsRunModel m_run;
    FindLeadsService m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pdfPath;
};
