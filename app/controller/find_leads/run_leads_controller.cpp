/*
 * Loads one run's leads and carries out its enrichment, PDF download and outreach through the
 * service. `fetch()` is the one place that fills `leads`: it runs on opening and again after an
 * accepted enrichment. The PDF goes from the reply into a file in a temporary folder, then to the
 * desktop, and is offered for saving if nothing opens it. Members are used after a wait only once
 * the guard has been checked.
 */
#include "controller/find_leads/run_leads_controller.h"

#include "models/paged_read.h"
#include "utils/desktop_hand_off.h"
#include "utils/export_file.h"
#include "utils/json.h"
#include "utils/toast.h"

#include <QFile>
#include <QTemporaryDir>

RunLeadsController::RunLeadsController(FindLeadsRunModel run)
    : m_run(std::move(run))
{
}

// Defined here because the header only forward-declares `QTemporaryDir`, and destroying the
// `unique_ptr` needs the full type.
RunLeadsController::~RunLeadsController() = default;

QString RunLeadsController::title() const
{
    return m_run.userIcpName.isEmpty() ? QStringLiteral("Run #%1").arg(m_run.id) : m_run.userIcpName;
}

QString RunLeadsController::pdfFileName(qint64 runId)
{
    return QStringLiteral("run_%1_leads.pdf").arg(runId);
}

void RunLeadsController::onInit()
{
    lifetime().start(fetch());
}

int RunLeadsController::missingEmails() const
{
    const QList<FindLeadsRunLeadModel>& list = leads.peek();
    return int(
        std::count_if(list.begin(), list.end(), [](const FindLeadsRunLeadModel& l) { return l.email.isEmpty(); }));
}

QCoro::Task<> RunLeadsController::fetch()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoading = true;
    hasError = false;
    const EndpointReply reply = co_await m_service.getRunLeads(m_run.id);
    if (!alive)
        co_return;
    // Stays empty when the request fails or the body can't be read; both set `hasError` and leave
    // the earlier leads in place.
    std::optional<QList<FindLeadsRunLeadModel>> read;
    if (reply.ok()) {
        // A run of many thousands of leads is read off the window's thread.
        read = (co_await paged::readBody<QList<FindLeadsRunLeadModel>>(reply.body,
                    [](const QByteArray& body, QString* error) {
                        return FindLeadsRunLeadModel::listFromBytes(body, error);
                    }))
                   .page;
        // Reading the body is a second suspension, so the controller may have gone since the first
        // check.
        if (!alive)
            co_return;
    }
    if (read)
        leads = *read;
    else
        hasError = true;
    // Lowered last, so whoever reacts to it finds the leads or the error already set.
    isLoading = false;
}

QCoro::Task<> RunLeadsController::enrich()
{
    // No suspension lies between this test and raising the flag, so a second call can't slip in.
    if (isEnriching.peek())
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    isEnriching = true;
    const EndpointReply reply = co_await m_service.enrichRun(m_run.id);
    if (!alive)
        co_return;
    if (reply.ok()) {
        customSnackBar(QStringLiteral("Enrichment started"));
        // Awaited with `isEnriching` still up: the action stays busy until the leads have been
        // reloaded.
        co_await fetch();
        if (!alive)
            co_return;
    } else {
        customSnackBar(QStringLiteral("Failed to start enrichment"), ToastType::failed);
    }
    isEnriching = false;
}

QCoro::Task<> RunLeadsController::downloadPdf()
{
    if (isDownloading.peek())
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    isDownloading = true;
    const RunPdf pdf = co_await m_service.downloadRunPdf(m_run.id);
    if (!alive)
        co_return;
    isDownloading = false;
    bool written = false;
    if (pdf.ok()) {
        // Made at the first download and reused; a later one overwrites the same file name.
        if (!m_dir)
            m_dir = std::make_unique<QTemporaryDir>();
        if (m_dir->isValid()) {
            const QString path = m_dir->filePath(pdfFileName(m_run.id));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                // Narrowed to the owner before the first byte is written.
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                // A short write, as on a full disk, or a failed flush counts as a failed download.
                written = file.write(pdf.bytes) == pdf.bytes.size() && file.flush();
                file.close();
                if (written)
                    m_pdfPath = path;
            }
        }
    }
    // One toast for a bad reply, an unusable folder, a file that won't open and an incomplete
    // write.
    if (!written) {
        customSnackBar(QStringLiteral("Failed to download PDF"), ToastType::failed);
        co_return;
    }
    const QString path = m_pdfPath;
    const bool opened = co_await desktop_hand_off::openLocal(path);
    if (!alive || opened)
        co_return;
    // Nothing on this desktop opens it: said so, and the file offered to keep.
    customSnackBar(QStringLiteral("No program on this computer could open the PDF."), ToastType::failed);
    co_await export_file::saveCopyAs(path, QStringLiteral("Save PDF"), QStringLiteral("PDF document (*.pdf)"));
}

QCoro::Task<EndpointReply> RunLeadsController::requestOutreach(QString type, QString password)
{
    // Only the password is trimmed. The reply goes back without a toast, so the caller has to tell
    // the outcome.
    co_return co_await m_service.startOutreach(type, password.trimmed(), m_run.id);
}
