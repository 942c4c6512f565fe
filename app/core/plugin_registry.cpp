#include "core/plugin_registry.h"

PluginRegistry& PluginRegistry::instance()
{
    static PluginRegistry registry;
    return registry;
}

bool PluginRegistry::registerPlugin(std::unique_ptr<PlatformPlugin> plugin)
{
    if (!plugin || this->plugin(plugin->name()))
        return false;
    m_plugins.push_back(std::move(plugin));
    return true;
}

PlatformPlugin* PluginRegistry::plugin(const QString& name) const
{
    for (const auto& p : m_plugins)
        if (p->name() == name)
            return p.get();
    return nullptr;
}

QStringList PluginRegistry::names() const
{
    QStringList out;
    for (const auto& p : m_plugins)
        out << p->name();
    return out;
}

QCoro::Task<ChannelReply> PluginRegistry::invoke(QString plugin, QString method, QVariantMap arguments)
{
    PlatformPlugin* p = this->plugin(plugin);
    if (!p)
        co_return ChannelReply::failure(QStringLiteral("No plug-in named %1").arg(plugin));
    if (!p->isAvailable())
        co_return ChannelReply::notAvailable(plugin);
    co_return co_await p->invoke(std::move(method), std::move(arguments));
}

void PluginRegistry::clear()
{
    m_plugins.clear();
}
