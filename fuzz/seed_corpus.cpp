// Seeds the fuzz corpus from the stand-in's own answers: every JSON answer
// for the JSON and model readers and the log redaction, the tokens for the
// token reader, and the texts inside the answers (phone numbers, links,
// dates, names) for the readers of single values.
//
// usage: fuzz_seeds <corpus folder>   (writes <folder>/<target>/<n>)

#include "dev_server.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>

namespace json = boost::json;

namespace {

class CorpusWriter {
public:
    explicit CorpusWriter(std::filesystem::path root)
        : root_(std::move(root))
    {
    }

    void add(const std::string& target, const std::string& bytes)
    {
        if (!seen_[target].insert(bytes).second)
            return;
        const std::filesystem::path dir = root_ / target;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / ("stand-in-" + std::to_string(seen_[target].size())), std::ios::binary) << bytes;
    }

    // The texts of an answer go to the readers of single values by their key.
    void addTexts(const json::value& v, const std::string& key = {})
    {
        if (v.is_object()) {
            for (const auto& kv : v.get_object())
                addTexts(kv.value(), std::string(kv.key()));
        } else if (v.is_array()) {
            for (const json::value& item : v.get_array())
                addTexts(item, key);
        } else if (v.is_string()) {
            const std::string text(v.get_string());
            if (key.find("phone") != std::string::npos)
                add("phone_splitting", text);
            if (key.find("url") != std::string::npos || key.find("email") != std::string::npos
                || key.find("website") != std::string::npos)
                add("link_checks", text);
            if (key.find("created") != std::string::npos || key.find("updated") != std::string::npos
                || key.find("_at") != std::string::npos || key.find("date") != std::string::npos
                || key.find("revenue") != std::string::npos)
                add("formatters", text);
            if (key.find("name") != std::string::npos || key == "search")
                add("query_codec", text);
        }
    }

private:
    std::filesystem::path root_;
    std::map<std::string, std::set<std::string>> seen_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <corpus folder>\n";
        return 2;
    }
    CorpusWriter corpus(argv[1]);
    devserver::DevServer server;
    const int port = server.start();
    httplib::Client client("127.0.0.1", port);

    const auto signIn = client.Post(
        "/token/obtain/", R"({"email":"priya.raman@harborpine.example","password":"kestrum-dev"})", "application/json");
    if (!signIn || signIn->status != 200) {
        std::cerr << "fuzz_seeds: the stand-in did not sign in\n";
        return 1;
    }
    const json::object tokens = json::parse(signIn->body).as_object();
    const std::string access(tokens.at("access").as_string());
    corpus.add("token_reader", access);
    corpus.add("token_reader", std::string(tokens.at("refresh").as_string()));

    const httplib::Headers bearer { { "Authorization", "Bearer " + access } };
    int answers = 0;
    for (const char* path : { "/user/self_detail/", "/contacts/?page_size=5", "/contacts/1/", "/contacts/9/",
             "/contacts/get_contact_logs/?contact_id=1", "/contacts/call_status/", "/contacts/call_remark/",
             "/contacts/filter-dropdowns/", "/deals/?page_size=5", "/deals/1/", "/lists/?page_size=5", "/lists/1/",
             "/partners/?user_group=Partner&page_size=5", "/partners/get-all-partners/",
             "/tags/autocomplete/?search=", "/notification/?is_read=false&user=1&created_by=1",
             "/ai-sdr/notifications/?type=new_relation", "/mastercontacts/?page_size=3", "/countries/",
             "/api/linkedin/status/", "/contacts/999999/", "/contacts/?page=999" }) {
        const auto r = client.Get(path, bearer);
        if (!r)
            continue;
        ++answers;
        for (const char* target : { "json_reader", "model_readers", "log_redaction" })
            corpus.add(target, r->body);
        boost::system::error_code ec;
        const json::value v = json::parse(r->body, ec);
        if (!ec)
            corpus.addTexts(v);
    }
    corpus.add("log_redaction", signIn->body);
    corpus.add("model_readers", signIn->body);
    server.stop();
    std::cout << "fuzz_seeds: " << answers << " answers of the stand-in written to " << argv[1] << '\n';
    return 0;
}
