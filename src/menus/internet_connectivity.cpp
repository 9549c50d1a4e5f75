/*
 * Sends a ping in a routine, polls it until it answers or time runs out, and passes the verdict to
 * a callback.
 */
#include "menus/internet_connectivity.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/system/ping.h"

void InternetConnectivity::Awake()
{
    if (!_instance) _instance = this;
}

void InternetConnectivity::OnDestroy()
{
    if (_instance == this) _instance = nullptr;
}

void InternetConnectivity::CheckInternetConnection(Callback callback)
{
    if (busy) return;
    busy = true;
    startRoutine(probe(address, std::move(callback)));
}

void InternetConnectivity::CheckPing(const std::string& ip, Callback callback) { startRoutine(probe(ip, std::move(callback))); }

// The parameters are taken by value because the routine outlives the call that started it.
Routine InternetConnectivity::probe(std::string ip, Callback callback)
{
    std::unique_ptr<Ping> sent = PingService::send(ip);
    while (!sent->isDone() && tempTime < timeOut) {
        tempTime += Time::deltaTime();
        co_await WaitForSeconds(0.05f);
    }
    busy = false;
    Log::info("Ping is : ", sent->time());
    const float waited = tempTime;
    // Cleared before the callback, as busy is, so the callback can start another check; waited
    // keeps the count for the verdict.
    tempTime = 0.0f;
    // A ping with no reply reports a time of -1: that is no connection, not a fast one.
    const bool answered = sent->isDone() && sent->time() >= 0;
    // The threshold is exclusive: with ping at 130, a reply of 129 is online and 130 is not.
    const bool online = waited < timeOut && answered && sent->time() < ping;
    // The routine owns the ping, so the callback must not keep the pointer.
    if (callback) callback(online, sent.get());
}

LONGSHOT_COMPONENT(InternetConnectivity)
{
    r.field("timeOut", &InternetConnectivity::timeOut);
    r.field("ping", &InternetConnectivity::ping);
    r.field("address", &InternetConnectivity::address);
}
