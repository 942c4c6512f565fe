// The readers of images and of the files the program reads at start: images
// from the server, pictures the user picks (with the preparation of a card
// photo for text recognition), the environment asset and the box, session
// and preferences files.

#include "input_file_targets.h"

#include "hostile_images.h"

#include "utils/env.h"
#include "utils/image_read.h"
#include "utils/jwt.h"
#include "utils/json.h"
#include "utils/secret_store.h"
#include "utils/shared_pref.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cstdlib>

namespace kestrum_fuzz {
namespace {

// A broken invariant is a finding like a crash.
void expectThat(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads larger than the picture limits of the program are refused by Qt's
// reader (its allocation limit) before they allocate.
void fuzzServerImages(QByteArrayView data)
{
    const QImage image = image_read::fromBytes(data.toByteArray());
    expectThat(image.isNull() || (image.width() > 0 && image.height() > 0));
}

// The boxes a picked picture is read into: the profile picture (800 × 800),
// the company logo at sign-up (its circle at twice its size) and the card
// scan (16384 × 16384).
const QSize kPickedBoxes[] = { QSize(800, 800), QSize(240, 240), QSize(16384, 16384) };

// A picked picture as the profile picture, the sign-up logo and the card
// scan read it, then the card photo as text recognition receives it.
// Tesseract itself is not run: a recognition takes a second, and its input
// is this prepared grey image.
void fuzzPickedImages(QByteArrayView data)
{
    QByteArray bytes = data.toByteArray();
    for (const QSize limit : kPickedBoxes) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        QString error;
        const QImage image = image_read::scaledDown(reader, limit, &error);
        expectThat(!image.isNull() || !error.isEmpty());
        if (!image.isNull())
            expectThat(image.width() <= limit.width() && image.height() <= limit.height());
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    QString error;
    const QImage grey = image_read::forRecognition(reader, &error);
    expectThat(!grey.isNull() || !error.isEmpty());
    if (!grey.isNull())
        expectThat(grey.format() == QImage::Format_Grayscale8);
}

// A file that starts as a picture of a format Qt reads: taken as it is.
bool startsAsPicture(QByteArrayView data)
{
    for (const char* magic : { "\x89PNG", "\xff\xd8\xff", "GIF8", "BM", "<svg", "<?xml" })
        if (data.startsWith(QByteArrayView(magic)))
            return true;
    return false;
}

// The target's own cap on pixels, far under the program's: a picture its
// checks let through decodes in microseconds, not the tenth of a second
// 40 million pixels take, so the fuzzer explores rather than waits.
constexpr qint64 kTargetMaxPixels = 1 << 18;

class LoweredPixelCap {
public:
    LoweredPixelCap()
        : m_before(image_read::maxPixels())
    {
        image_read::setMaxPixels(kTargetMaxPixels);
    }
    ~LoweredPixelCap() { image_read::setMaxPixels(m_before); }
    LoweredPixelCap(const LoweredPixelCap&) = delete;
    LoweredPixelCap& operator=(const LoweredPixelCap&) = delete;

private:
    qint64 m_before;
};

// The program's own image paths (the size checks before and after a decode,
// the scaling, the preparation for text recognition) over pictures built
// from the fuzzer's bytes to lie about their size, be cut short or carry a
// wrong header byte, or over the bytes themselves where they start as a
// picture (the seeds hold real headers): each path gives a picture within
// its bounds, or none with its reason; none is ever larger than the cap.
void fuzzImagePaths(QByteArrayView data)
{
    const LoweredPixelCap cap;
    QByteArray bytes = startsAsPicture(data) ? data.toByteArray() : hostileImage(imageSpecFrom(data));
    const auto bounded = [](const QImage& image, QSize box) {
        return qint64(image.width()) * image.height() <= image_read::maxPixels() && image.width() <= box.width()
            && image.height() <= box.height();
    };
    QString error;
    const QImage shown = image_read::fromBytes(bytes, &error);
    expectThat(shown.isNull() != error.isEmpty());
    if (!shown.isNull())
        expectThat(bounded(shown, QSize(1 << 30, 1 << 30)));
    for (const QSize limit : kPickedBoxes) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        QString why;
        const QImage image = image_read::scaledDown(reader, limit, &why);
        expectThat(image.isNull() != why.isEmpty());
        if (!image.isNull())
            expectThat(bounded(image, limit));
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    QString why;
    const QImage grey = image_read::forRecognition(reader, &why);
    expectThat(grey.isNull() != why.isEmpty());
    if (!grey.isNull())
        expectThat(grey.format() == QImage::Format_Grayscale8 && bounded(grey, QSize(1 << 16, 1 << 16)));
    const QSize fitted
        = image_read::fitted(QSize(1 + data.size(), 1 + (data.isEmpty() ? 0 : int(data[0]) & 0xFF)), QSize(800, 800));
    expectThat(fitted.width() >= 1 && fitted.height() >= 1 && fitted.width() <= 800 && fitted.height() <= 800);
}

// The environment asset, and every setting read from it.
void fuzzEnvFile(QByteArrayView data)
{
    env::resetForTests();
    (void)env::loadText(QString::fromUtf8(data));
    for (const char* key : { env::kBaseUrl, env::kAiBaseUrl, env::kAppcastUrl, env::kAnalyticsProjectId,
             env::kPushApiKey, env::kPushAppId, env::kPushSenderId, env::kPushProjectId, env::kPushStorageBucket,
             env::kPushAndroidClientId, env::kPushIosClientId, env::kPushBundleId, env::kPushWebAppId,
             env::kFaviconBaseUrl, env::kIpGeolocationBaseUrl, env::kLinkedinWebDomain, env::kWhatsappClickToChatHost,
             env::kMeetingLinkBase, env::kWebsiteUrl, env::kWebAppUrl, env::kLeadFormCode, env::kVideoThumbnailBaseUrl,
             env::kVideoEmbedBaseUrl, env::kRequestTimeoutSeconds, env::kMaxResponseMegabytes, env::kDebugLogging })
        (void)env::value(key);
    env::captureServerAddresses();
    expectThat(env::requestTimeoutMs() > 0);
    expectThat(env::maxResponseBytes() > 0);
    (void)env::debugLogging();
    (void)env::insecureServerAddressProblem();
    env::resetForTests();
}

// One folder for the files of every run.
const QTemporaryDir& scratch()
{
    static const QTemporaryDir dir;
    return dir;
}

QString writeScratch(const QString& name, QByteArrayView data)
{
    const QString path = QDir(scratch().path()).filePath(name);
    QFile file(path);
    expectThat(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data.data(), data.size());
    return path;
}

// The files start-up reads, each given the same bytes: the box (JSON), the
// session's secrets where no keychain answers (JSON) and the preferences
// (INI). Every key the program reads is read.
void fuzzStartFiles(QByteArrayView data)
{
    KeyValueBox::open(writeScratch(QStringLiteral("box.json"), data));
    for (const char* key : { boxkeys::userIdKey, boxkeys::partnerIdKey, boxkeys::invitationCode, boxkeys::contactHash,
             boxkeys::contactsSyncedKey })
        (void)KeyValueBox::read(QString::fromLatin1(key)).toString();
    if (const auto object = json::parseObject(data))
        for (const auto& kv : *object)
            (void)KeyValueBox::read(json::toQString(kv.key()));
    KeyValueBox::open(QString());

    SharedPref::setSecretStore(makeFileSecretStore(writeScratch(QStringLiteral("session.secrets"), data)));
    QCoro::waitFor(SharedPref::loadSecrets());
    (void)jwt::expiry(Session::accessToken());
    (void)jwt::expiry(Session::refreshToken());

    // A new name each run: the settings reader keeps what it read of a file
    // until the file's time stamp changes.
    static int run = 0;
    const QString prefs = writeScratch(QStringLiteral("prefs_%1.ini").arg(++run % 64), data);
    SharedPref::useSettingsFile(prefs);
    for (const char* key : { prefkeys::userNameKey, prefkeys::userEmailKey, prefkeys::userFormIdKey,
             prefkeys::userFirstNameKey, prefkeys::userLastNameKey, prefkeys::userContactKey, prefkeys::businessNameKey,
             prefkeys::userBusinessIdKey, prefkeys::userGroupKey, prefkeys::userIdKey, prefkeys::partnerIdKey,
             prefkeys::countTask, prefkeys::isFirstLaunch, prefkeys::linkedinAccountId }) {
        const QString k = QString::fromLatin1(key);
        (void)SharedPref::readString(k);
        (void)SharedPref::readInt(k);
        (void)SharedPref::readBool(k);
    }
    SharedPref::useMemoryBackend();
    QFile::remove(prefs);
}

} // namespace

void appendInputFileTargets(std::vector<Target>& all)
{
    all.insert(all.end(),
        {
            { "server_images", &fuzzServerImages },
            { "picked_images", &fuzzPickedImages },
            { "image_paths", &fuzzImagePaths },
            { "env_file", &fuzzEnvFile },
            { "start_files", &fuzzStartFiles },
        });
}

} // namespace kestrum_fuzz
