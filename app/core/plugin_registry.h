#pragma once

// The platform plug-ins, reached over named channels. The host program
// registers them before it starts the library; the library calls a channel
// by plug-in name and method. A plug-in with no implementation on this
// platform answers every call with a clear "not available" reply.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <memory>

struct ChannelReply {
    bool ok = false;
    QVariant value;
    QString error;

    static ChannelReply success(QVariant value = {}) { return { true, std::move(value), {} }; }
    static ChannelReply failure(QString error) { return { false, {}, std::move(error) }; }
    static ChannelReply notAvailable(const QString& plugin)
    {
        return failure(QStringLiteral("%1 is not available on this platform").arg(plugin));
    }
    static ChannelReply unknownMethod(const QString& plugin, const QString& method)
    {
        return failure(QStringLiteral("%1 has no method %2").arg(plugin, method));
    }
};

class PlatformPlugin {
public:
    virtual ~PlatformPlugin() = default;
    virtual QString name() const = 0;
    virtual bool isAvailable() const { return true; }
    virtual QCoro::Task<ChannelReply> invoke(QString method, QVariantMap arguments) = 0;
};

class PluginRegistry {
public:
    static PluginRegistry& instance();

    // A second plug-in of the same name is refused.
    bool registerPlugin(std::unique_ptr<PlatformPlugin> plugin);
    PlatformPlugin* plugin(const QString& name) const;
    // In registration order.
    QStringList names() const;
    QCoro::Task<ChannelReply> invoke(QString plugin, QString method, QVariantMap arguments = {});
    void clear();

private:
    PluginRegistry() = default;
    std::vector<std::unique_ptr<PlatformPlugin>> m_plugins;
};
