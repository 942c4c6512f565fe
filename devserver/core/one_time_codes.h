#pragma once

// One-time codes the stand-in "sends" (sign-in by code, e-mail verification
// at sign-up). A real server mails or texts them; here they are kept in the
// store, where a test reads them through DevServer::lastOneTimeCode or
// GET /__dev/last_code. They are never logged.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver {

class StoreData;

class OneTimeCodes {
public:
    enum class Check { Ok, Wrong, Expired, Missing, Locked };

    static constexpr int kLifetimeSeconds = 600;
    static constexpr int kMaxAttempts = 5;

    // A fresh six-digit code for `purpose` and `contact`, replacing any
    // earlier one for the same pair.
    std::string issue(const std::string& purpose, const std::string& contact);
    // A code is good once: a right code is used up; too many wrong tries
    // lock it until a new one is issued.
    Check check(const std::string& purpose, const std::string& contact, const std::string& code);
    // The newest code issued for `contact`, whatever its purpose.
    std::optional<std::string> last(const std::string& contact) const;

    // The e-mail form used as key: trimmed, lower case.
    static std::string emailKey(const std::string& email);
    // "+" and the digits of a phone number.
    static std::string phoneKey(const std::string& phone);

private:
    struct Entry {
        std::string code;
        std::int64_t expiresAtMicros = 0;
        std::int64_t issuedSeq = 0;
        int wrongAttempts = 0;
        bool used = false;
    };
    std::map<std::pair<std::string, std::string>, Entry> entries_;
    std::int64_t seq_ = 0;
};

// Random text for tokens and codes (a cryptographic source).
std::string randomDigits(int count);
std::string randomHex(int bytes);

} // namespace devserver
