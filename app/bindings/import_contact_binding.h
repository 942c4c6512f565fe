#pragma once

// The binding of the compact import routes ("/bulk-import-contact",
// "/import-contact-from-source", "/import-google-sheet"): the deals and
// access controllers when none is registered, then the one import
// controller, made and kept for the run when none is (the desktop pages and
// every later route of the flow share it).
class ImportContactBinding {
public:
    static void dependencies();
};
