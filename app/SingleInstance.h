#pragma once
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace fluvora {

// Keeps one copy of the program per user and program file name. The first copy serves a local channel;
// a later copy finds it, hands over its command-line parameters as one text message and ends.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // Parameters of a later copy: (guard, count, parameters).
    using OtherInstanceHandler = std::function<void(TSingleInstance&, int, const QStringList&)>;

    explicit TSingleInstance(QObject* owner = nullptr);
    ~TSingleInstance() override;

    bool Enabled = true;
    // Name part of the channel; empty means the program file's name.
    QString Identifier;
    // Called in the first copy for each message of a later copy; unassigned on the main window.
    OtherInstanceHandler OnOtherInstance;

    // "tsingleinstance_" + Identifier (or the program file's name without its folder).
    QString ServerId() const;
    // Full path of the channel: inside the user's own runtime folder, so every user has a channel of
    // their own.
    QString ChannelPath() const;

    // The decision made while the main window is loaded. Returns true when another copy runs: the
    // parameters were sent and this copy must end without its start-up sequence. Otherwise this copy
    // now serves the channel (a channel left behind by a crashed copy is taken over).
    bool Loaded(const QStringList& params);

    bool IsServing() const { return server_ && server_->isListening(); }

private:
    bool SendToRunningCopy(const QString& path, const QStringList& params);
    void OnNewConnection();

    std::unique_ptr<QLocalServer> server_;
};

} // namespace fluvora
