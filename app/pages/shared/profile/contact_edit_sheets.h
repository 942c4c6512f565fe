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

class HomeContacts;

class ContactBasicInfoBottomSheet {
public:
    // "Basic Information": the whole block in one update; `onSaved` after
    // the sheet closed on a saved answer.
    static BottomSheetFrame* show(const ContactDetails& contact, std::function<void()> onSaved);
    // "+" and the dial code before a non-empty number; the number alone
    // without a code.
    static QString joinPhone(const std::optional<QString>& dialCode, const QString& number);
    // `name`: the first piece of the trimmed name split at single spaces;
    // `last_name`: the other pieces joined again with one space.
    static std::pair<QString, QString> splitName(const QString& fullName);
    // A number pasted whole with its dial code (one change of two or more
    // digits leaving the code and ten digits) without the code; nothing for
    // anything else, so digits typed one by one stay as typed.
    static std::optional<QString> strippedPaste(
        const QString& before, const QString& after, const std::optional<QString>& dialCode);
};

class EditContactOverviewSheet {
public:
    // "Edit Contact": the record as opened in three collapsible sections;
    // the first two lead to their edit sheets. Opens with "basic" expanded.
    static BottomSheetFrame* show(
        qint64 contactId, HomeContacts* home, const ContactDetails& contact, std::function<void()> onUpdated);
};
