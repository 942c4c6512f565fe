#pragma once

// The binding of /add-contact-list: an AddContactListController created on
// its first lookup. The route argument is the optional import callback.
class AddContactListBinding {
public:
    static void dependencies();
};
