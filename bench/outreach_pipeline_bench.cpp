// One read of the outreach agent's contact Pipeline view over 500 people and
// 500 mails: the view (one index of the mails by address and name per read)
// against the plain scan of the mails for each person that the buckets would
// cost without it.

#include "controller/vendaro_v2/vendaro_v2_controller.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 500;

void fill(VendaroV2Controller& c)
{
    const QDateTime base(QDate(2025, 3, 1), QTime(9, 0), QTimeZone::utc());
    const char* statuses[] = { "pending", "scheduled", "sent", "failed" };
    QList<VendaroV2Email> mails;
    QList<VendaroV2People> people;
    for (int i = 0; i < kRows; ++i) {
        VendaroV2Email m;
        m.id = i + 1;
        m.status = QString::fromLatin1(statuses[i % 4]);
        // Mails go to the later people first, so a scan walks far.
        const int to = kRows - 1 - (i * 7) % kRows;
        if (i % 5)
            m.toEmail = QStringLiteral("person.%1@example.com").arg(to);
        m.personName = QStringLiteral("Person %1").arg(to);
        m.createdOn = base.addSecs(qint64(i) * 3600);
        mails << m;
        VendaroV2People p;
        p.id = i + 1;
        p.name = QStringLiteral("Person %1").arg(i);
        p.email = i % 11 ? QStringLiteral("Person.%1@Example.com").arg(i) : QString();
        p.companyName = QStringLiteral("Company %1").arg(i % 60);
        p.createdOn = base.addSecs(qint64(i) * 1800);
        people << p;
    }
    c.emails.assign(mails);
    c.peoples.assign(people);
    c.changePipelineType(QStringLiteral("contact"));
    c.pipelinePage = 1;
}

void BM_OutreachPipeline_ContactView(benchmark::State& state)
{
    VendaroV2Controller c;
    fill(c);
    for (auto _ : state) {
        const QList<VendaroV2People> shown = c.pipelineContacts();
        benchmark::DoNotOptimize(shown.constData());
        benchmark::DoNotOptimize(c.totalPipelineCount());
    }
}
BENCHMARK(BM_OutreachPipeline_ContactView)->Unit(benchmark::kMillisecond);

void BM_OutreachPipeline_PlainScan(benchmark::State& state)
{
    VendaroV2Controller c;
    fill(c);
    const QList<VendaroV2People> people = c.peoples.peek();
    for (auto _ : state) {
        int matched = 0;
        for (const VendaroV2People& p : people) {
            const QString bucket = c.contactBucket(p);
            const QDateTime at = c.contactActiveDate(p);
            matched += c.inRange(at) && !bucket.isEmpty();
        }
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_OutreachPipeline_PlainScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
