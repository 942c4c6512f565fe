// The academy's training videos of the bearer's business (/academy_videos/)
// and pages that stand in for the video platform's: its embeddable player
// (/player/embed/<id>) and its stills (/stills/vi/<id>/<name>.jpg, one
// picture for every video and size).
//
// The list comes in the shapes servers give it: the business's number picks
// one (1: {"results": [...]}, 2: a bare array, 3: {"data": [...]}, else
// {"items": [...]}), newest first. The seed mixes the ways a record names its
// video: a video id, a watch, short or embed link, a whole link in the id
// field, and one record with no video at all. An add needs a title and an
// 11-character video id; it is listed first.
//
// The player page answers the calls a client makes of the real player
// (`movie_player`'s playVideo, pauseVideo, getCurrentTime, seekTo,
// getPlayerState): its clock runs while it plays, from the `start` second of
// its address, and it plays by itself when the address says `autoplay=1`.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/kept_table.h"
#include "routes/video_still_jpeg.h"

#include <boost/describe.hpp>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

struct StoredAcademyVideo {
    int id = 0;
    int business = 0;
    std::string title;
    std::string description;
    std::string videoId; // as stored: an id, a link, or empty
    std::string youtubeUrl;
    std::string duration;
    bool featured = false;
};

struct AcademyTable {
    std::vector<StoredAcademyVideo> videos; // newest first
    int nextId = 1;
};

BOOST_DESCRIBE_STRUCT(
    StoredAcademyVideo, (), (id, business, title, description, videoId, youtubeUrl, duration, featured))
BOOST_DESCRIBE_STRUCT(AcademyTable, (), (videos, nextId))

struct AcademySeed {
    const char* title;
    const char* description;
    const char* videoId;
    const char* url;
    const char* duration;
};

void seedAcademy(StoreData& data, const SeedFiles&)
{
    AcademyTable& table = data.table<AcademyTable>();
    table = AcademyTable();
    static const std::vector<AcademySeed> seeds {
        { "Getting started with Kestrum", "A tour of the dashboard, the sidebar and your first contacts.",
            "kS7rUmIntr0", "", "00:06:12" },
        { "Importing contacts from a spreadsheet", "Map your columns, check the preview and import thousands of rows.",
            "", "https://www.youtube.com/watch?v=imP0rtC5v01&t=42s", "00:04:48" },
        { "Building a deal pipeline", "Stages, referral sources and priorities: set them up once and move deals along.",
            "", "https://youtu.be/dEaLp1peL22", "00:08:05" },
        // A long title, as some are.
        { "Writing an outreach agent's first message for a cold wholesale buyer list", "",
            "https://www.youtube.com/watch?v=aGentMsg033", "", "00:03:30" },
        { "Meetings and working hours", "Share your booking link and let contacts pick a free slot.", "",
            "https://www.youtube.com/embed/mEetSlots44", "" },
        { "Release notes (video coming soon)", "The written notes of this month's release.", "", "", "" },
    };
    // Listed newest first: the seed's first entry is the newest.
    for (int business : { 1, 2, 3, 4 })
        for (const AcademySeed& s : seeds) {
            StoredAcademyVideo v;
            v.id = table.nextId++;
            v.business = business;
            v.title = s.title;
            v.description = s.description;
            v.videoId = s.videoId;
            v.youtubeUrl = s.url;
            v.duration = s.duration;
            v.featured = v.id % 6 == 1;
            table.videos.push_back(std::move(v));
        }
}

json::object academyJson(const StoredAcademyVideo& v)
{
    json::object o;
    o["id"] = v.id;
    o["title"] = v.title;
    if (v.description.empty())
        o["description"] = nullptr;
    else
        o["description"] = v.description;
    o["video_id"] = v.videoId.empty() ? json::value(nullptr) : json::value(v.videoId);
    o["youtube_url"] = v.youtubeUrl;
    o["duration"] = v.duration;
    o["is_featured"] = v.featured;
    return o;
}

void academyList(Exchange& ex)
{
    const int business = ex.me().business;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const AcademyTable* table = data.findTable<AcademyTable>())
            for (const StoredAcademyVideo& v : table->videos)
                if (v.business == business)
                    out.push_back(academyJson(v));
        return out;
    });
    json::object o;
    switch (business) {
    case 1:
        o["count"] = rows.size();
        o["results"] = rows;
        return sendJson(ex.res, 200, o);
    case 2:
        return sendJson(ex.res, 200, rows);
    case 3:
        o["success"] = true;
        o["data"] = rows;
        return sendJson(ex.res, 200, o);
    default:
        o["items"] = rows;
        return sendJson(ex.res, 200, o);
    }
}

