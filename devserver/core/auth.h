#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct Exchange;

struct TokenClaims {
    std::string tokenType; // "access" or "refresh"
    std::int64_t exp = 0;
    std::int64_t iat = 0;
    std::string jti;
    int userId = 0;
};

// HS256 JWTs shaped like the main API's, and the salted password hashes.
class Auth {
public:
    Auth(std::string secret, int accessLifetimeSeconds, int refreshLifetimeSeconds);

    std::string issue(std::string_view tokenType, int userId, int lifetimeSeconds) const;
    std::string issueAccess(int userId) const { return issue("access", userId, accessLifetime()); }
    std::string issueRefresh(int userId) const { return issue("refresh", userId, refreshLifetime_); }

    // Null unless the signature matches, the token has not expired and its
    // token_type is the expected one.
    std::optional<TokenClaims> verify(std::string_view token, std::string_view expectedType) const;

    // Tokens revoked before they expire (a blacklist, as after a sign-out
    // elsewhere): verify() no longer takes them, whatever their signature.
    void revoke(std::string_view token);

    int accessLifetime() const { return accessLifetime_.load(); }
    void setAccessLifetime(int seconds) { accessLifetime_.store(seconds); }

    // A per-server random key unless one is configured: tokens must never be
    // forgeable from anything in the source tree.
    static std::string randomSecret();

    static std::string hashPassword(std::string_view password); // fresh random salt
    static bool checkPassword(std::string_view password, std::string_view stored);

private:
    std::string secret_;
    std::atomic<int> accessLifetime_;
    int refreshLifetime_;
    mutable std::mutex revokedMutex_;
    std::set<std::string, std::less<>> revokedIds_;
};

// Resolves "Authorization: Bearer <access token>" to a seeded user and puts
// it into ex.user. Otherwise answers 401 and returns false.
bool authenticate(Exchange& ex);

} // namespace devserver
