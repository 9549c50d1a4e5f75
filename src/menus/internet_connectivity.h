// InternetConnectivity: is the network there? A ping to a well-known address
// (a setting) with a time-out; online when it is answered in less than the
// reply-time threshold. A ping that fails or is never answered is offline.
// The first probe made is the one others reach through instance().
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

#include <functional>
#include <memory>
#include <string>

class Ping;

class InternetConnectivity : public Component {
public:
    using Callback = std::function<void(bool online, Ping* ping)>;

    // Scene fields.
    float timeOut = 1.0f;   // seconds waited for the answer (counted as the probe counts them)
    int ping = 130;         // reply-time threshold, milliseconds
    std::string address = "1.1.1.1:53";
    // State.
    float tempTime = 0.0f;
    bool busy = false;

    static InternetConnectivity* instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    // Dropped while a check runs.
    void CheckInternetConnection(Callback callback);
    void CheckPing(const std::string& ip, Callback callback);

private:
    Routine probe(std::string ip, Callback callback);

    static inline InternetConnectivity* _instance = nullptr;
};
