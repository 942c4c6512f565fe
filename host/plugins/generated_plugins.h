#pragma once

class PluginRegistry;

// Registers the twenty platform plug-ins, in their order.
void RegisterGeneratedPlugins(PluginRegistry& registry);
