#pragma once

// The edit sheets of the single-column contact profile. Each sends only its
// own fields in one request, stays open with the input when the server
// refuses, and calls `onUpdated` after a save so the opener reloads.

#include "models/contact/contact_details.h"

#include <functional>

class BottomSheetFrame;

class ContactSocialMediaBottomSheet {
public:
    // "Social Media": LinkedIn, Facebook and Twitter links; only filled
    // fields are sent, so a stored link is never cleared here.
    static BottomSheetFrame* show(const ContactDetails& contact, std::function<void()> onUpdated);
    // `text` trimmed, with "https://" in front unless it starts with
    // "http://" or "https://"; empty stays empty.
    static QString normalizeUrl(const QString& text);
    // The link without "http://" or "https://" when it names LinkedIn.
    static std::optional<QString> extractUrl(const std::optional<QString>& text);
};

class CallActivityEditSheet {
public:
    // "Edit Call Activity": call status, call remark and the remark; only
    // changed values are sent, each through the home controller.
    static BottomSheetFrame* show(const ContactDetails& contact, std::function<void()> onUpdated);
};
