// Web requests: a GET of a whole document or image, run by the engine off the
// main thread and polled once a frame by whoever asked. Several run at once.
// Every transfer is bounded: a total time-out, a connect time-out, a cap on
// the body and on redirects. Anything but a whole 2xx answer within those
// bounds is an error, so a caller never mistakes a 404 page for content.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

struct WebRequestLimits {
    long timeoutMs = 10000;
    long connectTimeoutMs = 3000;
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    int maxRedirects = 4;
};

class WebRequest {
public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // 0 to 1 as the body arrives (0 while the size is unknown), 1 when done.
    float progress() const { return progress_.load(std::memory_order_relaxed); }
    // The fields below are read once isDone() is true.
    bool succeeded() const { return isDone() && error_.empty(); }
    const std::string& error() const { return error_; }  // empty on success
    int status() const { return status_; }               // HTTP status, 0 when none came
    const std::string& body() const { return body_; }
    const std::string& url() const { return url_; }

private:
    friend class WebTransfers;
    friend class WebService;
    std::string url_;
    WebRequestLimits limits_;
    std::string body_;
    std::string error_;
    int status_ = 0;
    bool overCap_ = false;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
};

class WebService {
public:
    // Starts a GET of an http or https address; other schemes end at once with an error.
    // Dropping the last handle cancels the transfer.
    static std::shared_ptr<const WebRequest> get(const std::string& url, WebRequestLimits limits = {});
};
