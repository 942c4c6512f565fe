#pragma once

// The environment asset (`assets/.env`, dotenv lines) and the settings it
// carries. The three server addresses are copied once into process-wide
// values at start-up; every other setting is read here with its default.
// A key missing from the asset reads as the empty string (or its default).

#include <QString>

class QUrl;

namespace env {

// Settings of the build, with their defaults in `env.cpp` (the one place).
inline constexpr char kBaseUrl[] = "BASE_URL";
inline constexpr char kAiBaseUrl[] = "AI_BASE_URL";
inline constexpr char kAppcastUrl[] = "APPCAST_URL";
inline constexpr char kAnalyticsProjectId[] = "ANALYTICS_PROJECT_ID";
inline constexpr char kPushApiKey[] = "PUSH_API_KEY";
inline constexpr char kPushAppId[] = "PUSH_APP_ID";
inline constexpr char kPushSenderId[] = "PUSH_SENDER_ID";
inline constexpr char kPushProjectId[] = "PUSH_PROJECT_ID";
inline constexpr char kPushStorageBucket[] = "PUSH_STORAGE_BUCKET";
inline constexpr char kPushAndroidClientId[] = "PUSH_ANDROID_CLIENT_ID";
inline constexpr char kPushIosClientId[] = "PUSH_IOS_CLIENT_ID";
inline constexpr char kPushBundleId[] = "PUSH_BUNDLE_ID";
// The cloud platform's web application identifier ("1:234:web:abcdef"); the
// local notifications' application GUID is made from it. Default empty.
inline constexpr char kPushWebAppId[] = "PUSH_WEB_APP_ID";
// Base address of the favicon image service. It learns the domain of every
// company shown, so it is asked only when set; empty, the default, turns
// website logos off.
inline constexpr char kFaviconBaseUrl[] = "FAVICON_BASE_URL";
// Base address of the IP-geolocation service (its JSON answer is at "/json");
// empty (the default) skips the lookup and the detected country is India.
inline constexpr char kIpGeolocationBaseUrl[] = "IP_GEOLOCATION_BASE_URL";
// The web domain that LinkedIn profile addresses must carry.
inline constexpr char kLinkedinWebDomain[] = "LINKEDIN_WEB_DOMAIN";
// Host of the messaging service's click-to-chat web links ("https://<host>/<number>").
inline constexpr char kWhatsappClickToChatHost[] = "WHATSAPP_CLICK_TO_CHAT_HOST";
// The web video-meeting service's new-meeting page that a profile's Meet action opens.
inline constexpr char kMeetingLinkBase[] = "MEETING_LINK_BASE";
// The product's web site (its terms and privacy pages), without a trailing "/".
inline constexpr char kWebsiteUrl[] = "WEBSITE_URL";
// The web front end that serves the public lead-capture form, without a trailing "/".
inline constexpr char kWebAppUrl[] = "WEB_APP_URL";
// The code of the public lead-capture form shown on the Forms page.
inline constexpr char kLeadFormCode[] = "LEAD_FORM_CODE";
// The video platform's thumbnail service; a video's still is
// "<base>/vi/<id>/mqdefault.jpg".
inline constexpr char kVideoThumbnailBaseUrl[] = "VIDEO_THUMBNAIL_BASE_URL";
// The video platform's embeddable player; a video plays from "<base>/<id>",
// and the academy's player views follow no address outside its host.
inline constexpr char kVideoEmbedBaseUrl[] = "VIDEO_EMBED_BASE_URL";
// The longest a request may go without a byte moving, in seconds (decimals
// allowed); past it the request fails as timed out. Default 30.
inline constexpr char kRequestTimeoutSeconds[] = "REQUEST_TIMEOUT_SECONDS";
// The longest a request may take from being sent to the last byte of its
// answer, in seconds (decimals allowed), however the bytes trickle in; past
// it the request fails as timed out. Default 120.
inline constexpr char kRequestDeadlineSeconds[] = "REQUEST_DEADLINE_SECONDS";
// The same for a file sent or fetched (an import, an export, a PDF) and an
// answer streamed as it is written. Default 900.
inline constexpr char kDownloadDeadlineSeconds[] = "DOWNLOAD_DEADLINE_SECONDS";
// The largest answer a request reads, in megabytes (decimals allowed); a
// larger one is dropped unread and the request fails with a message that
// says so. Default 8.
inline constexpr char kMaxResponseMegabytes[] = "MAX_RESPONSE_MEGABYTES";
// "true" writes response bodies and query texts to the debug log (secrets
// still masked); anything else, the default, keeps them out of it.
inline constexpr char kDebugLogging[] = "DEBUG_LOGGING";

// Parses dotenv text: `KEY=value` lines split on line feeds; blank lines and
// lines starting with "#" are skipped, an `export ` prefix is allowed, and a
// value wrapped in matching quotes loses them. Returns false for empty text.
bool loadText(const QString& text);
// Reads the asset file; false (and nothing loaded) when missing or empty.
bool loadFile(const QString& path);
// The asset's location: $KESTRUM_ENV_FILE, else <program dir>/assets/.env.
QString defaultAssetPath();

// The value of a key of the asset, or its documented default.
QString value(const char* key);

// Copies BASE_URL, AI_BASE_URL and APPCAST_URL into the process-wide values.
void captureServerAddresses();
const QString& baseUrl();
const QString& aiBaseUrl();
const QString& appcastUrl();

// The transfer time-out of every request, from its setting (30 s when unset
// or not a positive number).
int requestTimeoutMs();
// The whole-answer deadlines of a request and of a file or stream, from their
// settings (120 s and 900 s when unset or not a positive number).
int requestDeadlineMs();
int downloadDeadlineMs();
// The largest answer a request reads, in bytes, from its setting (8 MB when
// unset or not a positive number).
qint64 maxResponseBytes();
// Whether the debug-logging setting is on.
bool debugLogging();

// The server addresses that may not be used: BASE_URL and AI_BASE_URL must be
// https unless their host is this machine. Empty when both are usable (an
// unset address is not refused here; its requests fail on their own).
QString insecureServerAddressProblem();
// https, or http to a loopback host ("localhost", 127.0.0.0/8, ::1).
bool isSecureOrLoopback(const QUrl& url);

// Tests only: forget everything loaded.
void resetForTests();

} // namespace env
