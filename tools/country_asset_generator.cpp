// Writes the country assets of the application into <out>:
//
//   assets/files/country_catalogue.json  [{"name", "code", "dial_code"}, ...]
//       the country catalogue: English name, ISO 3166-1 alpha-2 code and the
//       international dialling code as digits without "+", in the order of
//       the ISO list; territories without a dialling code are left out.
//   assets/files/countries.json          ["Afghanistan", ...]
//       the names of the catalogue, alphabetically.
//
// Names and codes come from iso-codes, dialling codes from libphonenumber.
// Usage: country_asset_generator <iso_3166-1.json> <out>

#include <phonenumbers/phonenumberutil.h>

#include <boost/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves an unchanged file alone, so nothing that depends on it rebuilds.
void writeIfChanged(const fs::path& path, const std::string& text)
{
    if (fs::exists(path) && readFile(path) == text)
        return;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: country_asset_generator <iso_3166-1.json> <out>\n";
        return 2;
    }
    json::value root;
    try {
        root = json::parse(readFile(argv[1]));
    } catch (const std::exception& e) {
        std::cerr << "country_asset_generator: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    const json::value* entries = root.is_object() ? root.as_object().if_contains("3166-1") : nullptr;
    if (!entries || !entries->is_array()) {
        std::cerr << "country_asset_generator: no \"3166-1\" list in " << argv[1] << "\n";
        return 1;
    }

    const auto& util = *i18n::phonenumbers::PhoneNumberUtil::GetInstance();
    json::array catalogue;
    std::vector<std::string> names;
    for (const json::value& v : entries->as_array()) {
        if (!v.is_object())
            continue;
        const json::object& e = v.as_object();
        const json::value* alpha2 = e.if_contains("alpha_2");
        const json::value* name = e.if_contains("common_name");
        if (!name || !name->is_string())
            name = e.if_contains("name");
        if (!alpha2 || !alpha2->is_string() || !name || !name->is_string())
            continue;
        const std::string code(alpha2->as_string());
        const int dial = util.GetCountryCodeForRegion(code);
        if (dial <= 0)
            continue;
        json::object country;
        country["name"] = name->as_string();
        country["code"] = code;
        country["dial_code"] = std::to_string(dial);
        catalogue.push_back(std::move(country));
        names.emplace_back(name->as_string());
    }
    if (catalogue.size() < 200) {
        std::cerr << "country_asset_generator: only " << catalogue.size() << " countries with a dialling code\n";
        return 1;
    }
    std::sort(names.begin(), names.end());
    json::array nameList(names.begin(), names.end());

    const fs::path files = fs::path(argv[2]) / "assets" / "files";
    writeIfChanged(files / "country_catalogue.json", json::serialize(catalogue) + "\n");
    writeIfChanged(files / "countries.json", json::serialize(nameList) + "\n");
    return 0;
}