bool isVideoId(const std::string& text)
{
    static const std::regex re("^[A-Za-z0-9_-]{11}$");
    return std::regex_match(text, re);
}

void academyCreate(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const std::string title = jsonText(*body, "title");
    const std::string videoId = jsonText(*body, "video_id");
    if (title.empty()) {
        json::object o;
        o["message"] = "title is required";
        return sendJson(ex.res, 400, o);
    }
    if (!isVideoId(videoId)) {
        json::object o;
        o["message"] = "video_id must be an 11-character video id";
        return sendJson(ex.res, 400, o);
    }
    const json::value* featured = body->if_contains("is_featured");
    const json::object created = ex.ctx.store.write([&](StoreData& data) {
        AcademyTable& table = data.table<AcademyTable>();
        StoredAcademyVideo v;
        v.id = table.nextId++;
        v.business = ex.me().business;
        v.title = title;
        v.description = jsonText(*body, "description");
        v.videoId = videoId;
        v.duration = jsonText(*body, "duration");
        v.featured = featured && featured->is_bool() && featured->get_bool();
        table.videos.insert(table.videos.begin(), v);
        return academyJson(v);
    });
    sendJson(ex.res, 201, created);
}

// The stand-in's player page; the id is shown as text only.
void playerPage(Exchange& ex)
{
    const std::string id = ex.params.at("id");
    if (!isVideoId(id))
        return sendDetail(ex.res, 404, "Not found.");
    const std::string page = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Player</title>
<style>
 html,body{margin:0;height:100%;background:#0f0f0f;color:#fff;font:14px sans-serif;overflow:hidden}
 #movie_player{position:absolute;inset:0;display:flex;flex-direction:column;align-items:center;justify-content:center;
   background:linear-gradient(135deg,#1e293b,#0f172a)}
 #title{font-size:20px;font-weight:600;margin-bottom:8px}
 #state{color:#cbd5e1}
 #bar{position:absolute;left:0;right:0;bottom:0;height:4px;background:#334155}
 #progress{height:4px;width:0;background:#fff}
</style></head>
<body><div id="movie_player"><div id="title">Video )"
        + id + R"(</div><div id="state">cued</div><div id="bar"><div id="progress"></div></div></div>
<script>
(function(){
  var q = new URLSearchParams(location.search);
  var p = document.getElementById('movie_player');
  var base = Number(q.get('start') || 0) || 0, since = null, state = 5;
  function now(){ return since === null ? base : base + (performance.now() - since) / 1000; }
  function show(text){ document.getElementById('state').textContent = text + ' at ' + now().toFixed(1) + ' s'; }
  p.playVideo = function(){ if (since === null) since = performance.now(); state = 1; show('playing'); };
  p.pauseVideo = function(){ base = now(); since = null; state = 2; show('paused'); };
  p.seekTo = function(s){ base = Number(s) || 0; if (since !== null) since = performance.now(); show(state === 1 ? 'playing' : 'paused'); };
  p.getCurrentTime = function(){ return now(); };
  p.getPlayerState = function(){ return state; };
  p.getVideoId = function(){ return ')"
        + id + R"('; };
  setInterval(function(){ document.getElementById('progress').style.width = Math.min(100, now() / 3) + '%'; }, 250);
  if (q.get('autoplay') === '1') p.playVideo(); else show('cued');
})();
</script></body></html>)";
    ex.res.set_content(page, "text/html; charset=utf-8");
    ex.res.status = 200;
}

void stillPicture(Exchange& ex)
{
    const std::string& name = ex.params.at("name");
    if (!isVideoId(ex.params.at("id")) || !name.ends_with(".jpg"))
        return sendDetail(ex.res, 404, "Not found.");
    ex.res.set_content(reinterpret_cast<const char*>(kVideoStillJpeg), sizeof kVideoStillJpeg, "image/jpeg");
    ex.res.status = 200;
}

void installAcademyRoutes(Router& router, Context&)
{
    router.get("/academy_videos/", Access::Bearer, academyList);
    router.post("/academy_videos/", Access::Bearer, academyCreate);
    router.get("/player/embed/{id}", Access::Public, playerPage);
    router.get("/stills/vi/{id}/{name}", Access::Public, stillPicture);
}

} // namespace

Feature academyFeature()
{
    return { "academy", &seedAcademy, &installAcademyRoutes, keptTable<AcademyTable>() };
}

} // namespace devserver
