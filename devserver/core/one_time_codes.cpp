/*
 * Issues short-lived numeric codes and checks them, one entry per purpose and contact. Contacts
 * are compared exactly as given, so callers must pass the same emailKey or phoneKey form to issue,
 * check and last. There is no lock here; concurrent use needs one outside.
 */
#include "core/one_time_codes.h"

#include "core/timefmt.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace devserver {

std::string randomDigits(int count)
{
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string out;
    // Digits are drawn one by one and kept as text, so leading zeros survive.
    for (int i = 0; i < count; ++i)
        out += static_cast<char>('0' + digit(rd));
    return out;
}

std::string randomHex(int bytes)
{
    static const char hex[] = "0123456789abcdef";
    std::random_device rd;
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const int b = byte(rd);
        // High half first: 175 gives 10 and 15, hence "af".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string OneTimeCodes::issue(const std::string& purpose, const std::string& contact)
{
    Entry e;
    e.code = randomDigits(6);
    e.expiresAtMicros = nowMicros() + std::int64_t(kLifetimeSeconds) * 1000000;
    e.issuedSeq = ++seq_;
    // Replacing the whole entry also clears the wrong attempts and the used mark.
    entries_[{ purpose, contact }] = e;
    return e.code;
}

OneTimeCodes::Check OneTimeCodes::check(const std::string& purpose, const std::string& contact, const std::string& code)
{
    auto it = entries_.find({ purpose, contact });
    if (it == entries_.end() || it->second.used)
        return Check::Missing;
    Entry& e = it->second;
    // Tested before the code is compared, so a locked entry refuses even the right code.
    if (e.wrongAttempts >= kMaxAttempts)
        return Check::Locked;
    if (nowMicros() > e.expiresAtMicros)
        return Check::Expired;
    if (code != e.code) {
        ++e.wrongAttempts;
        // The fifth wrong try already answers Locked, not Wrong.
        return e.wrongAttempts >= kMaxAttempts ? Check::Locked : Check::Wrong;
    }
    e.used = true;
    return Check::Ok;
}

std::optional<std::string> OneTimeCodes::last(const std::string& contact) const
{
    const Entry* newest = nullptr;
    // The sequence number decides, so codes issued within the same microsecond still have an
    // order.
    for (const auto& [key, e] : entries_)
        if (key.second == contact && (!newest || e.issuedSeq > newest->issuedSeq))
            newest = &e;
    if (!newest)
        return std::nullopt;
    return newest->code;
}

std::string OneTimeCodes::emailKey(const std::string& email)
{
    auto begin = std::find_if_not(email.begin(), email.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(email.rbegin(), email.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For blank text begin lies past end, and the key is empty.
    std::string out = begin < end ? std::string(begin, end) : std::string();
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string OneTimeCodes::phoneKey(const std::string& phone)
{
    // "+1 (23) 45-6" becomes "+123456"; text without digits gives just "+".
    std::string out = "+";
    for (unsigned char c : phone)
        if (std::isdigit(c))
            out += static_cast<char>(c);
    return out;
}

} // namespace devserver
