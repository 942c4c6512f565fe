#pragma once

// The template pages and form routes share one TemplateController, made on
// first use. The shell's binding registers it (`registerForShell`) and it
// is then made for the shell, not for the page that first finds it, so the
// list's search, filters and loaded rows stay while the pages come and go.
// Without a shell, the page or route that opens first registers one.
class TemplateBinding {
public:
    static void registerForShell();
    static void dependencies();
};
