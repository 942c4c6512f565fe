/*
 * Recognises the text of a picture on the global thread pool and builds the card from it. The
 * awaiting coroutine and the pool's job share only a promise: the job puts one OcrText into it,
 * whether reading worked or not, and the coroutine resumes with that value.
 */
#include "service/ocr_service.h"

#include "utils/env.h"
#include "utils/image_read.h"
#include "utils/lazy_module.h"
#include "utils/log.h"
#include "utils/ocr_module.h"

#include <QFuture>
#include <QImage>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>

#include <memory>

OcrService::OcrService(QString language, QString dataPath)
    : m_language(std::move(language))
    , m_dataPath(std::move(dataPath))
{
}

QCoro::Task<OcrOutcome> OcrService::recognizeContact(QString imagePath)
{
    // The plug-in is loaded here, on the UI thread; only the reading runs on the pool.
    const OcrModule* module = lazy_module::get<OcrModule>(lazy_module::kOcr);
    if (!module)
        co_return OcrOutcome { std::nullopt, QStringLiteral("Text recognition is not available") };
    // QPromise cannot be copied, so the job holds it through a shared pointer, which also keeps it
    // alive until finish().
    auto promise = std::make_shared<QPromise<OcrText>>();
    QFuture<OcrText> future = promise->future();
    // The job captures copies of the settings and not `this`, so it does not depend on the
    // service's lifetime.
    QThreadPool::globalInstance()->start([promise, module, imagePath, language = m_language, dataPath = m_dataPath] {
        promise->start();
        QImageReader reader(imagePath);
        QString error;
        const QImage image = image_read::forRecognition(reader, &error);
        // A picture that could not be read skips recognition and carries the reader's error, so
        // both kinds of failure leave through the one check after the await.
        promise->addResult(
            image.isNull() ? OcrText { false, {}, error } : module->recognize(image, language, dataPath));
        promise->finish();
    });
    const OcrText text = co_await future;
    if (!text.ok)
        co_return OcrOutcome { std::nullopt, text.error };
    // A card holds names, numbers and addresses: only its size is logged.
    qCDebug(lcApp).noquote() << "OCR recognised" << text.text.size() << "characters";
    co_return OcrOutcome { CardData::fromText(text.text, env::value(env::kLinkedinWebDomain).trimmed()), {} };
}
